#pragma once
// The editor's application state: the one open map, where it lives, what the mouse and keys
// of the map view do, and the choices that outlive a map (view toggles, saved modes, the
// random-rotation flag). One instance for the whole process; every command reads and writes
// it, so the command logic runs without any window toolkit.

#include "document/DocumentOperations.h"
#include "document/EditMode.h"
#include "document/MapDocument.h"
#include "editor/EditHistory.h"
#include "editor/EditorWindow.h"
#include "editor/MapViewState.h"
#include "editor/RecentFiles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

class EditRecorder;
class RecoveryStore;
class MapEditListener;
class MapTools;
class ViewController;

// The map view's display toggles; editor-wide, they survive New and Open.
struct ViewOptions {
    bool ShowProps = true;
    bool ShowObjects = true;
    bool ShowObjectTypes = true;
    bool ShowObjectNames = true;
    bool ShowObjectRotations = true;
    bool ShowOrderPoints = true;
    bool ShowGrid = false;
};

// The pointer over the map view, in view pixels: where it was last seen, and whether it is
// still over the view. Paste puts props and objects there, Copy and Cut take what lies there.
struct ViewPointer {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool inView = false;
    // Whether it was ever seen over the view of this map.
    bool seen = false;
};

// Where the designer pressed, clicked or typed last: what Copy and Cut take and where Paste
// puts things. The map view's hover, which gives it the keyboard focus, does not count.
enum class WorkArea {
    Map,     // the map view (and the rest of the window)
    Actions, // the tool panel's actions list
    Scripts, // the tool panel's scripts list
};

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // The open map; none before the first New or Open and after a failed one.
    std::unique_ptr<MapDocument> document;
    // The map view's state and its tools for the open map; fresh with every map.
    MapViewState mapView;
    std::unique_ptr<MapTools> tools;
    // The map directory D (no trailing separator) and the map name N (no extension); both
    // empty for a map made by New and never saved. Set only by the document commands.
    MapLocation location;
    // None whenever no map is open.
    EditMode editMode = EditMode::None;
    // The modes the Measure and Playfield toggles go back to.
    EditMode measureSavedMode = EditMode::None;
    EditMode playfieldSavedMode = EditMode::None;
    ViewOptions viewOptions;
    // Set after a modal dialog or popup menu closes: the next left press or release in the
    // view only clears it.
    bool ignoreNextClick = false;
    // Where the last right-button press in the view was, in view pixels.
    std::int32_t lastRightPressX = 0;
    std::int32_t lastRightPressY = 0;
    ViewPointer pointer;
    WorkArea workArea = WorkArea::Map;
    // Whether the system clipboard holds text; the window follows it.
    bool clipboardHasText = false;
    // The File menu's recent missions; the window keeps them between runs.
    RecentFiles recentFiles;
    // The action editor's "Random" rotation choice: new objects get a random rotation.
    bool randomRotation = false;
    // Whether the main window shows its toolbar and status bar (View menu check marks).
    bool toolbarShown = true;
    bool statusBarShown = true;
    // What the load of the open map sent to the message sink, for Check Mission; only while
    // the map is as its files hold it (opened and not saved since), none otherwise.
    std::optional<std::vector<std::string>> loadMessages;
    // The main window: title and tool panel for every new document, and the commands'
    // marks. May be null (tests, no window).
    EditorWindow* window = nullptr;
    // The map view's controller: it draws the view, and the context-menu commands go to it.
    // May be null.
    ViewController* view = nullptr;
    // The open map's edit history; empty with every new or opened map.
    EditHistory history;
    // Records the map view's finished edits into the history.
    std::unique_ptr<EditRecorder> recorder;
    // Takes every finished edit of the map view as one step: the recorder, unless a test
    // listens instead; may be null.
    MapEditListener* editListener = nullptr;
    // Where the open map's recovery copy is kept; may be null (no copies).
    RecoveryStore* recovery = nullptr;

    // "map open" of the command table.
    bool MapOpen() const { return editMode != EditMode::None; }
    // Has the map view drawn again at once (also without a map, which draws nothing), then
    // the window follow the commands' state.
    void RedrawView() const;
    // The window follows the commands' enabled and checked state.
    void CommandsChanged() const;
    // Whether the open map differs from the one on disk (the history says).
    bool Modified() const { return document && history.Modified(); }
    // Makes `made` the open map (none when it could not be made) with an empty history; the
    // open map must have been destroyed before `made` was made.
    void AttachDocument(std::unique_ptr<MapDocument> made);
    // Destroys the open map, with its history, its recovery copy (its changes were saved or
    // discarded), its tool panel and the reference data it made; the view and the tools start
    // afresh.
    void DestroyDocument();
};

// The process-wide state.
AppState& TheAppState();
// Destroys the open map and puts every field back to its start value; the window stays
// unset. For tests and for a fresh start.
void ResetAppState();

} // namespace moxel
