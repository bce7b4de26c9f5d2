// Cut, Copy and Paste over the sample mission "dawnbreak" of the demo data: what each takes,
// the records' text, pasting into the same map and into a fresh one (names made unique,
// references tied by name or kept), text that is not records, and the enabling rules.

#include "datafiles/TextRecords.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/ClipboardCommands.h"
#include "editor/CommandTable.h"
#include "editor/DocumentCommands.h"
#include "editor/EditorTestSupport.h"
#include "editor/MapViewController.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionRecords.h"
#include "editor/RecordPaste.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

// A place in the view in whole pixels. PixelOf makes these, and the tests hand x and y to the
// controller's mouse methods.
struct QPointLike {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Fixture for the tests below. The base class supplies the state, the scripted ui and the window
// whose status texts are read; this class adds a map view controller, so that the pointer Copy and
// Paste go by is moved with mouse events instead of being written into the state.
class Clipboard : public test::EditorTest {
protected:
    // The display is made before the controller that works over it, and both are given the same
    // 640 by 480 size. The prop test passes that size to CentreOn again, so the three places have
    // to change together.
    Clipboard() {
        CreateDisplay(std::make_unique<HeadlessDisplay>(640, 480));
        controller = std::make_unique<MapViewController>(state, ui);
        controller->SetGeometry(640, 480, 0, 0);
    }
    // The state goes first, so that the document is let go while the controller and the display
    // still exist. The controller is reset by hand because members are destroyed after this body
    // has run, which would be after DestroyDisplay.
    ~Clipboard() override {
        ResetAppState();
        controller.reset();
        DestroyDisplay();
    }
    // Answers the file question with the sample mission's path. Clearing the ui afterwards drops
    // what was asked while opening, so a later check that ui.asked is empty speaks of the test's
    // own steps. The ASSERT leaves just this helper when it fails, not the calling test.
    void OpenDawnbreak() {
        ui.files = {test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map"};
        OpenMap(state, ui);
        ASSERT_TRUE(state.document);
        ui.Clear();
    }
    // The present map is marked saved first, so edits a test has made do not count as unsaved work
    // when NewMap replaces it. Every Script, Action or object pointer taken from the earlier
    // document is dead after this call.
    void OpenFreshMap() {
        ui.answers = {Answer::Yes};
        if (state.document)
            state.history.MarkSaved();
        NewMap(state, ui);
        ASSERT_TRUE(state.document);
        ui.Clear();
    }
    ScriptContainer& Scripts() { return *CurrentScriptContainer(); }
    MapDocument& Doc() { return *state.document; }
    // The name has to be one the open map holds, since a reference is returned. The name is
    // streamed into the failure message to tell which lookup went wrong.
    Script& ScriptNamed(const std::string& name) {
        Script* script = Scripts().FindScript(name);
        EXPECT_NE(script, nullptr) << name;
        return *script;
    }
    // The first action of the script whose description begins with `start`.
    Action* ActionOf(Script& script, const std::string& start) {
        // rfind with position 0 can match at the very beginning and nowhere else, so this is a
        // prefix test. With several matches the script's order decides, and a beginning such as
        // "SetFallbackOrder (Talon" is enough.
        for (const auto& action : script.Actions())
            if (action->GetDescription().rfind(start, 0) == 0)
                return action.get();
        ADD_FAILURE() << start;
        return nullptr;
    }
    // The action's text as the clipboard would carry it. Comparing two of these compares all that
    // the actions write, which suits actions that have no name to tell them apart. What leftOut
    // receives is not looked at here.
    static std::string RecordOf(Action& action) {
        std::string record, leftOut;
        EXPECT_TRUE(action.WriteRecord(record, leftOut));
        return record;
    }
    // The entity starts as null before the action fills in its values, so a null from GetEntity()
    // can be read as "refers to no entity". The fresh map test depends on that for its KillEntity.
    static ActionValues ValuesOf(const Action& action) {
        ActionValues values;
        values.SetEntity(nullptr);
        action.GetValues(values);
        return values;
    }
    // Selects the action in the tool panel's list, as the designer clicking it does.
    void WorkOnAction(Script& script, const Action* action) {
        // The script has to be current before the selection is made, because the index counts
        // within that script's actions. The work area is set last, so it holds whatever the two
        // calls before it do.
        Doc().SetCurrentScript(&script);
        Doc().toolPanel->SelectAction(script.IndexOfAction(action));
        state.workArea = WorkArea::Actions;
    }
    // With Scripts as the work area, Copy and Cut take the current script as a whole, whichever
    // action is selected in it.
    void WorkOnScript(Script& script) {
        Doc().SetCurrentScript(&script);
        state.workArea = WorkArea::Scripts;
    }
    // The view pixel of world (x, z).
    QPointLike PixelOf(float x, float z) const {
        // Goes from world to map to view using the zoom and position of the moment, so a pixel
        // must be worked out again after state.mapView changes. Rounding to whole pixels moves the
        // point by up to half a pixel, which is why tests read PastePoint instead of computing the
        // target.
        const FloatPoint p = MapToView(state.mapView, WorldToMap(x, z));
        return {std::int32_t(std::lround(p.x)), std::int32_t(std::lround(p.y))};
    }
    // The pointer moves over the map view to the map point of world (x, z), after a click in
    // the view (the designer works on the map).
    void PointAt(float x, float z) {
        // The right button makes the map the work area without picking what lies under it. The
        // prop test shows the difference: after pointing at a prop and then away there is nothing
        // to copy, until a left click has picked the prop.
        const QPointLike p = PixelOf(x, z);
        controller->RightButtonDown(p.x, p.y);
        controller->MouseMove(p.x, p.y, false);
    }
    // Counts taken before and after a paste show what it registered. The count also enters the
    // names of copies: with 12 objects of a kind registered, the next copy is numbered 13.
    std::size_t Registered(int kind) { return Scripts().Registry(kind).size(); }

    std::unique_ptr<MapViewController> controller;
};

// All the cases run one after another over the same open map and are compared with counts taken
// once at the start. A case that left something behind would therefore make the ones after it fail
// too.
TEST_F(Clipboard, TextThatIsNotRecordsPastesNothingAndSaysWhy) {
    OpenDawnbreak();
    const std::size_t entities = Registered(RegistryKind::Entity);
    const std::size_t triggers = Registered(RegistryKind::Trigger);
    const std::size_t scripts = Scripts().Scripts().size();
    const std::size_t actions = Doc().currentScript->ActionCount();
    const std::size_t props = Doc().props->Count();
    // A complete AddEntity record for an entity called Stray. The two cases that use it put the
    // fault behind it, so reading fails after an entity has already been made, and the entity
    // count below shows whether it was taken back.
    const std::string entity = "\tAddEntity\n\t\tSQUAD\n\t\t1\n\t\tENTITY\n\t\tStray\n"
                               "\t\tBEL_LANCER_MBT\n\t\t0\n\t\t<no weapon>\n\t\t1\n\t\t2\n\t\t3\n"
                               "\t\t0\n";
    // An optional keeps "no text at all" apart from an empty text, which gets another reason. The
    // last case is one character over the limit and consists of line breaks, so its reason shows
    // that the length is judged before the contents: blank text within the limit would be said to
    // hold no props, actions or scripts.
    struct Case {
        std::optional<std::string> text;
        std::string why;
    } cases[] = {
        {std::nullopt, "the clipboard holds no text"},
        {"", "it holds no props, actions or scripts"},
        {"// only a comment\n\n", "it holds no props, actions or scripts"},
        {"Hello, world", "Invalid actiontype encountered: 'Hello, world'"},
        {"\tAddEntity\n\t\tSQUAD\n\t\t1\n\t\tNobody\n\t\tNO_SUCH_TYPE\n",
         "Warning! Entity Object found of unregistered type: NO_SUCH_TYPE"},
        {"\tPROP\n\t\t//type (mdl file)\n\t\tNO_SUCH_PROP\n",
         "Warning! Prop Object found of unregistered type: NO_SUCH_PROP"},
        {"\tEnableDropship\n\t\t0\n\t\ttrue\n",
         "ActionEnableDropship::Create(): Invalid state value read: true Valid values are "
         "ENABLE, DISABLE. Setting ENABLE."},
        {"TEXTS\n\t\t70000\n", "the number of message box texts is out of range"},
        {"TEXTS\n\t\t2\n\t\tOne\n", "the message box texts end too early"},
        {"\tFailMission\n\t\t1\nTEXTS\n\t\t0\n\t\t0\n\t\t0\n",
         "the texts do not come before the records"},
        {"SCRIPT\n", "a script has no name"},
        // A good record does not carry a bad one after it: the entity read first goes again.
        {entity + "\tENDSCRIPT\n", "Invalid actiontype encountered: 'ENDSCRIPT'"},
        {entity + "SCRIPT\nAMBUSH\n\tKillEntity\n\t\tStray\nSCRIPT\nX\n",
         "Invalid actiontype encountered: 'SCRIPT'"},
        {std::string(kMaxRecordsText + 1, '\n'), "the text is too long"},
    };
    // The flag is set for every case, even the one without text, so a refusal comes from what the
    // clipboard delivers when it is read and not from the flag.
    state.clipboardHasText = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ui.clipboard = c.text;
        // Emptied for each case, so that the size check below proves exactly one status text per
        // refused paste.
        window.statusTexts.clear();
        EXPECT_FALSE(PasteFromClipboard(state, ui));
        ASSERT_EQ(window.statusTexts.size(), 1u);
        EXPECT_EQ(window.statusTexts[0],
                  "Nothing pasted: the clipboard holds no mission records (" + c.why + ")");
        // These five counts cover what a paste could add: registered entities and triggers,
        // scripts, actions of the current script, and props.
        EXPECT_EQ(Registered(RegistryKind::Entity), entities);
        EXPECT_EQ(Registered(RegistryKind::Trigger), triggers);
        EXPECT_EQ(Scripts().Scripts().size(), scripts);
        EXPECT_EQ(Doc().currentScript->ActionCount(), actions);
        EXPECT_EQ(Doc().props->Count(), props);
    }
    // A refusal is told in the status bar and opens no dialog. The streamed text is evaluated just
    // when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(ui.asked.empty()) << ui.asked.front().text;
    EXPECT_FALSE(state.Modified());
    // The version of the text last read is kept outside the document, so undoing the paste in the
    // map is not enough: this value has to be the editor's own again as well.
    EXPECT_EQ(LoadedFileVersion, EditorVersion);
}

TEST_F(Clipboard, AnEntityGoesToThePointerUnderANewName) {
    OpenDawnbreak();
    // In this mode the entity under the pointer is what Copy takes. The table in the last test
    // shows the same pointer giving nothing in texture or prop mode.
    state.editMode = EditMode::ObjectEdit;
    Script& start = ScriptNamed(kStartScriptName);
    EntityObject* talon = Scripts().FindEntity("Talon Patrol");
    ASSERT_NE(talon, nullptr);
    // What is copied is the action that makes the entity, not the entity itself. Its record is
    // taken before the copy, to be compared with the clipboard character by character.
    Action* owner = start.OwnerOfObject(talon);
    const std::string record = RecordOf(*owner);

    PointAt(3500, 3800);
    EXPECT_EQ(CurrentCopySource(state).action, owner);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    ASSERT_TRUE(ui.clipboard);
    // The clipboard text opens with two comment lines, the second holding the editor's version,
    // then a blank line and the unchanged record. This record needs no TEXTS block, so none comes
    // between.
    EXPECT_EQ(*ui.clipboard,
              std::string("//Corvane Mission Records\n//") + EditorVersion + "\n\n" + record);
    EXPECT_EQ(window.statusTexts.back(), "Copied AddEntity (Talon Patrol)");
    EXPECT_FALSE(state.Modified()) << "a copy changes nothing";

    // The copy is registered when it is read, so the numbering counts it too.
    const std::string expectedName =
        talon->GetEntityType()->name + " " + std::to_string(Registered(RegistryKind::Entity) + 1);
    PointAt(2000, 1000);
    // Read after the pointer has moved and before the paste. Because of pixel rounding it need not
    // be exactly 2000 / 6400 = 0.3125 across.
    const MapPoint pointer = PastePoint(state);
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_EQ(window.statusTexts.back(), "Pasted 1 action into START");
    // The pasted action is expected at the end of the script. The cast below rests on the record
    // having been an AddEntity, whose pickable object is an entity.
    Action* pasted = start.Actions().back().get();
    auto* copy = static_cast<EntityObject*>(pasted->PickableObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), expectedName);
    EXPECT_EQ(copy->GetEntityType(), talon->GetEntityType());
    EXPECT_FLOAT_EQ(copy->GetMapPosition().u, pointer.u);
    EXPECT_FLOAT_EQ(copy->GetMapPosition().v, pointer.v);
    // The original has not moved: map coordinates are world metres over 6400, so 3500 is 0.546875.
    // The lookup by the old name must also still give the original, not the copy.
    EXPECT_FLOAT_EQ(talon->GetMapPosition().u, 3500.0f / 6400);
    EXPECT_EQ(Scripts().FindEntity("Talon Patrol"), talon);
    EXPECT_TRUE(state.Modified());
    // The orders on the original are not the copy's.
    EXPECT_EQ(ValuesOf(*ActionOf(start, "SetFallbackOrder (Talon")).GetEntity(), talon);
}

TEST_F(Clipboard, AScriptPastedIntoItsOwnMapRefersToItsOwnCopies) {
    OpenDawnbreak();
    Script& original = ScriptNamed("REINFORCEMENTS");
    // The script makes Kestrel Wing itself but merely names LZ Dawn. After the paste the first
    // reference must lead to the copy, the second to the one drop zone both scripts share.
    EntityObject* kestrel = Scripts().FindEntity("Kestrel Wing");
    DropZoneObject* zone = Scripts().FindDropZone("LZ Dawn");
    ASSERT_NE(kestrel, nullptr);
    ASSERT_NE(zone, nullptr);
    WorkOnScript(original);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    EXPECT_EQ(window.statusTexts.back(), "Copied script REINFORCEMENTS");
    // Counted before the paste, since the new script's name is numbered from it: with 9 scripts in
    // the map the copy becomes "REINFORCEMENTS 10".
    const std::size_t scripts = Scripts().Scripts().size();

    ASSERT_TRUE(PasteFromClipboard(state, ui));
    ASSERT_EQ(Scripts().Scripts().size(), scripts + 1);
    Script& copy = *Scripts().Scripts().back();
    EXPECT_EQ(copy.GetName(), "REINFORCEMENTS " + std::to_string(scripts + 1));
    EXPECT_EQ(window.statusTexts.back(), "Pasted script " + copy.GetName());
    EXPECT_EQ(Doc().currentScript, &copy);
    // An ASSERT, because the checks below index into the copy. They rely on the actions keeping
    // their order: 0 makes the squad, 1 enables it, 2 names the drop zone.
    ASSERT_EQ(copy.ActionCount(), original.ActionCount());
    // The copied squad has a name of its own, and the copied EnableEntity enables it.
    auto* squad = static_cast<EntityObject*>(copy.ActionAt(0)->PickableObject());
    EXPECT_NE(squad->GetName(), "Kestrel Wing");
    EXPECT_EQ(squad->GetName().rfind(kestrel->GetEntityType()->name + " ", 0), 0u);
    // Both directions matter: the copied action must not reach back to the original squad, and the
    // original action must not be drawn over to the new one.
    EXPECT_EQ(ValuesOf(*copy.ActionAt(1)).GetEntity(), squad);
    EXPECT_EQ(ValuesOf(*original.ActionAt(1)).GetEntity(), kestrel);
    EXPECT_EQ(Scripts().FindEntity("Kestrel Wing"), kestrel);
    // What the script does not make is the map's: the drop zone by its name.
    EXPECT_EQ(ValuesOf(*copy.ActionAt(2)).GetNamedObjects(), std::vector<RegistryItem*>{zone});
    // The pasted script keeps its objects where they were.
    EXPECT_FLOAT_EQ(squad->GetMapPosition().u, kestrel->GetMapPosition().u);
    EXPECT_TRUE(ui.asked.empty()) << ui.asked.front().text;
}

TEST_F(Clipboard, TriggersAndObjectivesAreTiedByNameInTheSameMap) {
    OpenDawnbreak();
    Script& start = ScriptNamed(kStartScriptName);
    // A trigger of the same name would be ambiguous to everything that names it.
    Action* ford = ActionOf(start, "CreateTrigger (Ford Crossed)");
    WorkOnAction(start, ford);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    // Taken before the paste for the same reason as with scripts: the copy's number is the count
    // of triggers so far plus one. The copy is then looked for directly behind the action that was
    // selected.
    const std::size_t triggers = Registered(RegistryKind::Trigger);
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    Action* copy = start.ActionAt(start.IndexOfAction(ford) + 1);
    EXPECT_EQ(ValuesOf(*copy).GetName(), "Ford Crossed " + std::to_string(triggers + 1));
    EXPECT_EQ(ValuesOf(*ford).GetName(), "Ford Crossed");
    // The IsTriggered trigger still names the original.
    const ActionValues ridge = ValuesOf(*ActionOf(start, "CreateTrigger (Ridge Secured)"));
    // The size is asserted before the first element is used. Comparing the name is enough to tell
    // the two triggers apart, because the copy carries a number.
    ASSERT_EQ(ridge.GetNamedObjects().size(), 2u);
    EXPECT_EQ(ridge.GetNamedObjects()[0]->GetName(), "Ford Crossed");

    // Objectives go by their names, which are the player's texts: the pasted
    // CompleteObjective completes the map's objective.
    Script& ridgeTaken = ScriptNamed("RIDGE_TAKEN");
    Action* complete = ActionOf(ridgeTaken, "CompleteObjective");
    WorkOnAction(ridgeTaken, complete);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    // The TEXTS block states a count before each of its lists: here 0 message box texts, then 1
    // objective name and the name itself. Pasting needs it to find the objective the record refers
    // to.
    EXPECT_NE(ui.clipboard->find("TEXTS\n\t\t//message box texts\n\t\t0\n\t\t//objective names\n"
                                 "\t\t1\n\t\tCross the river\n"),
              std::string::npos)
        << *ui.clipboard;
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    // These are lists of pointers, so equality means the very same objective object and not a
    // second one with an equal name.
    EXPECT_EQ(ValuesOf(*ridgeTaken.ActionAt(1)).GetNamedObjects(),
              ValuesOf(*complete).GetNamedObjects());
    EXPECT_TRUE(ui.asked.empty()) << ui.asked.front().text;
}

TEST_F(Clipboard, InAFreshMapTextsGoAlongAndMissingReferencesKeepTheirNames) {
    OpenDawnbreak();
    // The selection is filled by hand because Copy takes one script at a time, while the record
    // text can carry several.
    RecordSelection selection;
    selection.scripts = {&ScriptNamed("VETERAN"), &ScriptNamed("AMBUSH_NORTH"),
                         &ScriptNamed("RIDGE_TAKEN")};
    std::vector<std::string> leftOut;
    // The text is written while dawnbreak is still open, since the selection points into that map.
    // The message text is kept as a string of its own for the same reason, and must not be empty
    // or the comparison after the paste would prove nothing.
    const std::string text = WriteRecords(selection, leftOut);
    EXPECT_TRUE(leftOut.empty());
    const std::string veteranText = ValuesOf(*ScriptNamed("VETERAN").ActionAt(0)).GetText();
    ASSERT_FALSE(veteranText.empty());

    OpenFreshMap();
    // Set after OpenFreshMap, which clears the ui.
    ui.clipboard = text;
    state.clipboardHasText = true;
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_EQ(window.statusTexts.back(), "Pasted 3 scripts");
    Script& veteran = ScriptNamed("VETERAN");
    EXPECT_EQ(ValuesOf(*veteran.ActionAt(0)).GetText(), veteranText);
    // "Sapper Cell" is not in this map: the KillEntity keeps the name for when it is.
    Action* kill = ScriptNamed("AMBUSH_NORTH").ActionAt(0);
    // The reference is unresolved, yet the record still writes the name, so copying or saving the
    // action again does not lose the target.
    EXPECT_EQ(ValuesOf(*kill).GetEntity(), nullptr);
    EXPECT_EQ(RecordOf(*kill), "\tKillEntity\n\t\t//entity\n\t\tSapper Cell\n");
    // A list keeps only what it finds, as a mission loaded without it would: the objective
    // is not here, and the reader says so.
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              (std::vector<std::string>{
                  "ActionCompleteObjective::TiePointers(): Couldn't find trigger named 'Cross "
                  "the river',\nwill not reference this trigger",
                  "ActionRemovePointObjective::TiePointers(): Couldn't find objective named "
                  "'Cross the river',\nwill not reference this objective"}));
    // The RunScript names a script this map lacks; its name stays.
    EXPECT_EQ(RecordOf(*ScriptNamed("RIDGE_TAKEN").ActionAt(3)),
              "\tRunScript\n\t\t//target script\n\t\tREINFORCEMENTS\n\n");
}

TEST_F(Clipboard, PropsGoToThePointerKeepingTheirPlacesToOneAnother) {
    OpenDawnbreak();
    state.editMode = EditMode::PropEdit;
    // This refers to the container's own list and grows with each paste. The two prop pointers
    // stay valid meanwhile, since the list owns the props through pointers and growing it does not
    // move them.
    const auto& props = Doc().props->Props();
    const PropObject* first = props[0].get();
    const PropObject* second = props[1].get();
    const GroundPoint at = first->GetWorldPosition();
    // Close enough that a pixel is well inside the prop.
    state.mapView.zoom = 16;
    CentreOn(state.mapView, first->GetMapPosition(), 640, 480);
    PointAt(at.x, at.z);
    EXPECT_EQ(CurrentCopySource(state).prop, first);
    // Away from every prop, the one picked last.
    PointAt(10, 10);
    EXPECT_TRUE(CurrentCopySource(state).Empty());
    // Worked out again because the view was zoomed and centred on the prop. Press and release at
    // the same pixel make a click that picks, not a drag.
    const QPointLike p = PixelOf(at.x, at.z);
    controller->LeftButtonDown(p.x, p.y);
    controller->LeftButtonUp(p.x, p.y);
    PointAt(10, 10);
    EXPECT_EQ(CurrentCopySource(state).prop, first);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    EXPECT_NE(ui.clipboard->find(PropContainer::PropRecord(*first)), std::string::npos);

    // Two props come together: their middle lands on the pointer, their distance stays.
    RecordSelection selection;
    selection.props = {first, second};
    std::vector<std::string> leftOut;
    ui.clipboard = WriteRecords(selection, leftOut);
    PointAt(2000, 2000);
    const MapPoint pointer = PastePoint(state);
    const std::size_t count = props.size();
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_EQ(window.statusTexts.back(), "Pasted 2 props");
    ASSERT_EQ(props.size(), count + 2);
    // The pasted props stand at the end in the order they were selected, so the two new indexes
    // are count and count + 1.
    const MapPoint a = props[count]->GetMapPosition(), b = props[count + 1]->GetMapPosition();
    EXPECT_NEAR(b.u - a.u, second->GetMapPosition().u - first->GetMapPosition().u, 1e-6);
    EXPECT_NEAR(b.v - a.v, second->GetMapPosition().v - first->GetMapPosition().v, 1e-6);
    // For instance, props at 0.30 and 0.40 pasted at 0.50 land at 0.45 and 0.55: the gap of 0.10
    // stays and their mean is the pointer.
    EXPECT_NEAR((a.u + b.u) / 2, pointer.u, 1e-6);
    EXPECT_NEAR((a.v + b.v) / 2, pointer.v, 1e-6);
    EXPECT_EQ(props[count]->GetPropType(), first->GetPropType());

    // Near the map's edge the group is held on the map.
    PointAt(6399, 1);
    // The pointer is at 6399 / 6400, about 0.9998 across, so a pair centred there could reach past
    // 1. The upper bound is exclusive: 1 itself is no longer on the map. The loop starts at count
    // + 2 to look at this second paste alone.
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    for (std::size_t i = count + 2; i < props.size(); ++i) {
        EXPECT_LT(props[i]->GetMapPosition().u, 1.0f);
        EXPECT_GE(props[i]->GetMapPosition().v, 0.0f);
    }
}

TEST_F(Clipboard, ActionsGoAfterTheSelectedActionOneAfterAnother) {
    OpenDawnbreak();
    Script& start = ScriptNamed(kStartScriptName);
    Action* control = ActionOf(start, "PlayerControl");
    Action* soundTrack = start.ActionAt(0);
    WorkOnAction(start, soundTrack);
    ASSERT_TRUE(CopyToClipboard(state, ui));
    WorkOnAction(start, control);
    const int at = start.IndexOfAction(control);
    // The first paste goes to at + 1 and becomes the selected action, so the second goes behind it
    // to at + 2. If the selection stayed on the old action, repeated pastes would come out in
    // reverse order.
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_EQ(RecordOf(*start.ActionAt(at + 1)), RecordOf(*soundTrack));
    EXPECT_EQ(RecordOf(*start.ActionAt(at + 2)), RecordOf(*soundTrack));
    EXPECT_EQ(Doc().toolPanel->SelectedAction(), at + 2);
    // The line that used to follow the selected action has moved down by two, so nothing was
    // overwritten.
    EXPECT_EQ(Doc().toolPanel->ActionLines()[std::size_t(at + 3)],
              "SetDirectOrder (Lancer Platoon)");
}

TEST_F(Clipboard, CutTakesWhatItCopiesAwayAndNeverTheStartScript) {
    OpenDawnbreak();
    Script& start = ScriptNamed(kStartScriptName);
    WorkOnScript(start);
    EXPECT_TRUE(CanCopy(state));
    EXPECT_FALSE(CanCut(state));
    // The command refuses by itself as well, and does not lean on its caller having asked CanCut.
    EXPECT_FALSE(CutToClipboard(state, ui));

    // An entity cut from the map goes with what depends on it, as when it is deleted.
    state.editMode = EditMode::ObjectEdit;
    EntityObject* relay = Scripts().FindEntity("Relay Tower");
    const GroundPoint at = relay->GetWorldPosition();
    PointAt(at.x, at.z);
    ASSERT_TRUE(CanCut(state));
    // The cut removes three actions: the AddEntity and the two triggers that depend on the tower.
    // The relay pointer is dead after it, so the checks that follow look the tower up by name.
    const std::size_t actions = start.ActionCount();
    ASSERT_TRUE(CutToClipboard(state, ui));
    EXPECT_EQ(window.statusTexts.back(), "Cut AddEntity (Relay Tower)");
    EXPECT_EQ(Scripts().FindEntity("Relay Tower"), nullptr);
    EXPECT_EQ(start.ActionCount(), actions - 3) << "its two triggers went with it";
    EXPECT_TRUE(state.Modified());
    EXPECT_NE(ui.clipboard->find("\t\tRelay Tower\n"), std::string::npos);
    // Pasted back, it is the Relay Tower again (the name is free), at the pointer.
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_NE(Scripts().FindEntity("Relay Tower"), nullptr);

    // A script.
    Script& defeat = ScriptNamed("DEFEAT");
    WorkOnScript(defeat);
    ASSERT_TRUE(CutToClipboard(state, ui));
    EXPECT_EQ(Scripts().FindScript("DEFEAT"), nullptr);
    // The script that was being worked on no longer exists, so the start script takes its place.
    // That one cannot be cut, so there is one to fall back to.
    EXPECT_EQ(Doc().currentScript, &start);
    ASSERT_TRUE(PasteFromClipboard(state, ui));
    EXPECT_EQ(Doc().currentScript->GetName(), "DEFEAT");

    // A prop.
    state.editMode = EditMode::PropEdit;
    const PropObject* prop = Doc().props->Props().back().get();
    const GroundPoint p = prop->GetWorldPosition();
    PointAt(p.x, p.z);
    // After the cut, prop is just an address with which to ask the document whether it still holds
    // the object; it must not be read through.
    const std::size_t props = Doc().props->Count();
    ASSERT_TRUE(CutToClipboard(state, ui));
    EXPECT_EQ(Doc().props->Count(), props - 1);
    EXPECT_FALSE(Doc().HoldsObject(prop));
    EXPECT_TRUE(CurrentCopySource(state).Empty()) << "the prop picked last is gone";
}

// What Copy, Cut and Paste are enabled for follows where the designer works.
TEST_F(Clipboard, TheCommandsAreEnabledOnlyWhereThereIsSomethingToTake) {
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::EditPaste));
    state.clipboardHasText = true;
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::EditPaste)) << "no map";
    OpenDawnbreak();
    Script& start = ScriptNamed(kStartScriptName);
    EntityObject* talon = Scripts().FindEntity("Talon Patrol");
    const GroundPoint at = talon->GetWorldPosition();
    // Each row sets where the designer works and what the pointer or the selection offers. In the
    // fourth row the pointer is over an entity while props are edited, which gives nothing to
    // copy: the object has to be of the mode's own kind.
    struct Case {
        EditMode mode;
        WorkArea area;
        bool overObject;
        bool selected;
        bool copy;
    } cases[] = {
        {EditMode::ObjectEdit, WorkArea::Map, true, false, true},
        {EditMode::ObjectEdit, WorkArea::Map, false, false, false},
        {EditMode::TextureEdit, WorkArea::Map, true, false, false},
        {EditMode::PropEdit, WorkArea::Map, true, false, false},
        {EditMode::TextureEdit, WorkArea::Actions, false, true, true},
        {EditMode::TextureEdit, WorkArea::Actions, false, false, false},
        {EditMode::Measure, WorkArea::Scripts, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode) * 10 + int(c.area));
        state.editMode = c.mode;
        if (c.overObject)
            PointAt(at.x, at.z);
        else
            PointAt(10, 6390);
        Doc().toolPanel->SelectAction(c.selected ? 3 : -1);
        // Set after PointAt, whose click makes the map the work area and would undo the row's
        // setting.
        state.workArea = c.area;
        EXPECT_EQ(IsCommandEnabled(state, CommandId::EditCopy), c.copy);
        // Cut follows Copy except in the Scripts row, where the current script is START, which can
        // be copied but not cut. Paste asks for a map and clipboard text alone, so it is enabled
        // in every row.
        EXPECT_EQ(IsCommandEnabled(state, CommandId::EditCut),
                  c.copy && c.area != WorkArea::Scripts);
        EXPECT_TRUE(IsCommandEnabled(state, CommandId::EditPaste));
    }
    (void)start;
}

} // namespace
} // namespace moxel
