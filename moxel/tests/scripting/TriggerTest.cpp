// Triggers and the actions that name triggers and scripts: CreateTrigger with its fourteen
// types, DestroyTrigger and RunScript; their records, ties, values, releases and drawing.

#include "ScriptingTestSupport.h"

#include "datafiles/CLocale.h"
#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "scripting/EntityObject.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionCreateTrigger.h"
#include "scripting/actions/ActionDestroyTrigger.h"
#include "scripting/actions/ActionRunScript.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

// The lines every trigger record starts with.
std::string Head(const char* type, const char* name, const char* script) {
    // Stops after the script's name without a closing blank line, so the caller appends the
    // parameters of its type first. The closing "\n" is added where the text must equal what the
    // writer produces.
    return std::string("\t\t//trigger type\n\t\t") + type + "\n\t\t//trigger name\n\t\t" + name +
           "\n\t\t//target script\n\t\t" + script + "\n";
}

// The two numbers under "point" are x and z in the world, followed by the radius. They carry six
// decimals because the text is compared with written output as well as read. As in Head, the
// closing blank line is left to the caller.
const std::string kArea =
    "\t\t//point\n\t\t1200.000000\n\t\t3400.000000\n\t\t//range\n\t\t50.000000\n";

const std::string kHeader = "//m.sct\n//Corvane Script File\n//Moxel Version 3.601\n\n";

// A world with an entity, two plain triggers A and B and the scripts Reinforce and Retreat.
class Triggers : public ScriptingWorld {
protected:
    // The scripts come first so that records can name them by the time they are tied. A and B
    // target "<no script>", so deleting a script in a test leaves them untouched.
    Triggers() {
        reinforce = Container().CreateScript("Reinforce");
        retreat = Container().CreateScript("Retreat");
        // Start is still empty here, so the action that places the tank gets index 0 and can be
        // fetched from there on the next line. Appending anything to Start before this would make
        // addScout point at another action.
        EXPECT_TRUE(Start().AddEntityAt(Type("Tank"), MapPoint{0.25f, 0.75f}));
        addScout = Start().ActionAt(0);
        scout = static_cast<ActionAddEntity*>(addScout)->GetEntity();
        // This is the name the records use to find the entity. It contains a space, which works
        // because a name takes up a whole line of a record.
        scout->SetName("Scout 1");
        a = Add(Start(), "CreateTrigger", Head("NextButton", "A", "<no script>") + "\n");
        b = Add(Start(), "CreateTrigger", Head("NextButton", "B", "<no script>") + "\n");
    }

    // Reads the action and appends it to `script` (untied).
    Action* Add(Script& script, const char* type, const std::string& record) {
        // The temporary stream is closed again when Read returns, so the action must have taken
        // all it needs from the text by then. It holds names at this point; pointers to scripts,
        // entities and triggers come with TiePointers.
        auto action = Read(type, record);
        EXPECT_TRUE(action) << record;
        // The address is taken before the move, since `action` is empty afterwards. From then on
        // the script owns the action, and the returned pointer is good until that action is
        // deleted.
        Action* raw = action.get();
        script.AppendAction(std::move(action));
        return raw;
    }
    // The cast is unchecked, so the caller must know that the action came from a CreateTrigger
    // record or from values of that type.
    static ActionCreateTrigger& AsTrigger(Action* action) {
        return static_cast<ActionCreateTrigger&>(*action);
    }
    // Tests call this with pointers to actions that have just been deleted, so the pointer may
    // serve as an address to compare but must not be followed. IndexOfAction gives a negative
    // index when the script does not hold the action.
    bool Contains(const Script& script, const Action* action) const {
        return script.IndexOfAction(action) >= 0;
    }
    // Into a fresh container, as the map document loads.
    bool LoadFile(const std::string& body) {
        // The pointers the fixture collected (reinforce, retreat, a, b and the scout) come from
        // the container before this one. A test that calls LoadFile has to look up its scripts
        // again by name.
        EXPECT_TRUE(CreateScriptContainer());
        dir.WriteFile("m.sct", kHeader + body);
        for (const char* text : {"m.mbx", "m.obn", "m.obd"})
            dir.WriteFile(text, "");
        return Container().Load("m.sct", "m.mbx", "m.obn", "m.obd");
    }

    // All of these are borrowed: the container owns the scripts, and the scripts own their
    // actions. A test that deletes one of them must not look into it afterwards.
    Script* reinforce = nullptr;
    Script* retreat = nullptr;
    Action* addScout = nullptr;
    EntityObject* scout = nullptr;
    Action* a = nullptr;
    Action* b = nullptr;
};

struct RecordCase {
    const char* type; // the type line
    // One text serves as input and as expected output, so it has to match the writer exactly, with
    // its tabs, comment lines, six decimals and closing blank line. The type line is kept apart
    // because Read takes it as a separate argument.
    std::string record;
    // Expected once the action is tied, because a target script that has not been resolved is
    // described as "<no script>".
    const char* description;
};

// One record of each trigger type, and of the two other classes, in their written form.
std::vector<RecordCase> RecordCases() {
    // The names must exist in the fixture, or tying would fail or drop entries and the text would
    // no longer match. AFFECTED is an entity type of the database that can be named although the
    // fixture places no such entity. The IsTriggered record names A twice with saturation 2 of 3,
    // which shows that duplicates stay in the list. The DestroyTrigger records end without the
    // blank line that closes the others.
    return {
        {"CreateTrigger", Head("AnyEntityEnterArea", "Zone", "Reinforce") + kArea + "\n",
         "CreateTrigger (Zone) -> Reinforce"},
        {"CreateTrigger",
         Head("CheckCampaignFlagNotSet", "NotYet", "Retreat") +
             "\t\t//campaign flag\n\t\tBRIDGE\n\n",
         "CreateTrigger (NotYet) -> Retreat"},
        {"CreateTrigger",
         Head("CheckCampaignFlagSet", "Done", "<no script>") +
             "\t\t//campaign flag\n\t\tBRIDGE\n\n",
         "CreateTrigger (Done) -> <no script>"},
        {"CreateTrigger",
         Head("CommandApcEnterArea", "Apc", "Reinforce") + "\t\t//team\n\t\t-1\n" + kArea + "\n",
         "CreateTrigger (Apc) -> Reinforce"},
        {"CreateTrigger",
         Head("EntityEnterArea", "Bridge Reached", "Reinforce") + "\t\t//entity\n\t\tScout 1\n" +
             kArea + "\n",
         "CreateTrigger (Bridge Reached) -> Reinforce"},
        {"CreateTrigger",
         Head("IsTriggered", "Both", "Retreat") +
             "\t\t//saturation\n\t\t2\n\t\t//number of triggers\n\t\t3\n\t\t//triggers\n\t\tA\n"
             "\t\tB\n\t\tA\n\n",
         "CreateTrigger (Both) -> Retreat"},
        {"CreateTrigger", Head("NextButton", "Next", "Reinforce") + "\n",
         "CreateTrigger (Next) -> Reinforce"},
        {"CreateTrigger",
         Head("PlayerSquadInApc", "Out", "Reinforce") +
             "\t\t//state (inside / outside)\n\t\tOUTSIDE\n\n",
         "CreateTrigger (Out) -> Reinforce"},
        {"CreateTrigger",
         Head("Random", "Dice", "<no script>") +
             "\t\t//probability\n\t\t33.500000\n\t\t//number of scripts\n\t\t2\n\t\t//scripts\n"
             "\t\tRetreat\n\t\tReinforce\n\n",
         "CreateTrigger (Dice) -> <no script>"},
        {"CreateTrigger",
         Head("TeamEnterArea", "Team Two", "Reinforce") + "\t\t//team\n\t\t2\n" + kArea + "\n",
         "CreateTrigger (Team Two) -> Reinforce"},
        {"CreateTrigger", Head("Timer", "Clock", "Reinforce") + "\t\t//timer\n\t\t30.000000\n\n",
         "CreateTrigger (Clock) -> Reinforce"},
        {"CreateTrigger", Head("UnderAttack", "Hit", "Retreat") + "\t\t//entity\n\t\tAFFECTED\n\n",
         "CreateTrigger (Hit) -> Retreat"},
        {"CreateTrigger", Head("WhenKilled", "Lost", "Retreat") + "\t\t//entity\n\t\tScout 1\n\n",
         "CreateTrigger (Lost) -> Retreat"},
        {"CreateTrigger", Head("Multi_TimeLimit", "Time Up", "Retreat") + "\n",
         "CreateTrigger (Time Up) -> Retreat"},
        {"DestroyTrigger", "\t\t//number of triggers\n\t\t2\n\t\t//triggers\n\t\tB\n\t\tA\n",
         "DestroyTrigger (B, A, )"},
        {"DestroyTrigger", "\t\t//number of triggers\n\t\t0\n\t\t//triggers\n",
         "DestroyTrigger ()"},
        {"RunScript", "\t\t//target script\n\t\tRetreat\n\n", "RunScript -> Retreat"},
        {"RunScript", "\t\t//target script\n\t\t<no script>\n\n", "RunScript -> <no script>"},
    };
}

// Two routes lead back to the same text: read, tie and write, and then read, tie, take the values,
// build a new action and write that one.
TEST_F(Triggers, EveryRecordReadsTiesAndWritesBack) {
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.record);
        auto action = Read(c.type, c.record);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->TiePointers());
        EXPECT_EQ(action->GetDescription(), c.description);
        EXPECT_EQ(Written(*action), c.record);

        // The editor's round: the values make an action that writes the same record.
        ActionValues values;
        EXPECT_TRUE(action->GetValues(values));
        // The copy is not tied: its references come as pointers in the values, which is why the
        // original had to be tied first. Both actions are alive here with the same trigger name,
        // and the copy still writes that name unchanged.
        auto copy = CreateActionFromValues(action->GetType(), values);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Written(*copy), c.record);
    }
    // Checked after the loop, so one message from any of the records fails the test.
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(Triggers, FieldsReadByType) {
    // Type names are matched without regard to case, and the comment lines and tabs of the written
    // form may be missing. The bare values are then taken by position: entity, x, z and range.
    auto enter = Read("CreateTrigger", Head("ENTITYENTERAREA", "Bridge Reached", "Reinforce") +
                                           "Scout 1\n1200\n3400\n50\n");
    ActionCreateTrigger& e = AsTrigger(enter.get());
    EXPECT_EQ(e.GetTriggerType(), TriggerType::EntityEnterArea);
    // Reading stores the name of the script and nothing else. The pointer stays null until
    // TiePointers looks the name up.
    EXPECT_EQ(e.GetTargetScript(), nullptr);
    EXPECT_TRUE(e.TiePointers());
    EXPECT_EQ(e.GetTargetScript(), reinforce);
    EXPECT_EQ(e.GetEntity(), scout);
    ASSERT_EQ(e.GetArea().Count(), 1u);
    const PositionObject& p = *e.GetArea().FirstPoint();
    EXPECT_EQ(p.GetWorldPosition().x, 1200);
    EXPECT_EQ(p.GetWorldPosition().z, 3400);
    EXPECT_FLOAT_EQ(p.GetRadius(), 50);
    EXPECT_EQ(e.GetPointList(), &e.GetArea());
    // Registered under the name read, for as long as the action lives.
    EXPECT_EQ(Container().FindTrigger("Bridge Reached"), &e.GetTrigger());
    enter.reset();
    EXPECT_EQ(Container().FindTrigger("Bridge Reached"), nullptr);

    // Numbers follow atoi: 12abc is 12. A state other than INSIDE and OUTSIDE is INSIDE.
    auto team = Read("CreateTrigger", Head("TeamEnterArea", "T", "x") + "12abc\n1\n2\n3\n");
    EXPECT_EQ(AsTrigger(team.get()).GetTeam(), 12);
    // Unlike type names, the state is compared with regard to case. "inside" therefore counts as
    // an invalid value that is reported and replaced, and the result is INSIDE by way of the
    // default, not by a match.
    auto apc = Read("CreateTrigger", Head("PlayerSquadInApc", "In", "x") + "inside\n");
    EXPECT_TRUE(AsTrigger(apc.get()).IsInside());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"ActionCreateTrigger::Create(): Invalid state value read "
                                       "for TRIG_PlayerSquadInApc: inside\nValid values are "
                                       "INSIDE, OUTSIDE.\nSetting INSIDE."});
    messages.Clear();

    // An unknown type reads nothing more and is written back under the invalid type's name.
    auto unknown = Read("CreateTrigger", Head("Teleport", "U", "Reinforce") + "NEXT\n");
    EXPECT_EQ(AsTrigger(unknown.get()).GetTriggerType(), kTriggerTypeNotFound);
    EXPECT_EQ(Written(*unknown), Head("!!!!!Invalid TriggerType!!!!!", "U", "Reinforce") + "\n");
    // The placeholder name is not a known type either, so reading it gives the not-found type
    // again. An unknown trigger thus settles after one save and does not change with further
    // rounds.
    auto again = Read("CreateTrigger", Written(*unknown));
    EXPECT_EQ(Written(*again), Written(*unknown));
    EXPECT_TRUE(messages.entries.empty());
}

// The two kinds of reference differ when they are missing: an unknown script still lets
// TiePointers succeed, while an unknown entity makes it return false. In both cases the name that
// was read survives for the writer.
TEST_F(Triggers, TargetScriptsAndMissingReferences) {
    // "<no script>" finds no script, unless a script has exactly that name; a missing
    // script is not reported and its name is kept for the file.
    auto none = Read("CreateTrigger", Head("Timer", "T1", "<no script>") + "5\n");
    auto ghost = Read("RunScript", "Ghost\n");
    EXPECT_TRUE(none->TiePointers());
    EXPECT_TRUE(ghost->TiePointers());
    EXPECT_EQ(AsTrigger(none.get()).GetTargetScript(), nullptr);
    EXPECT_EQ(static_cast<ActionRunScript&>(*ghost).GetTargetScript(), nullptr);
    EXPECT_EQ(Written(*ghost), "\t\t//target script\n\t\tGhost\n\n");
    Script* odd = Container().CreateScript("<no script>");
    ASSERT_TRUE(odd);
    // Tying again repeats the lookup with the name kept from the record, so a script created after
    // the first tie is found now.
    EXPECT_TRUE(none->TiePointers());
    EXPECT_EQ(AsTrigger(none.get()).GetTargetScript(), odd);

    // A missing entity fails the tie; the name read is written back.
    auto lost = Read("CreateTrigger", Head("WhenKilled", "W", "Retreat") + "Nobody\n");
    EXPECT_FALSE(lost->TiePointers());
    EXPECT_EQ(Written(*lost), Head("WhenKilled", "W", "Retreat") + "\t\t//entity\n\t\tNobody\n\n");
    // A file that ends before the entity line still gives a trigger that is written whole,
    // since other actions may name it.
    auto cut = Read("CreateTrigger", Head("UnderAttack", "Cut", "Retreat"));
    EXPECT_FALSE(cut->TiePointers());
    EXPECT_EQ(Written(*cut),
              Head("UnderAttack", "Cut", "Retreat") + "\t\t//entity\n\t\t<none>\n\n");
    EXPECT_TRUE(messages.entries.empty());

    // An entity trigger made in the editor without an entity refers to nothing.
    ActionValues values;
    values.SetTriggerType(TriggerType::UnderAttack);
    values.SetName("Orphan");
    values.SetEntity(nullptr);
    auto orphan = CreateActionFromValues(ActionType::CreateTrigger, values);
    Start().AppendAction(std::move(orphan));
    // Save still succeeds although one action is left out; the message is the sole sign of it. The
    // difference from the two triggers above is that they were read from text, while this one was
    // built from values with a null entity.
    ASSERT_TRUE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"CreateTrigger (Orphan) -> <no script>: "
                                                         "action left out because it refers to "
                                                         "nothing"});
}

// Each missing name lowers the saturation of an IsTriggered trigger by one. With saturation 2 and
// the names A, B and C, the unknown C leaves two references and saturation 1. With saturation 0
// and X missing, it stays at 0.
TEST_F(Triggers, ListsReportMissingNamesAndKeepSaturationInRange) {
    struct Case {
        std::string record;
        // The element type is the common base because the list holds triggers for IsTriggered and
        // scripts for Random. The order is that of the record, with the missing names closed up.
        std::vector<RegistryItem*> references;
        std::int32_t saturation;
        std::vector<std::string> messages;
    } cases[] = {
        {Head("IsTriggered", "I", "x") + "2\n3\nA\nB\nC\n",
         {&AsTrigger(a).GetTrigger(), &AsTrigger(b).GetTrigger()},
         1,
         {"ActionCreateTrigger::TiePointers(): TRIG_IsTriggered couldn't find trigger named "
          "C.\nIgnoring this trigger name and adjusting saturation to 1"}},
        // The saturation does not go below 0.
        {Head("IsTriggered", "I", "x") + "0\n2\nX\nA\n",
         {&AsTrigger(a).GetTrigger()},
         0,
         {"ActionCreateTrigger::TiePointers(): TRIG_IsTriggered couldn't find trigger named "
          "X.\nIgnoring this trigger name and adjusting saturation to 0"}},
        {Head("Random", "R", "x") + "50\n3\nRetreat\nNowhere\nReinforce\n",
         {retreat, reinforce},
         0,
         {"ActionCreateTrigger::TiePointers(): TRIG_Random couldn't find trigger named "
          "'Nowhere',\nwill not reference this trigger"}},
        // A count of zero or less reads no names.
        {Head("Random", "R", "x") + "50\n-2\n", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The recorder collects across cases, so without this a case would also see the messages
        // of those before it.
        messages.Clear();
        auto action = Read("CreateTrigger", c.record);
        EXPECT_TRUE(action->TiePointers());
        ActionCreateTrigger& t = AsTrigger(action.get());
        EXPECT_EQ(t.GetReferences(), c.references);
        EXPECT_EQ(t.GetSaturation(), c.saturation);
        EXPECT_EQ(messages.Texts(), c.messages);
    }

    messages.Clear();
    auto destroy = Read("DestroyTrigger", "3\nB\nGone\nA\n");
    EXPECT_TRUE(destroy->TiePointers());
    EXPECT_EQ(static_cast<ActionDestroyTrigger&>(*destroy).GetTriggers(),
              (std::vector<RegistryItem*>{&AsTrigger(b).GetTrigger(), &AsTrigger(a).GetTrigger()}));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"ActionDestroyTrigger::TiePointers(): Couldn't find trigger "
                                       "named 'Gone',\nwill not reference this trigger"});

    // A saturation above the list length is lowered by the editor and by the writer.
    messages.Clear();
    // The editor's route corrects the value at once: 5 for a list of two becomes 2 in PutValues,
    // before anything is written.
    ActionValues values;
    values.SetTriggerType(TriggerType::IsTriggered);
    values.SetSaturation(5);
    values.SetNamedObjectKind(RegistryKind::Trigger);
    values.SetNamedObjects({&AsTrigger(a).GetTrigger(), &AsTrigger(b).GetTrigger()});
    auto edited = CreateActionFromValues(ActionType::CreateTrigger, values);
    EXPECT_EQ(AsTrigger(edited.get()).GetSaturation(), 2);
    // A record's saturation is not checked on reading or tying, so 3 stays in the action although
    // the list has one entry. SaveSelf writes 1 and reports it, which is why its message comes
    // second below.
    auto high = Read("CreateTrigger", Head("IsTriggered", "H", "x") + "3\n1\nA\n");
    high->TiePointers();
    EXPECT_EQ(Written(*high), Head("IsTriggered", "H", "x") +
                                  "\t\t//saturation\n\t\t1\n\t\t//number of triggers\n\t\t1\n"
                                  "\t\t//triggers\n\t\tA\n\n");
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "ActionCreateTrigger::PutValues(): TRIG_IsTriggered had saturation 5 for "
                  "listlength 2\nSetting saturation to max value.\nPlease report this error to "
                  "ostrey.",
                  "ActionCreateTrigger::SaveSelf(): TRIG_IsTriggered had saturation 3 for "
                  "listlength 1\nSetting saturation to max value.\nPlease report this error to "
                  "ostrey."}));
    // A list of another kind is not taken as the trigger list.
    values.SetNamedObjectKind(RegistryKind::Script);
    // The kind no longer suits an IsTriggered trigger, so the script is ignored. The earlier
    // entries A and B do not remain either: the list ends up empty.
    values.SetNamedObjects({reinforce});
    edited->PutValues(values);
    EXPECT_TRUE(AsTrigger(edited.get()).GetReferences().empty());
}

// A release can set off further ones: deleting a trigger empties lists, an action whose list has
// become empty is deleted too, and if that was itself a trigger, its own name is released in turn.
TEST_F(Triggers, DeletingATriggerReleasesItEverywhere) {
    Action* both =
        Add(*reinforce, "CreateTrigger", Head("IsTriggered", "Both", "x") + "2\n2\nA\nB\n");
    Action* destroyBoth = Add(*retreat, "DestroyTrigger", "1\nBoth\n");
    Action* destroyA = Add(*retreat, "DestroyTrigger", "2\nA\nA\n");
    Action* destroyGhost = Add(*retreat, "DestroyTrigger", "1\nGhost\n");
    // A Random trigger's list holds scripts: releasing a trigger leaves it alone.
    Action* dice = Add(*retreat, "CreateTrigger", Head("Random", "Dice", "x") + "1\n1\nSTART\n");
    // Pointers must be tied before the deletion, since releasing works on the references and not
    // on names. Tying also reports the unknown Ghost, so the recorder is cleared next to keep the
    // final check about the deletions alone.
    Container().TiePointers();
    messages.Clear();

    ASSERT_TRUE(Container().DeleteAction(a));
    ActionCreateTrigger& t = AsTrigger(both);
    EXPECT_EQ(t.GetReferences(), std::vector<RegistryItem*>{&AsTrigger(b).GetTrigger()});
    EXPECT_EQ(t.GetSaturation(), 1);
    // Both occurrences of A went; the list that was empty from the start goes as well.
    EXPECT_FALSE(Contains(*retreat, destroyA));
    EXPECT_FALSE(Contains(*retreat, destroyGhost));
    EXPECT_TRUE(Contains(*retreat, destroyBoth));

    // B was the last: the IsTriggered trigger goes, and with it what named it.
    ASSERT_TRUE(Container().DeleteAction(b));
    EXPECT_FALSE(Contains(*reinforce, both));
    EXPECT_EQ(Container().FindTrigger("Both"), nullptr);
    EXPECT_FALSE(Contains(*retreat, destroyBoth));
    EXPECT_TRUE(Contains(*retreat, dice));
    EXPECT_EQ(AsTrigger(dice).GetReferences().size(), 1u);
    EXPECT_TRUE(messages.entries.empty());
}

// Deleting the action that places the scout also deletes the triggers whose type needs that
// entity, and then the DestroyTrigger action that named one of them. The trigger on AFFECTED
// refers to another entity and stays.
TEST_F(Triggers, DeletingAnEntityTakesItsTriggers) {
    Action* enter = Add(*reinforce, "CreateTrigger",
                        Head("EntityEnterArea", "Near", "x") + "Scout 1\n1\n2\n3\n");
    Action* killed =
        Add(*reinforce, "CreateTrigger", Head("WhenKilled", "Dead", "x") + "Scout 1\n");
    Action* destroyNear = Add(*retreat, "DestroyTrigger", "1\nNear\n");
    Action* other =
        Add(*reinforce, "CreateTrigger", Head("UnderAttack", "Hit", "x") + "AFFECTED\n");
    Container().TiePointers();
    // An entity kept from an earlier type does not hold the trigger.
    Action* clock =
        Add(*reinforce, "CreateTrigger", Head("WhenKilled", "Clock", "x") + "Scout 1\n");
    // This action was added after the container was tied, so it has to be tied by itself. Without
    // that it would hold no pointer to the scout and the last check would prove nothing.
    clock->TiePointers();
    ActionValues values;
    clock->GetValues(values);
    values.SetTriggerType(TriggerType::Timer);
    // The values still carry the scout while the type becomes Timer, which has no entity in its
    // record. The trigger must survive the deletion, yet its leftover pointer has to be cleared.
    clock->PutValues(values);

    ASSERT_TRUE(Container().DeleteAction(addScout));
    EXPECT_FALSE(Contains(*reinforce, enter));
    EXPECT_FALSE(Contains(*reinforce, killed));
    EXPECT_FALSE(Contains(*retreat, destroyNear));
    EXPECT_TRUE(Contains(*reinforce, other));
    EXPECT_TRUE(Contains(*reinforce, clock));
    EXPECT_EQ(AsTrigger(clock).GetEntity(), nullptr);
}

TEST_F(Triggers, DeletingAScriptClearsTargetsAndRandomLists) {
    Action* toRetreat = Add(*reinforce, "CreateTrigger", Head("Timer", "T", "Retreat") + "5\n");
    Action* run = Add(*reinforce, "RunScript", "Retreat\n");
    Action* dice = Add(*reinforce, "CreateTrigger",
                       Head("Random", "Dice", "Retreat") + "10\n3\nRetreat\nSTART\nRetreat\n");
    Action* only =
        Add(*reinforce, "CreateTrigger", Head("Random", "Only", "x") + "10\n1\nRetreat\n");
    Container().TiePointers();

    // Retreat is used in two ways here, as a target and as a list entry. Targets become null and
    // are written as "<no script>", not under the old name as with a script that was missing from
    // the start. In the list of Dice, both occurrences go and START remains.
    ASSERT_TRUE(Container().DeleteScriptAt(Container().IndexOfScript(retreat)));
    EXPECT_EQ(AsTrigger(toRetreat).GetTargetScript(), nullptr);
    EXPECT_EQ(Written(*toRetreat),
              Head("Timer", "T", "<no script>") + "\t\t//timer\n\t\t5.000000\n\n");
    EXPECT_EQ(run->GetDescription(), "RunScript -> <no script>");
    EXPECT_EQ(Written(*run), "\t\t//target script\n\t\t<no script>\n\n");
    EXPECT_EQ(AsTrigger(dice).GetReferences(), std::vector<RegistryItem*>{&Start()});
    EXPECT_EQ(dice->GetDescription(), "CreateTrigger (Dice) -> <no script>");
    // A Random trigger stays, even with no script left.
    ASSERT_TRUE(Contains(*reinforce, only));
    EXPECT_TRUE(AsTrigger(only).GetReferences().empty());
}

TEST_F(Triggers, LoadingTypeLinesAndLostLines) {
    // After an unknown type the loader does not know how long the record is, so it tries the
    // following lines as type lines until one fits; "junk" and "12abc" are reported that way.
    // AddEntity consumes VEHICLE and fails, which leaves "Scout 9" to be tried next. Type lines
    // match in any case, but the end marker does not: "endscript" is reported and the script goes
    // on. The RunScript after ENDSCRIPT is neither added nor reported.
    ASSERT_TRUE(LoadFile("SCRIPT\nSTART\n"
                         "\tcreatetrigger\n\t\tNEXTBUTTON\n\t\tA1\n\t\t<no script>\n\n"
                         "\tTeleport\n\t\tjunk\n\t\t12abc\n"
                         "\tAddEntity\n\t\tVEHICLE\n\t\t//name\n\t\tScout 9\n"
                         "\tDESTROYTRIGGER\n\t\t1\n\t\tA1\n"
                         "\tendscript\n"
                         "\trunScript\n\t\tSTART\n\n"
                         "ENDSCRIPT\n"
                         "\tRunScript\n\t\tSTART\n"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    "Invalid actiontype encountered: 'Teleport'",
                                    "Invalid actiontype encountered: 'junk'",
                                    "Invalid actiontype encountered: '12abc'",
                                    "ActionAddEntity::Create(): Failed",
                                    "Invalid actiontype encountered: 'Scout 9'",
                                    "Invalid actiontype encountered: 'endscript'",
                                }));
    Script& start = *Container().FindScript("START");
    ASSERT_EQ(start.ActionCount(), 3u);
    EXPECT_EQ(start.ActionAt(0)->GetDescription(), "CreateTrigger (A1) -> <no script>");
    EXPECT_EQ(start.ActionAt(1)->GetDescription(), "DestroyTrigger (A1, )");
    EXPECT_EQ(start.ActionAt(2)->GetDescription(), "RunScript -> START");
}

class TriggerDrawing : public Triggers {
protected:
    // At this scale the map is 4096 pixels wide, and the screen shows a corner of 64 by 64 of
    // them. Names, types and rotations are switched off so that they cannot colour the pixels the
    // test samples.
    TriggerDrawing() : display(64, 64) {
        view.target = &display.Screen();
        view.display = &display;
        view.scale = 4096;
        view.width = view.height = 64;
        view.showObjectRotations = false;
        view.showObjectTypes = view.showObjectNames = false;
    }
    // A record of the type with its area at screen pixel (x, y).
    std::unique_ptr<Action> AreaTrigger(const char* type, const char* extra, int x, int y) {
        // Converts a pixel to world coordinates: x grows with the column, while z is measured from
        // the far edge of the map because rows count downwards. Pixel (0, 0) is therefore x 0 and
        // z kMapSize. The range is 0.
        const std::string point =
            FormatC("%f\n%f\n0\n", x * kMapSize / 4096.0, kMapSize - y * kMapSize / 4096.0);
        // `extra` goes before the point because the team or entity stands ahead of the area in
        // these records.
        auto action = Read("CreateTrigger", Head(type, "Gate", "x") + extra + point);
        action->TiePointers();
        return action;
    }
    std::string Label(const Action& action) {
        // Reads the text from the area's point instead of from pixels. The area must hold a point,
        // since the result of FirstPoint is used without a check.
        return static_cast<const ActionCreateTrigger&>(action).GetArea().FirstPoint()->GetName();
    }
    std::uint16_t At(int x, int y) const { return display.Screen().GetPixel(x, y); }
    // Declared ahead of `view`, which keeps pointers to the display and its screen, so the display
    // is built first and destroyed last.
    HeadlessDisplay display;
    ObjectView view;
};

TEST_F(TriggerDrawing, FourTypesDrawTheirArea) {
    // Puts the scout at pixel (8, 8). With the area at (40, 40), the line between them passes
    // through its middle at (24, 24), the pixel sampled below.
    scout->SetWorldPosition(8 * kMapSize / 4096, 0, kMapSize - 8 * kMapSize / 4096);
    struct Case {
        const char* type;
        const char* extra;
        const char* label;
    } cases[] = {
        {"AnyEntityEnterArea", "", "Gate (AnyEntityArea)"},
        {"CommandApcEnterArea", "2\n", "Gate (Team 2 Command APC Area)"},
        {"TeamEnterArea", "-1\n", "Gate (Team -1 Area)"},
        {"EntityEnterArea", "Scout 1\n", "Gate (EntityArea)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        display.Screen().Fill(0);
        auto action = AreaTrigger(c.type, c.extra, 40, 40);
        action->Draw(false, view);
        EXPECT_EQ(Label(*action), c.label);
        EXPECT_NE(At(40, 40), 0);
        // Only the EntityEnterArea trigger joins its entity to the area.
        const bool line = std::string(c.type) == "EntityEnterArea";
        EXPECT_EQ(At(24, 24), line ? Display::Pack(255, 0, 255) : 0);
        // Drawn over the first picture without clearing, so the sampled pixel must change from
        // magenta to grey. Where there is no line it must still be 0.
        action->Draw(true, view);
        EXPECT_EQ(At(24, 24), line ? Display::Pack(128, 128, 128) : 0);
    }

    // The other types draw nothing, whatever their area holds.
    display.Screen().Fill(0);
    // The trigger starts as an area type so that its record supplies a point, and is then turned
    // into a Timer through its values.
    auto timer = AreaTrigger("AnyEntityEnterArea", "", 40, 40);
    ActionValues values;
    timer->GetValues(values);
    values.SetTriggerType(TriggerType::Timer);
    timer->PutValues(values);
    timer->Draw(false, view);
    EXPECT_EQ(At(40, 40), 0);
}

} // namespace
} // namespace moxel::test
