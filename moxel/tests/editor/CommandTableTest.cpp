// The command table's data and rules, over application states made by hand.

#include "editor/CommandTable.h"

#include "editor/Commands.h"
#include "editor/EditHistory.h"
#include "support/ScriptedUserInterface.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <set>

namespace moxel {
namespace {

using namespace CommandId;

// Fixture for the rules that depend on the application state. There is one such state for the
// whole program and this class merely refers to it, so it is reset before and after each test to
// keep tests from seeing one another's modes, options or documents.
class CommandRules : public ::testing::Test {
protected:
    CommandRules() : state(TheAppState()) { ResetAppState(); }
    ~CommandRules() override { ResetAppState(); }
    // A bare document (no terrain) is all the rules look at.
    void OpenBareMap(EditMode mode) {
        // Replaces any document opened before, so a test can call this in a loop and start each
        // round with a new one. The view options are not reset by it.
        state.document = std::make_unique<MapDocument>();
        state.editMode = mode;
    }
    bool Enabled(std::int32_t id) const { return IsCommandEnabled(state, id); }
    bool Checked(std::int32_t id) const { return IsCommandChecked(state, id); }

    AppState& state;
    test::ScriptedUserInterface ui;
};

TEST(CommandTable, MenusToolbarAndContextMenuNameEveryCommandOnce) {
    // insert reports false for an id that is already in the set, so the loop finds two commands
    // sharing an id. Each command must also have an enabling rule.
    std::set<std::int32_t> ids;
    for (const Command& c : Commands()) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        EXPECT_NE(c.enabled, nullptr) << c.id;
    }
    // A multiset, so that repeats count. Comparing it with the set of ids fails both when a
    // command is in no menu and when it is placed twice. Separators are left out because they
    // repeat by design.
    std::multiset<std::int32_t> placed;
    std::vector<std::string> titles;
    for (const Menu& menu : MenuBar()) {
        titles.push_back(menu.title);
        for (std::int32_t id : menu.items)
            if (id != kSeparator)
                placed.insert(id);
    }
    // The context menu joins the count because its commands, such as InsertObject, have no other
    // place. A command put there as well as in the menu bar would break the equality.
    for (std::int32_t id : ContextMenu())
        if (id != kSeparator)
            placed.insert(id);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(placed, std::multiset<std::int32_t>(ids.begin(), ids.end()));
    // The toolbar is checked by its own list and stays out of the count above, since its buttons
    // repeat commands of the menus.
    EXPECT_EQ(std::vector<std::int32_t>(ToolbarButtons().begin(), ToolbarButtons().end()),
              (std::vector<std::int32_t>{FileNew, FileOpen, FileSave, kSeparator, EditCut, EditCopy,
                                         EditPaste, kSeparator, EditUndo, EditRedo, kSeparator,
                                         FilePrint, kSeparator, AppAbout}));
    EXPECT_EQ(std::vector<std::int32_t>(ContextMenu().begin(), ContextMenu().end()),
              (std::vector<std::int32_t>{InsertObject, DeleteObject, EditObject, CloneObject,
                                         kSeparator, FindUsages}));
    // The File menu, separators included.
    const Menu& file = MenuBar()[0];
    EXPECT_EQ(
        std::vector<std::int32_t>(file.items.begin(), file.items.end()),
        (std::vector<std::int32_t>{
            FileNew,          FileOpen,       FileSave,    FileSaveAs,          kSeparator,
            ImportHeightmap,  ImportLightmap, kSeparator,  GenerateBriefingmap, kSeparator,
            ExportTexturemap, kSeparator,     FilePrint,   FilePrintPreview,    FilePrintSetup,
            kSeparator,       RecentFile,     RecentFile2, RecentFile3,         RecentFile4,
            kSeparator,       AppExit}));
}

TEST(CommandTable, TextsShortcutsAndTheirHalves) {
    const Command* undo = FindCommand(EditUndo);
    ASSERT_NE(undo, nullptr);
    // The menu text holds the label and the shortcut with a tab between them. The shortcut stands
    // again in the shortcuts list, so changing a key means changing both.
    EXPECT_STREQ(undo->menuText, "&Undo\tCtrl+Z");
    EXPECT_STREQ(undo->shortcuts[0], "Ctrl+Z");
    EXPECT_STREQ(undo->shortcuts[1], "Alt+Backspace");
    EXPECT_EQ(StatusBarText(*undo), "Undo the last action");
    EXPECT_EQ(ToolTipText(*undo), "Undo");
    // Redo comes right after Undo; Ctrl+Y stays Object Types'.
    const Command* redo = FindCommand(EditRedo);
    ASSERT_NE(redo, nullptr);
    EXPECT_STREQ(redo->menuText, "&Redo\tCtrl+Shift+Z");
    EXPECT_STREQ(redo->shortcuts[0], "Ctrl+Shift+Z");
    // An unused shortcut slot is null, so code walking the slots has to test for it.
    EXPECT_EQ(redo->shortcuts[1], nullptr);
    EXPECT_EQ(StatusBarText(*redo), "Redo the previously undone action");
    EXPECT_EQ(ToolTipText(*redo), "Redo");
    EXPECT_STREQ(FindCommand(ViewObjectTypes)->shortcuts[0], "Ctrl+Y");
    const Menu& edit = MenuBar()[1];
    ASSERT_GE(edit.items.size(), 3u);
    EXPECT_EQ(edit.items[0], EditUndo);
    EXPECT_EQ(edit.items[1], EditRedo);
    EXPECT_EQ(edit.items[2], kSeparator);
    const Command* height = FindCommand(ViewHeightMap);
    ASSERT_NE(height, nullptr);
    EXPECT_STREQ(height->shortcuts[0], "1");
    const Command* exportMap = FindCommand(ExportTexturemap);
    ASSERT_NE(exportMap, nullptr);
    // This command has a status text but no tooltip half, and the missing half reads as an empty
    // string.
    EXPECT_EQ(ToolTipText(*exportMap), "");
    EXPECT_EQ(StatusBarText(*exportMap), "Export a large texturemap (512 x 512 pixels)");
    // The context menu's keys are the view's, not shortcuts.
    EXPECT_EQ(FindCommand(InsertObject)->shortcuts[0], nullptr);
    // An unknown id gives null, so a caller has to check the result before using it.
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST_F(CommandRules, WithoutAMapOnlyTheAlwaysCommandsAreEnabled) {
    // Compared with every command in the table below, in both directions: one that is wrongly
    // enabled without a map fails just as one that is wrongly disabled. A new command that works
    // without a map has to be added here.
    const std::set<std::int32_t> always = {FileNew,  FileOpen,    AppExit,
                                           AppAbout, ViewToolbar, ViewStatusBar};
    for (const Command& c : Commands())
        EXPECT_EQ(Enabled(c.id), always.count(c.id) == 1) << c.menuText;
    EXPECT_TRUE(Checked(ViewToolbar));
    EXPECT_TRUE(Checked(ViewStatusBar));
    // A disabled command does nothing and asks nothing.
    for (std::int32_t id : {FileSave, ViewGrid, ViewHeightMap, Measure, EditUndo, EditRedo})
        EXPECT_EQ(RunCommand(id, state, ui), CommandOutcome::Disabled);
    EXPECT_TRUE(ui.asked.empty());
    // Measure and ViewGrid were among the refused commands, so the mode and the grid flag must
    // still have their values from the reset.
    EXPECT_EQ(state.editMode, EditMode::None);
    EXPECT_FALSE(state.viewOptions.ShowGrid);
}

// Runs one set of checks per edit mode, each over a new bare document.
TEST_F(CommandRules, ModeDependentRules) {
    struct Case {
        EditMode mode;
        bool props, objects, insertDelete, editClone;
    };
    // The kind being edited cannot be hidden, so ViewProps is disabled in prop mode and
    // ViewObjects in object mode. Point mode allows inserting and deleting but neither editing nor
    // cloning, which is why those are two columns.
    const Case cases[] = {
        {EditMode::TextureEdit, true, true, false, false},
        {EditMode::PropEdit, false, true, true, true},
        {EditMode::ObjectEdit, true, false, true, true},
        {EditMode::PointEdit, true, true, true, false},
        {EditMode::Measure, true, true, false, false},
        {EditMode::PlayfieldEdit, true, true, false, false},
    };
    for (const Case& c : cases) {
        OpenBareMap(c.mode);
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(Enabled(ViewProps), c.props);
        EXPECT_EQ(Enabled(ViewObjects), c.objects);
        EXPECT_EQ(Enabled(InsertObject), c.insertDelete);
        EXPECT_EQ(Enabled(DeleteObject), c.insertDelete);
        EXPECT_EQ(Enabled(EditObject), c.editClone);
        EXPECT_EQ(Enabled(CloneObject), c.editClone);
        EXPECT_EQ(Checked(Measure), c.mode == EditMode::Measure);
        EXPECT_EQ(Checked(CommandId::Playfield), c.mode == EditMode::PlayfieldEdit);
        // These need an open map and nothing more, so they are expected in every row. The group
        // after it stays disabled because there is nothing to copy, no text on the clipboard and
        // no recent file.
        for (std::int32_t id : {FileSave, FileSaveAs, ImportHeightmap, FilePrint, Measure,
                                CommandId::Playfield, Environment, MissionConfig})
            EXPECT_TRUE(Enabled(id)) << id;
        for (std::int32_t id : {EditCut, EditCopy, EditPaste, RecentFile})
            EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(CommandRules, ObjectDetailsNeedObjectsShown) {
    OpenBareMap(EditMode::TextureEdit);
    const std::int32_t details[] = {ViewObjectTypes, ViewObjectNames, ViewObjectRotations,
                                    ViewOrderPoints, ViewGrid};
    for (std::int32_t id : details)
        EXPECT_TRUE(Enabled(id));
    // The grid is switched on before the objects are hidden, so the end of the test can show that
    // hiding disables the command but leaves the grid's own setting alone.
    EXPECT_EQ(RunCommand(ViewGrid, state, ui), CommandOutcome::Done);
    EXPECT_TRUE(state.viewOptions.ShowGrid);
    EXPECT_TRUE(Checked(ViewGrid));
    EXPECT_EQ(RunCommand(ViewObjects, state, ui), CommandOutcome::Done);
    EXPECT_FALSE(state.viewOptions.ShowObjects);
    for (std::int32_t id : details)
        EXPECT_FALSE(Enabled(id));
    // Ctrl+G while objects are hidden does nothing.
    EXPECT_EQ(RunCommand(ViewGrid, state, ui), CommandOutcome::Disabled);
    EXPECT_TRUE(state.viewOptions.ShowGrid);
}

TEST_F(CommandRules, LayerShownIsCheckedAndDisabled) {
    OpenBareMap(EditMode::ObjectEdit);
    // The texture map is the layer shown after a reset. Its command is checked to mark it and
    // disabled because choosing it again would change nothing.
    EXPECT_FALSE(Enabled(ViewTextureMap));
    EXPECT_TRUE(Checked(ViewTextureMap));
    EXPECT_EQ(RunCommand(ViewTextureMap, state, ui), CommandOutcome::Disabled);
    // The texture map comes last on purpose: it is already shown at the start, so running its
    // command first would give Disabled. In this order each command asks for a layer other than
    // the one shown.
    const std::pair<std::int32_t, MapLayer> layers[] = {{ViewHeightMap, MapLayer::HeightMap},
                                                        {ViewLightMap, MapLayer::LightMap},
                                                        {ViewSlopeMap, MapLayer::SlopeMap},
                                                        {ViewTextureMap, MapLayer::TextureMap}};
    for (auto [id, layer] : layers) {
        EXPECT_EQ(RunCommand(id, state, ui), CommandOutcome::Done);
        EXPECT_EQ(state.mapView.layer, layer);
        // After each switch all four are looked at, so the old layer must have lost its check mark
        // and become available again.
        for (auto [other, unused] : layers) {
            EXPECT_EQ(Checked(other), other == id);
            EXPECT_EQ(Enabled(other), other != id);
        }
    }
}

// A step that only counts how often it was taken back and done again.
class CountingStep : public EditStep {
public:
    // The parameter hides the member of the same name, so it is the parameter that is moved from
    // here. The step never touches the document, so a bare map is enough to undo and redo it.
    explicit CountingStep(std::string name) : name(std::move(name)) {}
    std::string Name() const override { return name; }
    void Undo(MapDocument&) override { ++undone; }
    void Redo(MapDocument&) override { ++redone; }
    std::size_t Bytes() const override { return sizeof(*this); }
    std::string name;
    int undone = 0;
    int redone = 0;
};

TEST_F(CommandRules, SessionOnlyForMultiplayerAndUndoRedoOnlyWithAStep) {
    OpenBareMap(EditMode::ObjectEdit);
    // A new mission is not a multiplayer one, and a tutorial does not count as one either.
    EXPECT_FALSE(Enabled(Session));
    state.document->mission.gameType = GameType::Tutorial;
    EXPECT_FALSE(Enabled(Session));
    state.document->mission.gameType = GameType::Multiplayer;
    EXPECT_TRUE(Enabled(Session));

    // Builds the text afresh at each call, because the Undo and Redo texts change with the history
    // while the table's own text stays fixed.
    const auto text = [&](std::int32_t id) { return MenuText(state, *FindCommand(id)); };
    EXPECT_FALSE(Enabled(EditUndo));
    EXPECT_FALSE(Enabled(EditRedo));
    EXPECT_EQ(text(EditUndo), "&Undo\tCtrl+Z");
    EXPECT_EQ(text(EditRedo), "&Redo\tCtrl+Shift+Z");
    // A step is added as something already done: it can be undone at once and there is nothing to
    // redo. Its name goes in before the tab, turning "&Undo\tCtrl+Z" into "&Undo Paint\tCtrl+Z".
    state.history.Add(std::make_unique<CountingStep>("Paint"));
    EXPECT_TRUE(Enabled(EditUndo));
    EXPECT_FALSE(Enabled(EditRedo));
    EXPECT_EQ(text(EditUndo), "&Undo Paint\tCtrl+Z");
    // Whatever the mode.
    state.editMode = EditMode::Measure;
    // Undoing moves the one step to the redo side. The Redo text takes on its name and the Undo
    // text falls back to the plain one.
    EXPECT_EQ(RunCommand(EditUndo, state, ui), CommandOutcome::Done);
    EXPECT_FALSE(Enabled(EditUndo));
    EXPECT_TRUE(Enabled(EditRedo));
    EXPECT_EQ(text(EditRedo), "&Redo Paint\tCtrl+Shift+Z");
    EXPECT_EQ(text(EditUndo), "&Undo\tCtrl+Z");
    // The step is still there to redo, but without an edit mode the command is disabled.
    state.editMode = EditMode::None;
    EXPECT_FALSE(Enabled(EditRedo));
    EXPECT_EQ(text(FileNew), "&New\tCtrl+N");
}

TEST_F(CommandRules, MeasureAndPlayfieldToggleBackToTheModeTheyLeft) {
    // The modes are nested: Texture, Measure, Playfield, then back out. Each command has to
    // remember the mode it left by itself. With one place shared by both, entering Playfield would
    // overwrite Texture with Measure, and leaving Measure would no longer lead back to Texture.
    OpenBareMap(EditMode::TextureEdit);
    RunCommand(Measure, state, ui);
    EXPECT_EQ(state.editMode, EditMode::Measure);
    RunCommand(CommandId::Playfield, state, ui);
    EXPECT_EQ(state.editMode, EditMode::PlayfieldEdit);
    RunCommand(CommandId::Playfield, state, ui);
    EXPECT_EQ(state.editMode, EditMode::Measure);
    RunCommand(Measure, state, ui);
    EXPECT_EQ(state.editMode, EditMode::TextureEdit);
}

TEST_F(CommandRules, ViewTogglesAndBarsFlip) {
    OpenBareMap(EditMode::TextureEdit);
    // Pairs each command with the option it flips, through pointers to members. ViewObjects has to
    // stay last: once objects are hidden, the commands for types, names, rotations and order
    // points are disabled and would not return Done.
    const std::pair<std::int32_t, bool ViewOptions::*> toggles[] = {
        {ViewProps, &ViewOptions::ShowProps},
        {ViewObjectTypes, &ViewOptions::ShowObjectTypes},
        {ViewObjectNames, &ViewOptions::ShowObjectNames},
        {ViewObjectRotations, &ViewOptions::ShowObjectRotations},
        {ViewOrderPoints, &ViewOptions::ShowOrderPoints},
        {ViewObjects, &ViewOptions::ShowObjects}};
    for (auto [id, flag] : toggles) {
        // The flip is checked against the value read just before, so the test does not depend on
        // which options are on by default.
        const bool before = state.viewOptions.*flag;
        EXPECT_EQ(RunCommand(id, state, ui), CommandOutcome::Done);
        EXPECT_NE(state.viewOptions.*flag, before) << id;
        EXPECT_EQ(Checked(id), !before) << id;
    }
    // Both bars start shown, so one run hides each of them.
    RunCommand(ViewToolbar, state, ui);
    RunCommand(ViewStatusBar, state, ui);
    EXPECT_FALSE(state.toolbarShown);
    EXPECT_FALSE(Checked(ViewStatusBar));
    // These are enabled here but cannot be carried out on the state alone. The outcome tells the
    // caller that the window has to do the work.
    for (std::int32_t id : {FilePrint, FilePrintPreview, FilePrintSetup, AppExit})
        EXPECT_EQ(RunCommand(id, state, ui), CommandOutcome::ForWindow);
}

} // namespace
} // namespace moxel
