// The tool panel's control events over a new map of the demo data: the edit mode each tree
// click and texture button sets, the redraws, the brush field, and the scripts and actions
// lists with their New Script and New Action dialogs answered through the user interface.

#include "editor/ToolPanelController.h"

#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <functional>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

// Each test gets a fresh fixture whose panel works on the state and scripted user interface of the
// base, with a new map already open. A test puts the answers to coming dialogs into `ui`, calls
// the panel as a control event would, then reads the outcome from the tool panel model, the
// current script, the modified mark and the count of redraws.
class ToolPanelControllerTest : public test::EditorTest {
protected:
    ToolPanelControllerTest() : panel(state, ui) {
        // The remembered type belongs to the class and outlives a fixture, so without this the
        // types offered to a New Action dialog would depend on which tests ran before.
        NewActionDialogModel::ResetRememberedType();
        EXPECT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
        EXPECT_TRUE(state.document);
        // Forgets what opening the map recorded, so that tests comparing the whole list of
        // questions see only their own.
        ui.Clear();
    }
    // Needs an open document, like the accessors after it; the test without a map therefore stays
    // away from them all.
    ToolPanelModel& Model() { return *state.document->toolPanel; }
    const ObjectTree& Tree() { return Model().Tree(); }
    ScriptContainer& Scripts() { return *CurrentScriptContainer(); }
    Script* Current() { return state.document->currentScript; }
    // Starts the counting anew: a later check of the modified mark or the redraws speaks only of
    // what was done since this call.
    void Unmodified() {
        state.history.MarkSaved();
        view.redraws = 0;
    }

    ToolPanelController panel;
};

TEST_F(ToolPanelControllerTest, TreeClicksSetTheModeOfTheirItemAndRedraw) {
    const ObjectTreeNode* category = Tree().Category(0, 1);
    // The table takes the first child, which an empty category would not have.
    ASSERT_FALSE(category->children.empty());
    const struct {
        const ObjectTreeNode* item;
        EditMode mode; // from Measure
    } cases[] = {
        {nullptr, EditMode::Measure},
        {Tree().FactionRoot(1), EditMode::ObjectEdit},
        {category, EditMode::Measure},
        {category->children.front().get(), EditMode::ObjectEdit},
        {Tree().PropRoot(), EditMode::PropEdit},
        {Tree().PropRoot()->children.front().get(), EditMode::PropEdit},
        {Tree().SpecialRoot(), EditMode::ObjectEdit},
        {Tree().DropZone(), EditMode::ObjectEdit},
    };
    for (const auto& c : cases) {
        // Every row starts from Measure, so a row that expects Measure shows a click that left the
        // mode alone, as for no item and for the category itself.
        state.editMode = EditMode::Measure;
        view.redraws = 0;
        panel.TreeItemClicked(c.item);
        EXPECT_EQ(state.editMode, c.mode) << (c.item ? c.item->text : "none");
        // The redraw comes even where the mode stays as it was.
        EXPECT_EQ(view.redraws, 1);
    }
    // A keyboard move chooses what Insert places, and no mode.
    state.editMode = EditMode::Measure;
    panel.TreeSelectionMoved(Tree().DropZone());
    EXPECT_EQ(Model().SelectedTreeItem(), Tree().DropZone());
    EXPECT_EQ(state.editMode, EditMode::Measure);
}

TEST_F(ToolPanelControllerTest, OnlyAvailableTexturesSwitchToTextureEdit) {
    // Availability is found while the previews are drawn; the demo families have fewer than
    // nine textures.
    Model().DrawTexturePreviews({});
    ASSERT_TRUE(Model().TextureAvailable(2));
    // Textures count from 0, so 8 is the ninth, one more than the demo families can fill.
    ASSERT_FALSE(Model().TextureAvailable(8));
    state.editMode = EditMode::ObjectEdit;
    view.redraws = 0;
    // A press on an unavailable texture leaves mode, selection and view as they were.
    panel.TexturePressed(8);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(Model().SelectedTexture(), 0);
    EXPECT_EQ(view.redraws, 0);
    panel.TexturePressed(2);
    EXPECT_EQ(state.editMode, EditMode::TextureEdit);
    EXPECT_EQ(Model().SelectedTexture(), 2);
    EXPECT_EQ(view.redraws, 1);
}

TEST_F(ToolPanelControllerTest, FamilyChoiceMarksTheMapAndBrushKeepsItsRange) {
    ASSERT_GE(Model().Families().size(), 2u);
    Unmodified();
    panel.FamilyChosen(1);
    EXPECT_EQ(Model().SelectedFamily(), 1);
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(view.redraws, 1);
    // With no family selected the user gets a message. It is the only one recorded, so the valid
    // choice before it gave none.
    panel.FamilyChosen(-1);
    EXPECT_EQ(ui.TextsOf(Kind::Message), std::vector<std::string>{kFamilyListNoSelection});

    // Each call returns the brush size now in use, held between 2 and 64: "1" gives 2 and "100"
    // gives 64. Shrinking goes on from there to 63, "7x" counts as its leading 7, and growing
    // makes that 8.
    EXPECT_EQ(panel.BrushTextChanged("1"), 2);
    EXPECT_EQ(panel.BrushTextChanged("100"), 64);
    EXPECT_EQ(panel.ShrinkBrush(), 63);
    EXPECT_EQ(panel.BrushTextChanged("7x"), 7);
    EXPECT_EQ(panel.GrowBrush(), 8);
}

TEST_F(ToolPanelControllerTest, NewScriptNamedRefusedAndCancelled) {
    // One answer for each New Script dialog, in order: a free name, the same name again, and a
    // cancel.
    ui.newScriptNames = {std::string("Ambush"), std::string("Ambush"), std::nullopt};
    Unmodified();
    panel.NewScript();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetName(), "Ambush");
    EXPECT_EQ(Model().ScriptNames(), (std::vector<std::string>{kStartScriptName, "Ambush"}));
    EXPECT_EQ(Model().SelectedScript(), 1);
    EXPECT_TRUE(state.Modified());

    Unmodified();
    panel.NewScript(); // the name is taken: nothing changes
    EXPECT_EQ(Current()->GetName(), "Ambush");
    EXPECT_EQ(Scripts().Scripts().size(), 2u);
    EXPECT_FALSE(state.Modified());

    panel.NewScript(); // cancelled: the first script of the list becomes current
    EXPECT_EQ(Current()->GetName(), kStartScriptName);
    EXPECT_EQ(Model().SelectedScript(), 0);
    // Counted since the second call, so the refused name and the cancel make two redraws together,
    // though neither adds a script.
    EXPECT_EQ(view.redraws, 2);
    // Just the three dialogs were shown: the refused name brings up no message of its own.
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>(3, Kind::NewScript));
}

TEST_F(ToolPanelControllerTest, DeletingAScriptMakesStartCurrent) {
    ui.newScriptNames = {std::string("Ambush")};
    panel.NewScript();
    ASSERT_EQ(Current()->GetName(), "Ambush");
    Unmodified();
    // Neither no selection nor the first script deletes anything, yet the final count of three
    // redraws takes in these two calls as well as the real deletion.
    panel.DeleteScript(-1);
    panel.DeleteScript(0); // START stays
    EXPECT_EQ(Scripts().Scripts().size(), 2u);
    EXPECT_FALSE(state.Modified());
    panel.DeleteScript(1);
    EXPECT_EQ(Scripts().Scripts().size(), 1u);
    EXPECT_EQ(Current()->GetName(), kStartScriptName);
    EXPECT_EQ(Model().ScriptNames(), std::vector<std::string>{kStartScriptName});
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(view.redraws, 3);
}

TEST_F(ToolPanelControllerTest, NewActionAddsOnlyWhatTheDialogAccepted) {
    std::vector<std::int32_t> offered;
    bool accept = false;
    // Writes a type and a value even when it refuses, so the first call proves that a cancelled
    // dialog's values are dropped. The offered type is noted before it is overwritten.
    ui.newActionDialog = [&](std::int32_t& type, ActionValues& values) {
        offered.push_back(type);
        type = ActionType::MessageBox;
        values.SetNumber(5);
        return accept;
    };
    Unmodified();
    panel.NewAction();
    EXPECT_EQ(Current()->ActionCount(), 0u);
    EXPECT_FALSE(state.Modified());
    // The dialog holds this flag by reference, so its next answer is an acceptance.
    accept = true;
    panel.NewAction();
    ASSERT_EQ(Current()->ActionCount(), 1u);
    EXPECT_EQ(Current()->Actions().front()->GetType(), ActionType::MessageBox);
    EXPECT_EQ(Model().ActionLines().size(), 1u);
    EXPECT_TRUE(state.Modified());
    // One count for both calls, the cancelled one included.
    EXPECT_EQ(view.redraws, 2);
    // The dialog is offered the remembered type.
    EXPECT_EQ(offered, (std::vector<std::int32_t>{1, 1}));

    // Editing goes to the action editor; deleting empties the list.
    ui.actionEditor = [](ActionValues&, int type) { return type == ActionType::MessageBox; };
    panel.EditAction(0);
    EXPECT_EQ(ui.Kinds().back(), Kind::EditAction);
    panel.DeleteAction(-1);
    EXPECT_EQ(Current()->ActionCount(), 1u);
    panel.DeleteAction(0);
    EXPECT_EQ(Current()->ActionCount(), 0u);
    EXPECT_TRUE(Model().ActionLines().empty());
}

// Deleting through the panel is one step: Undo brings the action back where it was, with its
// object where it stood, and another script's object is not touched.
TEST_F(ToolPanelControllerTest, DeletingThroughThePanelIsOneStepThatUndoTakesBack) {
    ui.newScriptNames = {std::string("Ambush")};
    panel.NewScript();
    const EntityType* type = Tree().Category(0, 1)->children.front()->entityType;
    ASSERT_NE(type, nullptr);
    Script* start = Scripts().FindScript(kStartScriptName);
    // Both scripts get an object at the same map point, so a deletion or undo that went by place
    // alone could hit the wrong one.
    for (Script* script : {Current(), start})
        ASSERT_TRUE(script->AddEntityAt(type, MapPoint{0.5f, 0.5f}));
    const std::string name = Current()->ActionAt(0)->GetDescription();
    // Kept as a pointer: START must still hold this very object after the undo and the redo, not
    // an equal one made anew.
    const MissionObject* kept = start->ObjectAt(MapPoint{0.5f, 0.5f});
    // The preparation may have left steps of its own, so the deletion is measured against this
    // count.
    const std::size_t steps = state.history.StepCount();

    panel.DeleteAction(0);
    EXPECT_EQ(Current()->ActionCount(), 0u);
    EXPECT_EQ(state.history.StepCount(), steps + 1);
    EXPECT_EQ(state.history.UndoName(), "Delete Action");
    RunCommand(CommandId::EditUndo, state, ui);
    ASSERT_EQ(Current()->GetName(), "Ambush");
    ASSERT_EQ(Current()->ActionCount(), 1u);
    EXPECT_EQ(Current()->ActionAt(0)->GetDescription(), name);
    EXPECT_EQ(Model().ActionLines(), std::vector<std::string>{name});
    // Only its presence is asked for, since the restored object need not be the one deleted.
    ASSERT_NE(Current()->ObjectAt(MapPoint{0.5f, 0.5f}), nullptr);
    EXPECT_EQ(start->ObjectAt(MapPoint{0.5f, 0.5f}), kept);
    RunCommand(CommandId::EditRedo, state, ui);
    EXPECT_EQ(Current()->ActionCount(), 0u);
    EXPECT_EQ(start->ObjectAt(MapPoint{0.5f, 0.5f}), kept);
}

TEST_F(ToolPanelControllerTest, AnEditMarksTheMapOnlyWhenWhatASaveWritesChanged) {
    // These become actions 0 and 1, so the message, the completion and the squad added below are
    // actions 2, 3 and 4, the indexes used in the table.
    for (const char* name : {"Depot", "Bridge"}) {
        ActionValues objective;
        objective.SetName(name);
        ASSERT_TRUE(Current()->NewAction(ActionType::AddPointObjective, objective));
    }
    const auto& objectives = Scripts().Registry(RegistryKind::PointObjective);
    RegistryItem* depot = objectives[0];
    RegistryItem* bridge = objectives[1];
    // Its text is kept in the message box texts, its empty wave held as "<none>" once saved.
    ActionValues message;
    message.SetText("Hold the line");
    ASSERT_TRUE(Current()->NewAction(ActionType::MessageBox, message));
    // Written as the index of its objective's name.
    ActionValues complete;
    complete.SetNamedObjectKind(RegistryKind::PointObjective);
    complete.SetNamedObjects({depot});
    ASSERT_TRUE(Current()->NewAction(ActionType::CompleteObjective, complete));
    // Off the slope map's grid, which every edit puts it back on.
    const EntityType* squadType = nullptr;
    // Takes the first squad type of the database, whichever that is.
    for (const auto& type : CurrentDatabase()->EntityTypes())
        if (!squadType && type->entityClass == EntityClassType::Squad)
            squadType = type.get();
    ASSERT_NE(squadType, nullptr);
    ActionValues squad;
    squad.SetName("Hunter 1");
    squad.SetEntityType(squadType);
    squad.SetPosition(GroundPoint{1001.1f, 0, 1003.7f});
    ASSERT_TRUE(Current()->NewAction(ActionType::AddEntity, squad));

    using Edit = std::function<bool(ActionValues&)>;
    const Edit cancel = [](ActionValues&) { return false; };
    // Stands for OK pressed with nothing touched, where `cancel` stands for Cancel.
    const Edit unchanged = [](ActionValues&) { return true; };
    // The rows run in order on the same actions and build on each other. The squad's first OK
    // moves it onto the grid and so marks the map; the same OK again finds it there and changes
    // nothing.
    const struct {
        const char* what;
        int index;
        Edit edit;
        bool modified;
    } cases[] = {
        {"message cancelled", 2, cancel, false},
        {"message unchanged", 2, unchanged, false},
        {"message text", 2,
         [](ActionValues& v) {
             v.SetText("Fall back");
             return true;
         },
         true},
        {"message team", 2,
         [](ActionValues& v) {
             v.SetTeam(3);
             return true;
         },
         true},
        {"objectives unchanged", 3, unchanged, false},
        {"other objective", 3,
         [bridge](ActionValues& v) {
             v.SetNamedObjects({bridge});
             return true;
         },
         true},
        {"squad cancelled", 4, cancel, false},
        {"squad snapped by OK", 4, unchanged, true},
        {"squad on the grid", 4, unchanged, false},
    };
    for (const auto& c : cases) {
        // Clears the mark left by the row before, which would otherwise make a later unchanged row
        // look modified.
        Unmodified();
        ui.actionEditor = [&c](ActionValues& values, int) { return c.edit(values); };
        panel.EditAction(c.index);
        EXPECT_EQ(state.Modified(), c.modified) << c.what;
        // The view is redrawn once for each edit, cancelled or not.
        EXPECT_EQ(view.redraws, 1) << c.what;
    }
}

TEST_F(ToolPanelControllerTest, WithoutAMapNothingHappens) {
    state.DestroyDocument();
    // A mode that no tree click in these tests sets, so that any change would show at the end.
    state.editMode = EditMode::None;
    panel.TreeItemClicked(nullptr);
    panel.TexturePressed(0);
    panel.NewScript();
    panel.NewAction();
    panel.ResetPropsToGround();
    // Without a map there is no brush: 0 comes back, not the 9 that lies within the range.
    EXPECT_EQ(panel.BrushTextChanged("9"), 0);
    // New Script and New Action gave up before showing their dialogs.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(state.editMode, EditMode::None);
}

} // namespace
} // namespace moxel
