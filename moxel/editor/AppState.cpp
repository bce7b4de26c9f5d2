#include "editor/AppState.h"

#include "editor/EditRecording.h"
#include "editor/MapTools.h"
#include "editor/Recovery.h"
#include "editor/ViewController.h"

namespace moxel {

AppState::AppState()
    : tools(std::make_unique<MapTools>()), recorder(std::make_unique<EditRecorder>(*this)),
      editListener(recorder.get()) {}

AppState::~AppState() {
    DestroyDocument();
}

void AppState::RedrawView() const {
    if (view)
        view->Redraw();
    CommandsChanged();
}

void AppState::CommandsChanged() const {
    if (window)
        window->CommandsChanged();
}

void AppState::AttachDocument(std::unique_ptr<MapDocument> made) {
    history.Clear();
    document = std::move(made);
    if (document)
        document->objectReferences = tools.get();
}

void AppState::DestroyDocument() {
    if (document && recovery)
        recovery->Remove();
    // The steps refer to the map's reference data and scripts, which go with it.
    history.Clear();
    DestroyMapDocument(document);
    mapView = MapViewState{};
    tools = std::make_unique<MapTools>();
    loadMessages.reset();
    // What the status bar said of the map's problems goes with it.
    if (window)
        window->ShowStatusText(std::string());
}

AppState& TheAppState() {
    // Never destroyed at exit: the map it may still hold refers to other process-wide
    // objects whose order of destruction is not ours to choose. Shut-down destroys the map.
    static AppState* state = new AppState;
    return *state;
}

void ResetAppState() {
    AppState& state = TheAppState();
    state.DestroyDocument();
    state.location = MapLocation{};
    state.editMode = EditMode::None;
    state.measureSavedMode = EditMode::None;
    state.playfieldSavedMode = EditMode::None;
    state.viewOptions = ViewOptions{};
    state.ignoreNextClick = false;
    state.lastRightPressX = 0;
    state.lastRightPressY = 0;
    state.pointer = ViewPointer{};
    state.workArea = WorkArea::Map;
    state.clipboardHasText = false;
    state.recentFiles = RecentFiles{};
    state.randomRotation = false;
    state.toolbarShown = true;
    state.statusBarShown = true;
    state.window = nullptr;
    state.view = nullptr;
    state.editListener = state.recorder.get();
    state.recovery = nullptr;
}

} // namespace moxel
