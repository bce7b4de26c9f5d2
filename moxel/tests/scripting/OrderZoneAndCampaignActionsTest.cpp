// Behaviour, campaign flag, order, soundtrack, tutorial, special equipment, drop zone removal
// and multiplayer actions: their records in every layout, tying, values and release.

#include "ScriptingTestSupport.h"

#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionFlagZone.h"
#include "scripting/actions/ActionRemoveDropzone.h"
#include "scripting/actions/ActionScoreZone.h"
#include "scripting/actions/ActionSetBehaviour.h"
#include "scripting/actions/ActionSetFallbackOrder.h"
#include "scripting/actions/ActionSoundTrack.h"
#include "scripting/actions/ActionUseSpecEqPosition.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

// Records of the two orders, which end with their own empty line.
std::string Direct(const char* source, const std::string& rest) {
    // The caller passes `rest` with its own tabs and closing newline, so the newline added here
    // gives the empty line that ends an order. For kAttackTwo the record therefore ends in
    // "AFFECTOR", a newline and one more newline.
    return std::string("\t\t//source entity\n\t\t") + source + "\n\t\t//direct order type\n" +
           rest + "\n";
}
std::string Fallback(const char* entity, const std::string& rest) {
    // Same shape as Direct, but with the comment lines of a fallback order. Records are compared
    // as whole text, so these comment lines must match what the action writes, character for
    // character.
    return std::string("\t\t//entity\n\t\t") + entity + "\n\t\t//fallback order type\n" + rest +
           "\n";
}
// Two targets of different sorts: Depot is an entity the fixture creates, while AFFECTOR is a
// reserved word that ties although no entity bears that name.
const std::string kAttackTwo =
    "\t\tATTACK\n\t\t//number of entities\n\t\t2\n"
    "\t\t//target entity\n\t\tDepot\n\t\t//target entity\n\t\tAFFECTOR\n";
// The part of the record that all layouts share. Alone it is a complete record from before 3.222;
// the current layout needs the force and team lines appended to it.
const std::string kSpecEqPosition = "\t\t//point\n\t\t1200.000000\n\t\t800.000000\n"
                                    "\t\t//speceqposition\n\t\tSE_MINEFIELD2\n";

// Gives each test a start script that already holds two entities and two drop zones, so that
// records naming "Scout 1", "Depot", "DZ North" or "DZ South" can be tied. Tests that use other
// names do so to see tying fail.
class OrderZoneAndCampaignActions : public ScriptingWorld {
protected:
    // The names are part of the test data: the records and expected descriptions below spell them
    // out, so renaming an object here means changing them too. The space in "Scout 1" also shows
    // that a name is read as a whole line and not as a single word.
    OrderZoneAndCampaignActions() {
        scoutAction = Keep(std::make_unique<ActionAddEntity>(std::make_unique<EntityObject>(
            "Scout 1", Type("Tank"), GroundPoint{100, 0, 100}, 0, 2, 0, nullptr)));
        depotAction = Keep(std::make_unique<ActionAddEntity>(std::make_unique<EntityObject>(
            "Depot", Type("BUNKER"), GroundPoint{300, 0, 100}, 0, 3, 0, nullptr)));
        northAction = Keep(std::make_unique<ActionAddDropzone>(
            std::make_unique<DropZoneObject>("DZ North", 0, 2, GroundPoint{10, 0, 20}, 0)));
        southAction = Keep(std::make_unique<ActionAddDropzone>(
            std::make_unique<DropZoneObject>("DZ South", 0, 2, GroundPoint{10, 0, 90}, 0)));
    }

    // Hands the action over to `script`, or to the start script when none is given, and returns a
    // plain pointer that owns nothing. The pointer is good for as long as the script keeps the
    // action.
    Action* Keep(std::unique_ptr<Action> action, Script* script = nullptr) {
        // Taken before the move, because the unique_ptr is empty afterwards.
        Action* raw = action.get();
        (script ? *script : Start()).AppendAction(std::move(action));
        return raw;
    }
    // The casts in these three helpers are unchecked. They hold because the constructor stores
    // exactly these action types in the fields, and they must not be used once a test has deleted
    // the action concerned.
    EntityObject* Scout() { return static_cast<ActionAddEntity*>(scoutAction)->GetEntity(); }
    EntityObject* Depot() { return static_cast<ActionAddEntity*>(depotAction)->GetEntity(); }
    DropZoneObject* North() { return static_cast<ActionAddDropzone*>(northAction)->GetDropZone(); }
    // Read and tied, as the container does after reading all scripts.
    std::unique_ptr<Action> ReadTied(const char* type, const std::string& record) {
        // The result of tying is dropped here, so a test that cares about it calls Read and
        // TiePointers itself. A record that gives no action comes back as null, which the loops
        // check with ASSERT_TRUE.
        auto action = Read(type, record);
        if (action)
            action->TiePointers();
        return action;
    }
    // Lists the actions in script order as text. Comparing text lets a test check what is left
    // after a deletion without touching pointers to actions that may be gone.
    static std::vector<std::string> Descriptions(const Script& script) {
        std::vector<std::string> list;
        for (const auto& a : script.Actions())
            list.push_back(a->GetDescription());
        return list;
    }

    // These four belong to the start script, not to the fixture. They are kept so that tests can
    // reach the objects and pass the actions to DeleteAction.
    Action* scoutAction;
    Action* depotAction;
    Action* northAction;
    Action* southAction;
};

// Read, tied, written back; then copied through the editor's values into a new action,
// which writes the same record.
TEST_F(OrderZoneAndCampaignActions, RecordsRoundTrip) {
    // Rows with a `rewritten` text show input that is normalised: a count of -2 becomes an empty
    // list with count 0, "chicken" becomes "CHICKEN", "12abc" is read as 12, and team 255 becomes
    // -1.
    struct Case {
        // Some names are deliberately in another case, such as "SETBEHAVIOUR" and
        // "multi_awardscore", since the lookup of a type must not depend on case.
        const char* type;
        std::string record;
        // A drop zone list puts ", " after each name, the last one included, so three names give
        // "(DZ North, DZ South, DZ North, )" and an empty list gives "()". A drop zone named twice
        // stays in the list twice.
        const char* description;
        std::string rewritten; // empty: the record itself
    } cases[] = {
        {"RemoveDropzone",
         "\t\t//number of dropzones\n\t\t3\n\t\t//dropzones\n\t\tDZ North\n"
         "\t\tDZ South\n\t\tDZ North\n",
         "RemoveDropzone (DZ North, DZ South, DZ North, )", ""},
        {"RemoveDropzone", "\t\t//number of dropzones\n\t\t-2\n\t\t//dropzones\n",
         "RemoveDropzone ()", "\t\t//number of dropzones\n\t\t0\n\t\t//dropzones\n"},
        {"SetBehaviour", "\t\t//entity\n\t\tScout 1\n\t\t//behaviour\n\t\tAGGRESSIVE\n",
         "SetBehaviour (Scout 1)", ""},
        {"SETBEHAVIOUR", "\t\t//entity\n\t\tAFFECTED\n\t\t//behaviour\n\t\tchicken\n",
         "SetBehaviour (AFFECTED)", "\t\t//entity\n\t\tAFFECTED\n\t\t//behaviour\n\t\tCHICKEN\n"},
        // An unknown behaviour is kept and named back as the invalid one.
        {"SetBehaviour", "\t\t//entity\n\t\tDepot\n\t\t//behaviour\n\t\tSLEEPY\n",
         "SetBehaviour (Depot)",
         "\t\t//entity\n\t\tDepot\n\t\t//behaviour\n\t\t!!!!!Invalid BehaviourType!!!!!\n"},
        {"SetCampaignFlag", "\t\t//campaign flag\n\t\tBRIDGE_TAKEN\n",
         "SetCampaignFlag (BRIDGE_TAKEN)", ""},
        {"SetCampaignFlag", "\t\t//campaign flag\n\t\t<none>\n", "SetCampaignFlag ()", ""},
        {"UnsetCampaignFlag", "\t\t//campaign flag\n\t\tDEPOT LOST\n",
         "UnsetCampaignFlag (DEPOT LOST)", ""},
        {"SetDirectOrder", Direct("Scout 1", kAttackTwo), "SetDirectOrder (Scout 1)", ""},
        {"SetDirectOrder",
         Direct("AFFECTOR", "\t\tGUARD\n\t\t//number of entities\n\t\t1\n"
                            "\t\t//target entity\n\t\tDepot\n"),
         "SetDirectOrder (AFFECTOR)", ""},
        {"SetDirectOrder",
         Direct("Depot", "\t\tMOVE\n\t\t//point\n\t\t100.000000\n\t\t200.000000\n"),
         "SetDirectOrder (Depot)", ""},
        {"SetFallbackOrder",
         Fallback("Scout 1", "\t\tPATROL\n\t\t//number of points\n\t\t2\n\t\t//point\n"
                             "\t\t100.000000\n\t\t200.000000\n\t\t//point\n\t\t300.000000\n"
                             "\t\t200.000000\n"),
         "SetFallbackOrder (Scout 1)", ""},
        {"SetFallbackOrder",
         Fallback("Scout 1", "\t\tSTAND GROUND\n\t\t//point\n\t\t50.000000\n\t\t60.000000\n"),
         "SetFallbackOrder (Scout 1)", ""},
        // The scouting range follows the point without a comment line of its own.
        {"SetFallbackOrder",
         Fallback("Depot", "\t\tSCOUT\n\t\t//point\n\t\t50.000000\n\t\t60.000000\n"
                           "\t\t//range\n\t\t75.000000\n"),
         "SetFallbackOrder (Depot)",
         Fallback("Depot",
                  "\t\tSCOUT\n\t\t//point\n\t\t50.000000\n\t\t60.000000\n\t\t75.000000\n")},
        {"SetFallbackOrder",
         Fallback("Depot", "\t\tFOLLOW\n\t\t//target entity\n\t\tScout 1\n\t\t//range\n"
                           "\t\t25.000000\n"),
         "SetFallbackOrder (Depot)", ""},
        {"SoundTrack", "\t\t//file name\n\t\tbattle.ogg\n", "SoundTrack (battle.ogg)", ""},
        {"SoundTrack", "\t\t//file name\n\t\t<none>\n", "SoundTrack (<none>)", ""},
        {"TutorialThing", "\t\t//parameter string\n\t\tHIGHLIGHT RADAR 2\n",
         "TutorialThing (HIGHLIGHT RADAR 2)", ""},
        {"UseSpecEq", "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tSE_RADARSIGHT\n",
         "UseSpecEq (Scout 1, SE_RADARSIGHT)", ""},
        {"UseSpecEq", "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tse_health2\n",
         "UseSpecEq (Scout 1, SE_HEALTH2)",
         "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tSE_HEALTH2\n"},
        {"UseSpecEqPosition", kSpecEqPosition + "\t\t//force\n\t\tVEXIL\n\t\t//team\n\t\t3\n",
         "UseSpecEqPosition (SE_MINEFIELD2, VEXIL, 3)", ""},
        // A team written as 255 by another tool is -1.
        {"UseSpecEqPosition", kSpecEqPosition + "\t\t//force\n\t\tbelmaris\n\t\t//team\n\t\t255\n",
         "UseSpecEqPosition (SE_MINEFIELD2, BELMARIS, -1)",
         kSpecEqPosition + "\t\t//force\n\t\tBELMARIS\n\t\t//team\n\t\t-1\n"},
        {"Multi_AwardScore", "\t\t//team\n\t\t4\n\t\t//score\n\t\t-250\n",
         "Multi_AwardScore (4, -250)", ""},
        {"multi_awardscore", "\t\t//team\n\t\t7\n\t\t//score\n\t\t12abc\n",
         "Multi_AwardScore (7, 12)", "\t\t//team\n\t\t7\n\t\t//score\n\t\t12\n"},
        {"Multi_FlagZone",
         "\t\t//name\n\t\tNorth Flag\n\t\t//point\n\t\t640.000000\n"
         "\t\t1280.000000\n\t\t//range\n\t\t100.000000\n",
         "Multi_FlagZone (North Flag)", ""},
        {"Multi_ScoreZone",
         "\t\t//name\n\t\tHill\n\t\t//point\n\t\t3200.000000\n"
         "\t\t3200.000000\n\t\t//range\n\t\t250.000000\n",
         "Multi_ScoreZone (Hill)", ""},
    };
    for (const Case& c : cases) {
        // Puts the type and record into each failure message; without it a failure in this loop
        // would not tell which row it came from.
        SCOPED_TRACE(std::string(c.type) + "\n" + c.record);
        const std::string expected = c.rewritten.empty() ? c.record : c.rewritten;
        auto action = Read(c.type, c.record);
        ASSERT_TRUE(action);
        // Compared with the name looked up from the type and not with c.type, because the action
        // reports the standard spelling: "multi_awardscore" comes back as "Multi_AwardScore".
        EXPECT_EQ(action->TypeName(), Types::NameForActionType(Types::ActionTypeForName(c.type)));
        // The reserved names AFFECTOR and AFFECTED have to pass here as well, although there is no
        // such entity to find.
        EXPECT_TRUE(action->TiePointers());
        EXPECT_EQ(action->GetDescription(), c.description);
        EXPECT_EQ(Written(*action), expected);
        // What was written must be stable: read again, it gives the same text. For the team row
        // 255 is first written as -1, and -1 must then stay -1.
        EXPECT_EQ(Written(*ReadTied(c.type, expected)), expected);

        ActionValues values;
        ASSERT_TRUE(action->GetValues(values));
        // The copy gets its contents from the values alone. It is neither read from a record nor
        // tied, so anything GetValues forgets to hand over shows up as a difference in the written
        // text.
        auto copy = CreateActionFromValues(action->GetType(), values);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Written(*copy), expected);
        EXPECT_EQ(copy->GetDescription(), action->GetDescription());
    }
    // Checked after the loop, so it covers all rows: the corrections of the negative count, the
    // unknown behaviour and "12abc" are made without telling the user.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Older records read into the same values as their current twins.
TEST_F(OrderZoneAndCampaignActions, OlderLayoutsReadAsTheirCurrentTwins) {
    // Serves twice: as the twin of the old attack order without a count, and as the input of the
    // 3.300 row, where the count is already present in the file.
    const std::string attackOne = "\t\tATTACK\n\t\t//number of entities\n\t\t1\n"
                                  "\t\t//target entity\n\t\tDepot\n";
    // Each `old` text is read under `version` and must then be written as `twin`. The versions sit
    // on both sides of a change: 3.221 lacks force and team while 3.222 has them, and 3.250 lacks
    // the target count while 3.300 has it.
    struct Case {
        const char* version;
        const char* type;
        // Where the old layout lacks a value, the twin shows the default that is filled in: force
        // BELMARIS, team 0, and a count of 1 for the single target. The "guard" row also has no
        // comment line before its target, so such lines are optional when reading.
        std::string old;
        std::string twin;
    } cases[] = {
        // Before 3.222 the special equipment position had no force and team.
        {"Moxel Version 3.221", "UseSpecEqPosition", kSpecEqPosition,
         kSpecEqPosition + "\t\t//force\n\t\tBELMARIS\n\t\t//team\n\t\t0\n"},
        {"Moxel Version 3.202", "UseSpecEqPosition", kSpecEqPosition,
         kSpecEqPosition + "\t\t//force\n\t\tBELMARIS\n\t\t//team\n\t\t0\n"},
        {"Moxel Version 3.222", "UseSpecEqPosition",
         kSpecEqPosition + "\t\t//force\n\t\tVEXIL\n\t\t//team\n\t\t5\n",
         kSpecEqPosition + "\t\t//force\n\t\tVEXIL\n\t\t//team\n\t\t5\n"},
        // Before 3.300 an attack or guard order had one target and no count.
        {"Moxel Version 3.250", "SetDirectOrder",
         Direct("Scout 1", "\t\tATTACK\n\t\t//target entity\n\t\tDepot\n"),
         Direct("Scout 1", attackOne)},
        {"Moxel Version 3.211", "SetDirectOrder", Direct("Scout 1", "\t\tguard\n\t\tDepot\n"),
         Direct("Scout 1", "\t\tGUARD\n\t\t//number of entities\n\t\t1\n"
                           "\t\t//target entity\n\t\tDepot\n")},
        {"Moxel Version 3.250", "SetDirectOrder",
         Direct("Scout 1", "\t\tMOVE\n\t\t//point\n\t\t1.000000\n\t\t2.000000\n"),
         Direct("Scout 1", "\t\tMOVE\n\t\t//point\n\t\t1.000000\n\t\t2.000000\n")},
        {"Moxel Version 3.300", "SetDirectOrder", Direct("Scout 1", attackOne),
         Direct("Scout 1", attackOne)},
        // The other layouts never changed.
        {"Moxel Version 3.202", "SetFallbackOrder",
         Fallback("Depot", "\t\tFOLLOW\n\t\t//target entity\n\t\tScout 1\n\t\t//range\n"
                           "\t\t25.000000\n"),
         Fallback("Depot", "\t\tFOLLOW\n\t\t//target entity\n\t\tScout 1\n\t\t//range\n"
                           "\t\t25.000000\n")},
        {"Moxel Version 3.202", "Multi_FlagZone",
         "\t\t//name\n\t\tF\n\t\t//point\n\t\t1.000000\n\t\t2.000000\n\t\t//range\n\t\t3.000000\n",
         "\t\t//name\n\t\tF\n\t\t//point\n\t\t1.000000\n\t\t2.000000\n\t\t//range\n\t\t3.000000\n"},
        {"Moxel Version 3.202", "RemoveDropzone",
         "\t\t//number of dropzones\n\t\t1\n\t\t//dropzones\n\t\tDZ South\n",
         "\t\t//number of dropzones\n\t\t1\n\t\t//dropzones\n\t\tDZ South\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.type + "\n" + c.old);
        // The version is shared state that decides which layout the reader expects, so it has to
        // be set before the old record is read.
        LoadedFileVersion = c.version;
        auto old = ReadTied(c.type, c.old);
        // Reset before the twin is read, which needs the current layout, and before the first
        // ASSERT, so that a failing row cannot leave the old version set for later tests.
        ResetLoadedFileVersion();
        auto twin = ReadTied(c.type, c.twin);
        ASSERT_TRUE(old && twin);
        // Writing uses the current layout whatever version the record was read under, so both
        // actions must give the twin's text.
        EXPECT_EQ(Written(*old), c.twin);
        EXPECT_EQ(Written(*twin), c.twin);
        EXPECT_EQ(old->GetDescription(), twin->GetDescription());
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
}

// Old names are converted by the name itself; no older file version is set here. One name may go
// through two steps: "se_protector3" is first taken as SE_PROTECTORSHIELD3 and, as that level no
// longer exists, becomes SE_PROTECTORSHIELD2. An unknown name such as SE_WARP ends up as "None".
TEST_F(OrderZoneAndCampaignActions, OldSpecialEquipmentNamesAreConverted) {
    struct Case {
        const char* type;
        // These records hold bare values without comment lines, and the short numbers such as 1.0
        // are written back with six decimals.
        std::string record;
        std::string written;
        // The messages for positions speak of SEP_ names, while the record is written with the SE_
        // prefix: SEP_RADAR3 is reported as SEP_RADARSTATION1 and written as SE_RADARSTATION1.
        const char* message;
    } cases[] = {
        {"UseSpecEq", "\t\tScout 1\n\t\tSE_SPEED1\n",
         "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tSE_SPEED\n",
         "Types::SpecEqTypeForOldName(): Converted SE_SPEED1 to SE_SPEED"},
        {"UseSpecEq", "\t\tScout 1\n\t\tse_protector3\n",
         "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tSE_PROTECTORSHIELD2\n",
         "Types::SpecEqTypeForOldName(): SE_PROTECTORSHIELD3 no longer exists, converted to "
         "SE_PROTECTORSHIELD2"},
        {"UseSpecEq", "\t\tScout 1\n\t\tSE_WARP\n",
         "\t\t//entity\n\t\tScout 1\n\t\t//speceq\n\t\tNone\n",
         "Types::SpecEqTypeForOldName(): SE_WARP is an invalid special equipment type, setting "
         "SE_NONE"},
        {"UseSpecEqPosition", "\t\t1.0\n\t\t2.0\n\t\tSEP_RADAR3\n\t\tVEXIL\n\t\t1\n",
         "\t\t//point\n\t\t1.000000\n\t\t2.000000\n\t\t//speceqposition\n\t\tSE_RADARSTATION1\n"
         "\t\t//force\n\t\tVEXIL\n\t\t//team\n\t\t1\n",
         "Types::SpecEqPositionTypeForOldName(): SEP_RADAR3 no longer exists, converted to "
         "SEP_RADARSTATION1"},
        {"UseSpecEqPosition", "\t\t1.0\n\t\t2.0\n\t\tSEP_SENTRY2\n\t\tVEXIL\n\t\t1\n",
         "\t\t//point\n\t\t1.000000\n\t\t2.000000\n\t\t//speceqposition\n\t\tSE_SENTRY_ROCKET\n"
         "\t\t//force\n\t\tVEXIL\n\t\t//team\n\t\t1\n",
         "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY2 to SEP_SENTRY_ROCKET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto action = ReadTied(c.type, c.record);
        ASSERT_TRUE(action);
        EXPECT_EQ(Written(*action), c.written);
        // Compares the complete list, so the conversion must be reported exactly once and tying
        // must add nothing.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // The messages pile up across rows; without this the second row would also see the first
        // one's text.
        messages.Clear();
    }
}

TEST_F(OrderZoneAndCampaignActions, TyingNames) {
    // Without their entity these cannot be tied; the name read is kept for the file.
    struct Case {
        const char* type;
        // An order fails as a whole when one name is missing: the attack on Depot and Ghost is not
        // tied although Depot exists. Its description still shows the source entity, so the
        // missing target cannot be seen there.
        std::string record;
        const char* description;
    } failing[] = {
        {"SetBehaviour", "\t\tGhost\n\t\tNORMAL\n", "SetBehaviour (Ghost)"},
        {"UseSpecEq", "\t\tGhost\n\t\tNone\n", "UseSpecEq (Ghost, None)"},
        {"SetDirectOrder", Direct("Ghost", "\t\tMOVE\n\t\t1\n\t\t2\n"), "SetDirectOrder (Ghost)"},
        {"SetDirectOrder", Direct("Scout 1", "\t\tATTACK\n\t\t2\n\t\tDepot\n\t\tGhost\n"),
         "SetDirectOrder (Scout 1)"},
        {"SetFallbackOrder", Fallback("Ghost", "\t\tFOLLOW\n\t\tScout 1\n\t\t5\n"),
         "SetFallbackOrder (Ghost)"},
        {"SetFallbackOrder", Fallback("Scout 1", "\t\tFOLLOW\n\t\tGhost\n\t\t5\n"),
         "SetFallbackOrder (Scout 1)"},
        // Names are exact.
        {"SetBehaviour", "\t\tscout 1\n\t\tNORMAL\n", "SetBehaviour (scout 1)"},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.record);
        auto action = Read(c.type, c.record);
        ASSERT_TRUE(action);
        // Tying reports failure through its return value alone; the empty message list checked
        // further down shows that the action itself stays silent.
        EXPECT_FALSE(action->TiePointers());
        EXPECT_EQ(action->GetDescription(), c.description);
        // A writer of its own is used in place of Written, because the test has to ask whether the
        // record was left out. An action with an untied name is still written, unlike one that has
        // no name at all, so saving a file does not lose the order.
        RecordWriter out;
        EXPECT_TRUE(action->SaveSelf(out));
        EXPECT_FALSE(out.IsLeftOut());
    }
    auto behaviour = Read("SetBehaviour", "\t\tGhost\n\t\tNORMAL\n");
    behaviour->TiePointers();
    // The name from the file comes out unchanged after the failed tie.
    EXPECT_EQ(Written(*behaviour), "\t\t//entity\n\t\tGhost\n\t\t//behaviour\n\t\tNORMAL\n");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});

    // A drop zone list reports each missing name and keeps the others.
    auto remove = Read("RemoveDropzone", "\t\t4\n\t\tDZ North\n\t\tNowhere\n\t\tdz south\n"
                                         "\t\tDZ South\n");
    // Unlike the actions above, a list counts as tied even when names are missing. Of the four
    // names two are dropped, "dz south" because its case differs, and the other two keep their
    // order.
    EXPECT_TRUE(remove->TiePointers());
    EXPECT_EQ(remove->GetDescription(), "RemoveDropzone (DZ North, DZ South, )");
    // One message for each missing name, in the order of the list. The line break inside the text
    // is part of the message.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "ActionRemoveDropzone::TiePointers(): Couldn't find dropzone named "
                  "'Nowhere',\nwill not reference this dropzone",
                  "ActionRemoveDropzone::TiePointers(): Couldn't find dropzone named "
                  "'dz south',\nwill not reference this dropzone"}));
    // The container pass below is compared with a complete list too, so the two drop zone messages
    // must be gone first.
    messages.Clear();

    // A script whose action cannot be tied is reported by the tie pass of the container.
    Script* script = Container().CreateScript("Orders");
    // One action that cannot be tied is enough for the warning. The award score beside it names no
    // entity and ties, and the script is still reported once, by its name.
    Keep(Read("SetFallbackOrder", Fallback("Ghost", "\t\tSTAND GROUND\n\t\t1\n\t\t2\n")), script);
    Keep(Read("Multi_AwardScore", "\t\t1\n\t\t2\n"), script);
    Container().TiePointers();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Warning! Failed to tie pointers in script named 'Orders'"});
}

TEST_F(OrderZoneAndCampaignActions, ValuesWithoutAnEntity) {
    struct Case {
        int type;
        // Sets what the type needs besides the entity. The orders get an order type, so that the
        // missing entity is what makes them fail; the other two rows need nothing more.
        std::function<void(ActionValues&)> set;
    } cases[] = {
        {ActionType::SetBehaviour, [](ActionValues&) {}},
        {ActionType::UseSpecEq, [](ActionValues&) {}},
        {ActionType::SetDirectOrder,
         [](ActionValues& v) { v.SetDirectOrderType(DirectOrderType::Move); }},
        {ActionType::SetFallbackOrder,
         [](ActionValues& v) { v.SetFallbackOrderType(FallbackOrderType::Patrol); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ActionValues values;
        values.SetEntity(nullptr);
        c.set(values);
        // The new action is kept all the same; with nothing to name it is not written.
        auto action = CreateActionFromValues(c.type, values);
        ASSERT_TRUE(action);
        // PutValues is called a second time because CreateActionFromValues returns the action and
        // not whether the values were accepted.
        EXPECT_FALSE(action->PutValues(values));
        RecordWriter out;
        // Leaving a record out is not a failure to save: SaveSelf still returns true, and the
        // writer carries the fact and the reason. A caller that checks the return value alone
        // would miss it.
        EXPECT_TRUE(action->SaveSelf(out));
        EXPECT_TRUE(out.IsLeftOut());
        // The reason is a pattern with a place for the action's description, so it is filled in
        // before the comparison.
        EXPECT_EQ(Record::FillIn(out.LeftOutReason().c_str(), action->GetDescription()),
                  action->GetDescription() + ": action left out because it refers to nothing");
    }
    // A FOLLOW order also needs its target.
    ActionValues follow;
    follow.SetEntity(Scout());
    follow.SetSecondEntity(nullptr);
    follow.SetFallbackOrderType(FallbackOrderType::Follow);
    // The source entity is set and the target is null, so the missing target alone makes PutValues
    // refuse. The same action then accepts the values once Depot is given, so a refused action can
    // still be completed by editing.
    auto action = CreateActionFromValues(ActionType::SetFallbackOrder, follow);
    EXPECT_FALSE(action->PutValues(follow));
    follow.SetSecondEntity(Depot());
    EXPECT_TRUE(action->PutValues(follow));
}

TEST_F(OrderZoneAndCampaignActions, ValuesOfListsPointsAndTexts) {
    // Only drop zones of the container enter a drop zone list.
    ActionValues values;
    values.SetNamedObjectKind(RegistryKind::DropZone);
    // Scout is an entity and is skipped even though the kind says drop zones. DZ North is given
    // twice and stays twice, as in a list read from a file.
    values.SetNamedObjects({North(), Scout(), North()});
    auto remove = CreateActionFromValues(ActionType::RemoveDropzone, values);
    EXPECT_EQ(remove->GetDescription(), "RemoveDropzone (DZ North, DZ North, )");
    // The objects stay the same and only the kind changes. A list of another kind does not leave
    // the old drop zones in place: the action ends up with an empty list.
    values.SetNamedObjectKind(RegistryKind::Entity);
    remove->PutValues(values);
    EXPECT_EQ(remove->GetDescription(), "RemoveDropzone ()");

    // Editing moves the one point of a zone and sets its range.
    auto zone = Read("Multi_FlagZone", "\t\tF\n\t\t1\n\t\t2\n\t\t3\n");
    ActionValues edit;
    // Fills `edit` from the action first, as an editor would, so that the changes below start from
    // the values read, here a range of 3.
    zone->GetValues(edit);
    EXPECT_EQ(edit.GetRange(), 3);
    // The point carries a height of 5, but the record has two numbers for a position, x and z, so
    // 64 and 128 are written and the height is not.
    edit.SetPosition(GroundPoint{64, 5, 128});
    edit.SetRange(50);
    edit.SetName("Flag B");
    zone->PutValues(edit);
    // PutValues must move the existing point; adding another would leave the zone with two.
    ASSERT_EQ(zone->GetPointList()->Count(), 1u);
    EXPECT_EQ(Written(*zone), "\t\t//name\n\t\tFlag B\n\t\t//point\n\t\t64.000000\n"
                              "\t\t128.000000\n\t\t//range\n\t\t50.000000\n");

    // An empty soundtrack is written as "<none>" and held so; the page sees it as empty.
    ActionValues music;
    auto track = CreateActionFromValues(ActionType::SoundTrack, music);
    EXPECT_EQ(track->GetDescription(), "SoundTrack ()");
    EXPECT_EQ(Written(*track), "\t\t//file name\n\t\t<none>\n");
    EXPECT_EQ(track->GetDescription(), "SoundTrack (<none>)");
    // A value other than the expected one is put in first; otherwise the empty result would not
    // prove that GetValues set it.
    music.SetSoundTrack("x");
    track->GetValues(music);
    EXPECT_EQ(music.GetSoundTrack(), "");

    // Other empty texts are written as "<none>" and read back empty.
    for (int type :
         {ActionType::SetCampaignFlag, ActionType::TutorialThing, ActionType::Multi_ScoreZone}) {
        // Default values leave the flag, the parameter string and the zone name empty.
        auto action = CreateActionFromValues(type, ActionValues());
        const std::string written = Written(*action);
        EXPECT_NE(written.find("\t\t<none>\n"), std::string::npos) << written;
        EXPECT_EQ(Read(action->TypeName(), written)->GetDescription(), action->TypeName() + " ()");
    }
}

TEST_F(OrderZoneAndCampaignActions, DeletingEntitiesAndDropZonesReleasesTheirActions) {
    // A script apart from the start script, so that the lists compared below hold these actions
    // alone and not the ones that create the entities and drop zones.
    Script* other = Container().CreateScript("Other");
    // The first four name Scout 1, two as their entity and two as the target of an order given to
    // Depot. The next two belong to Depot alone. The last three refer to neither an entity nor a
    // drop zone and must outlast all deletions.
    for (const auto& [type, record] : std::vector<std::pair<const char*, std::string>>{
             {"SetBehaviour", "\t\tScout 1\n\t\tNORMAL\n"},
             {"UseSpecEq", "\t\tScout 1\n\t\tSE_SPEED\n"},
             {"SetDirectOrder", Direct("Depot", "\t\tGUARD\n\t\t1\n\t\tScout 1\n")},
             {"SetFallbackOrder", Fallback("Depot", "\t\tFOLLOW\n\t\tScout 1\n\t\t5\n")},
             {"SetFallbackOrder", Fallback("Depot", "\t\tPATROL\n\t\t1\n\t\t1\n\t\t2\n")},
             {"SetDirectOrder", Direct("Depot", "\t\tMOVE\n\t\t1\n\t\t2\n")},
             {"RemoveDropzone", "\t\t3\n\t\tDZ North\n\t\tDZ South\n\t\tDZ North\n"},
             {"RemoveDropzone", "\t\t1\n\t\tNowhere\n"},
             {"Multi_FlagZone", "\t\tF\n\t\t1\n\t\t2\n\t\t3\n"},
             {"UseSpecEqPosition", "\t\t1\n\t\t2\n\t\tNone\n\t\tVEXIL\n\t\t1\n"},
             {"SetCampaignFlag", "\t\tC\n"},
         })
        Keep(Read(type, record), other);
    messages.Clear();
    // Turns the names into references before anything is deleted. It also empties the list that
    // names "Nowhere", since no such drop zone exists.
    Container().TiePointers();
    const std::vector<std::string> kept = {"SetFallbackOrder (Depot)",
                                           "SetDirectOrder (Depot)",
                                           "RemoveDropzone (DZ North, DZ South, DZ North, )",
                                           "Multi_FlagZone (F)",
                                           "UseSpecEqPosition (None, VEXIL, 1)",
                                           "SetCampaignFlag (C)"};

    // The entity goes with every action that names it, the order targets included; the
    // empty drop zone list goes with the first release of anything.
    EXPECT_TRUE(Container().DeleteAction(scoutAction));
    // Of the eleven actions five are gone: the four that name Scout 1 and the empty list. The
    // others keep their order, which the index used below relies on.
    EXPECT_EQ(Descriptions(*other), kept);

    EXPECT_TRUE(Container().DeleteAction(northAction));
    // Both mentions of DZ North are removed at once, while the action stays because DZ South is
    // still in its list.
    EXPECT_EQ(Descriptions(*other)[2], "RemoveDropzone (DZ South, )");
    // This takes the last drop zone out of the list, and the action goes with it. Deleting Depot
    // next removes its patrol and move orders.
    EXPECT_TRUE(Container().DeleteAction(southAction));
    EXPECT_TRUE(Container().DeleteAction(depotAction));
    EXPECT_EQ(Descriptions(*other),
              (std::vector<std::string>{"Multi_FlagZone (F)", "UseSpecEqPosition (None, VEXIL, 1)",
                                        "SetCampaignFlag (C)"}));
}

TEST_F(OrderZoneAndCampaignActions, PointsAndDrawing) {
    ObjectView view; // no bitmap: the labels are still given to the points
    struct Case {
        const char* type;
        std::string record;
        // The name the point is expected to carry after drawing. The zones build it from their
        // name, the special equipment from type, force and team, and the fallback order from its
        // entity.
        const char* label;
    } cases[] = {
        {"Multi_FlagZone", "\t\tNorth Flag\n\t\t1\n\t\t2\n\t\t3\n", "FlagZone North Flag"},
        {"Multi_ScoreZone", "\t\tHill\n\t\t1\n\t\t2\n\t\t3\n", "ScoreZone Hill"},
        {"UseSpecEqPosition", "\t\t1\n\t\t2\n\t\tSE_REPAIRSTATION\n\t\tVEXIL\n\t\t-1\n",
         "SE_REPAIRSTATION, VEXIL, team -1"},
        {"SetDirectOrder", Direct("Scout 1", "\t\tMOVE\n\t\t1\n\t\t2\n"), "POSITION"},
        {"SetFallbackOrder", Fallback("AFFECTED", "\t\tSCOUT\n\t\t1\n\t\t2\n\t\t3\n"),
         "WAYPOINT (AFFECTED)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto action = ReadTied(c.type, c.record);
        PointList* points = action->GetPointList();
        ASSERT_TRUE(points);
        // FirstPoint is used below, so the list must not be empty; each record here has exactly
        // one point.
        ASSERT_EQ(points->Count(), 1u);
        // Orders are drawn only while the view shows order points.
        view.showOrderPoints = false;
        // The hidden drawing has to come first. Once an order has been drawn visibly its point has
        // a label, and the check for an empty one would no longer say anything.
        action->Draw(false, view);
        const bool order = action->GetType() == ActionType::SetDirectOrder ||
                           action->GetType() == ActionType::SetFallbackOrder;
        // Hiding order points affects the two order types alone; zones and special equipment get
        // their label either way.
        EXPECT_EQ(points->FirstPoint()->GetName(), order ? "" : c.label);
        view.showOrderPoints = true;
        action->Draw(true, view);
        EXPECT_EQ(points->FirstPoint()->GetName(), c.label);
    }
    // Actions without a place on the map return null and not an empty list, so code that walks the
    // points of any action must test the pointer first.
    for (const char* type : {"SetBehaviour", "Multi_AwardScore", "RemoveDropzone"})
        EXPECT_EQ(
            CreateActionFromValues(Types::ActionTypeForName(type), ActionValues())->GetPointList(),
            nullptr);
}

} // namespace
} // namespace moxel::test
