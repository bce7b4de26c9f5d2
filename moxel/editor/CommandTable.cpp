/*
 * Defines the editor's commands as one table of texts, shortcuts and rules, and the menus, context
 * menu and toolbar as lists of command ids. A window takes an id from a list, finds its row, and
 * asks for its text and its enabled and checked state. The rules are plain functions over AppState
 * that store nothing, so an answer holds only until the state changes and must then be asked for
 * again. MenuText is the one place where a row's text is replaced by something from the state.
 */
#include "editor/CommandTable.h"

#include "editor/ClipboardCommands.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionSearch.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <string>

namespace moxel {

namespace {

using Rule = bool (*)(const AppState&);

// For commands that work without a map. They need a real rule because IsCommandEnabled calls it
// without a null check.
bool Always(const AppState&) {
    return true;
}
// Wraps the member function, since the table holds plain function pointers.
bool MapOpen(const AppState& s) {
    return s.MapOpen();
}

// The index is a template argument because a Rule takes nothing but the state. With two recent
// paths, entries 0 and 1 are enabled and entries 2 and 3 are greyed.
template <std::size_t index> bool RecentEntry(const AppState& s) {
    return s.recentFiles.Paths().size() > index;
}

// The mode and the document are separate fields, so both are tested before the history is asked.
bool CanUndo(const AppState& s) {
    return s.MapOpen() && s.document && s.history.CanUndo();
}
bool CanRedo(const AppState& s) {
    return s.MapOpen() && s.document && s.history.CanRedo();
}

// Gives the check mark only; whether the mode can be switched is decided by MapOpen in the same
// row.
bool InMeasure(const AppState& s) {
    return s.editMode == EditMode::Measure;
}
bool InPlayfield(const AppState& s) {
    return s.editMode == EditMode::PlayfieldEdit;
}

bool SessionAvailable(const AppState& s) {
    // The document is tested before its mission is read; a map of another game type leaves the
    // command greyed.
    return s.MapOpen() && s.document && s.document->mission.gameType == GameType::Multiplayer;
}

bool ToolbarShown(const AppState& s) {
    return s.toolbarShown;
}
bool StatusBarShown(const AppState& s) {
    return s.statusBarShown;
}

// In PropEdit the toggle is greyed, but its check mark still follows ShowProps.
bool PropsToggleEnabled(const AppState& s) {
    return s.MapOpen() && s.editMode != EditMode::PropEdit;
}
// The same rule for objects, with ObjectEdit as the mode that greys the toggle.
bool ObjectsToggleEnabled(const AppState& s) {
    return s.MapOpen() && s.editMode != EditMode::ObjectEdit;
}
// The object detail toggles only mean something while objects are drawn.
bool ObjectDetailEnabled(const AppState& s) {
    // Hiding the objects greys these toggles without changing their own flags, so the earlier
    // choices are back when objects are shown again.
    return s.MapOpen() && s.viewOptions.ShowObjects;
}

// This mark and the ones below read only the view options, so they stay visible on greyed entries
// and without a map.
bool PropsShown(const AppState& s) {
    return s.viewOptions.ShowProps;
}
bool ObjectsShown(const AppState& s) {
    return s.viewOptions.ShowObjects;
}
bool TypesShown(const AppState& s) {
    return s.viewOptions.ShowObjectTypes;
}
bool NamesShown(const AppState& s) {
    return s.viewOptions.ShowObjectNames;
}
bool RotationsShown(const AppState& s) {
    return s.viewOptions.ShowObjectRotations;
}
bool OrderPointsShown(const AppState& s) {
    return s.viewOptions.ShowOrderPoints;
}
bool GridShown(const AppState& s) {
    return s.viewOptions.ShowGrid;
}

// Without an open map no layer counts as shown, whatever the view state holds.
bool LayerShown(const AppState& s, MapLayer layer) {
    return s.MapOpen() && s.document && s.mapView.layer == layer;
}
// The layer on show is checked and greyed, while the others are enabled and unchecked, so the
// layer commands act as a group of exclusive choices. With HeightMap shown, only the other three
// can be chosen. Without a map all are greyed and none is checked.
template <MapLayer layer> bool LayerEnabled(const AppState& s) {
    return s.MapOpen() && s.document && s.mapView.layer != layer;
}
// Fixes the layer as a template argument, so that LayerShown fits the signature of a Rule.
template <MapLayer layer> bool LayerChecked(const AppState& s) {
    return LayerShown(s, layer);
}

// No separate test for a map is needed, because the mode is None whenever no map is open.
bool InsertDeleteEnabled(const AppState& s) {
    return s.editMode == EditMode::PropEdit || s.editMode == EditMode::ObjectEdit ||
           s.editMode == EditMode::PointEdit;
}
// Unlike inserting and deleting, editing and cloning are not offered in PointEdit.
bool EditCloneEnabled(const AppState& s) {
    return s.editMode == EditMode::PropEdit || s.editMode == EditMode::ObjectEdit;
}

// An object of a script lies under the last right press.
bool UsagesEnabled(const AppState& s) {
    // The tests run from left to right, so the document is there when it is dereferenced. The
    // press is kept in view pixels and converted with the view as it is now; before any right
    // press it is pixel 0, 0.
    return s.MapOpen() && s.document &&
           UsagesObjectAt(*s.document,
                          ViewToMap(s.mapView, s.lastRightPressX, s.lastRightPressY)) != nullptr;
}

constexpr std::array<const char*, 2> None{nullptr, nullptr};
// A command has at most two shortcuts, and an absent one is null, so whoever reads the pair must
// check each entry.
constexpr std::array<const char*, 2> Keys(const char* a, const char* b = nullptr) {
    return {a, b};
}

using namespace CommandId;

// Each row gives the id, menu text, shortcuts, status text, enabling rule and check rule, the last
// being null for a command that is never checked. A tab in the menu text sets off the shortcut as
// shown; it is only text, so it has to be kept in step with the Keys entry by hand. A line feed in
// the status text parts the status bar's half from the tool tip. Ids must be unique, since
// FindCommand stops at the first match.
const Command kCommands[] = {
    {FileNew, "&New\tCtrl+N", Keys("Ctrl+N"), "Create a new document\nNew", Always, nullptr},
    {FileOpen, "&Open...\tCtrl+O", Keys("Ctrl+O"), "Open an existing document\nOpen", Always,
     nullptr},
    {FileSave, "&Save\tCtrl+S", Keys("Ctrl+S"), "Save the active document\nSave", MapOpen, nullptr},
    {FileSaveAs, "Save &As...", None, "Save the active document with a new name\nSave As", MapOpen,
     nullptr},
    {ImportHeightmap, "Import &Heightmap", None,
     "Import a heightmap. Don't forget to regenerate the lightmap!\nImport Heightmap", MapOpen,
     nullptr},
    {ImportLightmap, "Import &Lightmap", None,
     "Import a lightmap. Make sure the heightmap matches!\nImport Lightmap", MapOpen, nullptr},
    {GenerateBriefingmap, "Generate &Briefingmap", None,
     "Regenerate the briefingmap from the current texture and light maps\nGenerate "
     "Briefingmap",
     MapOpen, nullptr},
    {ExportTexturemap, "Export &Texturemap", None, "Export a large texturemap (512 x 512 pixels)",
     MapOpen, nullptr},
    {FilePrint, "&Print...\tCtrl+P", Keys("Ctrl+P"), "Print the active document\nPrint", MapOpen,
     nullptr},
    {FilePrintPreview, "Print Pre&view", None, "Display full pages\nPrint Preview", MapOpen,
     nullptr},
    {FilePrintSetup, "P&rint Setup...", None,
     "Change the printer and printing options\nPrint Setup", MapOpen, nullptr},
    // The window shows the entries' paths; while the list is empty the first stays greyed.
    {RecentFile, "Recent File", None, "Open this document", RecentEntry<0>, nullptr},
    {RecentFile2, "Recent File", None, "Open this document", RecentEntry<1>, nullptr},
    {RecentFile3, "Recent File", None, "Open this document", RecentEntry<2>, nullptr},
    {RecentFile4, "Recent File", None, "Open this document", RecentEntry<3>, nullptr},
    {AppExit, "E&xit", None, "Quit the application; prompts to save documents\nExit", Always,
     nullptr},
    {EditUndo, "&Undo\tCtrl+Z", Keys("Ctrl+Z", "Alt+Backspace"), "Undo the last action\nUndo",
     CanUndo, nullptr},
    {EditRedo, "&Redo\tCtrl+Shift+Z", Keys("Ctrl+Shift+Z"),
     "Redo the previously undone action\nRedo", CanRedo, nullptr},
    {EditCut, "Cu&t\tCtrl+X", Keys("Ctrl+X", "Shift+Del"),
     "Cut the selection and put it on the Clipboard\nCut", CanCut, nullptr},
    {EditCopy, "&Copy\tCtrl+C", Keys("Ctrl+C", "Ctrl+Ins"),
     "Copy the selection and put it on the Clipboard\nCopy", CanCopy, nullptr},
    {EditPaste, "&Paste\tCtrl+V", Keys("Ctrl+V", "Shift+Ins"), "Insert Clipboard contents\nPaste",
     CanPaste, nullptr},
    {Find, "&Find...\tCtrl+Shift+F", Keys("Ctrl+Shift+F"),
     "Find scripts, actions, names and texts of the mission\nFind", MapOpen, nullptr},
    {Measure, "&Measure\tCtrl+M", Keys("Ctrl+M"), "Switch to measure mode\nMeasure edit", MapOpen,
     InMeasure},
    {Playfield, "Play&field\tCtrl+F", Keys("Ctrl+F"),
     "Switch to playfield edit mode\nPlayfield edit", MapOpen, InPlayfield},
    {Environment, "&Environment\tCtrl+E", Keys("Ctrl+E"),
     "Switch to environment edit mode\nEnvironment edit", MapOpen, nullptr},
    {MissionConfig, "M&ission\tCtrl+I", Keys("Ctrl+I"), "Switch to mission edit mode\nMission edit",
     MapOpen, nullptr},
    {Session, "&Session\tCtrl+K", Keys("Ctrl+K"), "Switch to session edit mode\nSession edit",
     SessionAvailable, nullptr},
    {CheckMission, "Check Mission...\tF7", Keys("F7"),
     "Check the mission for problems\nCheck Mission", MapOpen, nullptr},
    {ViewToolbar, "&Toolbar", None, "Show or hide the toolbar\nToggle ToolBar", Always,
     ToolbarShown},
    {ViewStatusBar, "&Status Bar", None, "Show or hide the status bar\nToggle StatusBar", Always,
     StatusBarShown},
    {ViewProps, "&Props\tCtrl+D", Keys("Ctrl+D"),
     "Toggle prop drawing (only available when not in PropEdit mode)\nToggle props",
     PropsToggleEnabled, PropsShown},
    {ViewObjects, "&Objects\tCtrl+B", Keys("Ctrl+B"),
     "Toggle object drawing (only available when not in ObjectEdit mode)\nToggle objects",
     ObjectsToggleEnabled, ObjectsShown},
    {ViewObjectTypes, "Object &Types\tCtrl+Y", Keys("Ctrl+Y"),
     "Toggle object type information\nObject types", ObjectDetailEnabled, TypesShown},
    {ViewObjectNames, "Object &Names\tCtrl+A", Keys("Ctrl+A"),
     "Toggle object name information\nObject names", ObjectDetailEnabled, NamesShown},
    {ViewObjectRotations, "Object &Rotations\tCtrl+J", Keys("Ctrl+J"),
     "Toggle object rotation indicators\nObject rotations", ObjectDetailEnabled, RotationsShown},
    {ViewOrderPoints, "Order &Points\tCtrl+R", Keys("Ctrl+R"), "Toggle order points\nOrder points",
     ObjectDetailEnabled, OrderPointsShown},
    {ViewGrid, "&Grid\tCtrl+G", Keys("Ctrl+G"), "Toggle grid drawing\nGrid", ObjectDetailEnabled,
     GridShown},
    {ViewHeightMap, "&HeightMap\t1", Keys("1"), "View heightmap\nHeightmap",
     LayerEnabled<MapLayer::HeightMap>, LayerChecked<MapLayer::HeightMap>},
    {ViewTextureMap, "&TextureMap\t2", Keys("2"), "View texturemap\nTexturemap",
     LayerEnabled<MapLayer::TextureMap>, LayerChecked<MapLayer::TextureMap>},
    {ViewLightMap, "&LightMap\t3", Keys("3"), "View lightmap x texturemap\nLightmap",
     LayerEnabled<MapLayer::LightMap>, LayerChecked<MapLayer::LightMap>},
    {ViewSlopeMap, "&SlopeMap\t4", Keys("4"), "View slopemap\nSlopemap",
     LayerEnabled<MapLayer::SlopeMap>, LayerChecked<MapLayer::SlopeMap>},
    {WholeMap, "&Whole Map\tCtrl+0", Keys("Ctrl+0"), "Show the whole map\nWhole map", MapOpen,
     nullptr},
    {AppAbout, "&About Moxel...", None,
     "Display program information, version number and copyright\nAbout", Always, nullptr},
    // The keys written in the context menu are the view's own, not shortcuts.
    {InsertObject, "Insert Object\tIns", None, "", InsertDeleteEnabled, nullptr},
    {DeleteObject, "Delete Object\tDel", None, "", InsertDeleteEnabled, nullptr},
    {EditObject, "Edit Object\tHome", None, "", EditCloneEnabled, nullptr},
    {CloneObject, "Clone Object\tEnd", None, "", EditCloneEnabled, nullptr},
    {FindUsages, "Find Usages", None, "", UsagesEnabled, nullptr},
};

// The lists hold ids only, in the order of display, with kSeparator between groups. An id added
// here also needs a row in kCommands, or FindCommand gives null for it.
constexpr std::int32_t kFileMenu[] = {
    FileNew,          FileOpen,       FileSave,    FileSaveAs,          kSeparator,
    ImportHeightmap,  ImportLightmap, kSeparator,  GenerateBriefingmap, kSeparator,
    ExportTexturemap, kSeparator,     FilePrint,   FilePrintPreview,    FilePrintSetup,
    kSeparator,       RecentFile,     RecentFile2, RecentFile3,         RecentFile4,
    kSeparator,       AppExit};
constexpr std::int32_t kEditMenu[] = {
    EditUndo,   EditRedo, kSeparator, EditCut,     EditCopy,      EditPaste, kSeparator,  Find,
    kSeparator, Measure,  Playfield,  Environment, MissionConfig, Session,   CheckMission};
constexpr std::int32_t kViewMenu[] = {
    ViewToolbar,         ViewStatusBar,   kSeparator,      ViewProps,
    kSeparator,          ViewObjects,     ViewObjectTypes, ViewObjectNames,
    ViewObjectRotations, ViewOrderPoints, kSeparator,      ViewGrid,
    kSeparator,          ViewHeightMap,   ViewTextureMap,  ViewLightMap,
    ViewSlopeMap,        kSeparator,      WholeMap};
constexpr std::int32_t kHelpMenu[] = {AppAbout};
const Menu kMenuBar[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&Help", kHelpMenu}};
// These commands appear in no menu of the menu bar, and their rows carry no shortcuts.
constexpr std::int32_t kContextMenu[] = {InsertObject, DeleteObject, EditObject,
                                         CloneObject,  kSeparator,   FindUsages};
// Each button repeats a command of the menu bar and so shares its row and its rules.
constexpr std::int32_t kToolbar[] = {FileNew,    FileOpen,  FileSave,   kSeparator, EditCut,
                                     EditCopy,   EditPaste, kSeparator, EditUndo,   EditRedo,
                                     kSeparator, FilePrint, kSeparator, AppAbout};

} // namespace

// The span refers to a static table, so it stays valid for the whole run.
std::span<const Command> Commands() {
    return kCommands;
}

std::string MenuText(const AppState& state, const Command& command) {
    // The recent file ids must be consecutive, because the distance from RecentFile is the index
    // into the paths: RecentFile + 2 shows the third path.
    if (command.id >= RecentFile && command.id < RecentFile + std::int32_t(kRecentFileCount)) {
        const std::vector<std::string>& paths = state.recentFiles.Paths();
        const std::size_t index = std::size_t(command.id - RecentFile);
        // An entry beyond the end of the list keeps the table's text, and RecentEntry greys it.
        return index < paths.size() ? RecentFileMenuText(index, paths[index]) : command.menuText;
    }
    if (command.id != EditUndo && command.id != EditRedo)
        return command.menuText;
    const bool undo = command.id == EditUndo;
    // Without a document the history is not asked, and the empty name leaves the table's text as
    // it is.
    const std::string step = !state.document ? std::string()
                             : undo          ? state.history.UndoName()
                                             : state.history.RedoName();
    // "&Undo" and its shortcut, with the step's name between them.
    const std::string text = command.menuText;
    // For a step named "Cut", the label "&Undo" becomes "&Undo Cut" and the shortcut follows after
    // the tab. Both rows must keep their tab: without one, substr would throw as soon as a step
    // has a name.
    const std::size_t tab = text.find('\t');
    return step.empty() ? text : text.substr(0, tab) + " " + step + text.substr(tab);
}

// Searches the rows one after another and gives null for an id without a row, so callers must test
// the result.
const Command* FindCommand(std::int32_t id) {
    auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                           [id](const Command& c) { return c.id == id; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

// An unknown id counts as disabled.
bool IsCommandEnabled(const AppState& state, std::int32_t id) {
    const Command* command = FindCommand(id);
    return command && command->enabled(state);
}

// An unknown id, or a row without a check rule, counts as unchecked.
bool IsCommandChecked(const AppState& state, std::int32_t id) {
    const Command* command = FindCommand(id);
    return command && command->checked && command->checked(state);
}

// For "New" this is "Create a new document". A text without a line feed is returned whole, because
// find then gives npos and substr takes everything.
std::string StatusBarText(const Command& command) {
    std::string text = command.statusText;
    return text.substr(0, text.find('\n'));
}

// Takes what follows the first line feed, so the "New" row gives "New". A text without one, such
// as that of ExportTexturemap, has no tool tip, and the empty texts of the context menu rows give
// nothing in either place.
std::string ToolTipText(const Command& command) {
    std::string text = command.statusText;
    std::size_t lineFeed = text.find('\n');
    return lineFeed == std::string::npos ? std::string() : text.substr(lineFeed + 1);
}

std::span<const Menu> MenuBar() {
    return kMenuBar;
}
std::span<const std::int32_t> ContextMenu() {
    return kContextMenu;
}
std::span<const std::int32_t> ToolbarButtons() {
    return kToolbar;
}

} // namespace moxel
