/*
 * Turns the window's mouse, key and menu events into scrolling, zooming and calls to the tool of
 * the current edit mode. A key goes to the tool first and to the shared handling only when the
 * tool declines it; keys that may change objects are wrapped in a recording for the history. Tools
 * call back through Edited to refresh the panel and the view, and through EditFinished to pass a
 * finished gesture to the listener. Two flags, leftPressed here and ignoreNextClick in the shared
 * state, keep the click that closes a dialog or menu from acting on the map.
 */
#include "editor/MapViewController.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/EditRecording.h"
#include "editor/MapEdit.h"
#include "editor/MapViewDrawing.h"
#include "imaging/Display.h"
#include "scripting/MissionObject.h"
#include "scripting/Script.h"
#include "terrain/TextureMap.h"

#include <algorithm>
#include <optional>

namespace moxel {

MapViewController::MapViewController(AppState& appState, UserInterface& userInterface)
    : state(appState), ui(userInterface) {
    // The shared state reaches the view through this pointer, so the controller must stay at its
    // address while it is registered.
    state.view = this;
}

MapViewController::~MapViewController() {
    // Another controller may have registered since; its pointer is left alone.
    if (state.view == this)
        state.view = nullptr;
}

void MapViewController::SetGeometry(std::int32_t w, std::int32_t h, std::int32_t left,
                                    std::int32_t top) {
    // A negative size is taken as 0, so the view rectangles built from it are never inside out.
    width = std::max(w, 0);
    height = std::max(h, 0);
    screenLeft = left;
    screenTop = top;
}

void MapViewController::Redraw() {
    if (!MapShown())
        return;
    MapDocument& document = *state.document;
    MapViewState& view = state.mapView;
    // The rectangles are brought up to date even while redrawing is switched off, because only the
    // drawing further down depends on that flag.
    view.viewRect = IntRect{0, 0, width, height};
    view.screenRect = IntRect{screenLeft, screenTop, screenLeft + width, screenTop + height};
    state.tools->Redrawn();
    if (!view.redrawEnabled)
        return;
    Display* display = CurrentDisplay();
    if (!display)
        return;
    if (panelPainter && document.toolPanel)
        panelPainter(*document.toolPanel,
                     OverviewFrame{view.originU, view.originV, view.MapPixels(), width, height});
    // A failed drawing is reported, and what the canvas holds is presented all the same.
    if (!DrawMapView(state, document, CanvasFor(*display, width, height)))
        ui.ShowMessage(kMissingCellPictureMessage, kMoxelCaption, MessageIcon::None);
    display->Present(width, height);
}

namespace {

// What the keys that change the map's objects are called in the history: the first name
// when they changed scripts, the second when only props.
struct EditNames {
    const char* objects;
    const char* props;
};

// No names means the key is not recorded: KeyDown then skips the snapshot of scripts and props,
// which scrolling and zooming do not need.
std::optional<EditNames> NamesOfEditKey(ViewKey key, EditMode mode) {
    const bool points = mode == EditMode::PointEdit;
    switch (key) {
    case ViewKey::Insert:
        return points ? EditNames{"Insert Point", "Insert Point"}
                      : EditNames{"Insert Object", "Insert Prop"};
    case ViewKey::Delete:
        return points ? EditNames{"Delete Point", "Delete Point"}
                      : EditNames{"Delete Object", "Delete Prop"};
    case ViewKey::Home:
        return EditNames{"Edit Object", "Edit Prop"};
    case ViewKey::End:
        return EditNames{"Clone Object", "Clone Prop"};
    default:
        return std::nullopt;
    }
}

} // namespace

bool MapViewController::KeyDown(ViewKey key, std::int32_t x, std::int32_t y) {
    if (!MapShown())
        return false;
    state.workArea = WorkArea::Map;
    bool handled = false;
    if (const std::optional<EditNames> names = NamesOfEditKey(key, state.editMode)) {
        // The snapshot must be taken before the key is handled. Finish can run even for an
        // unhandled key, since an edit without a change adds no step.
        ObjectsRecording recording(state);
        handled = HandleKey(key, x, y);
        recording.Finish(names->objects, names->props);
    } else {
        handled = HandleKey(key, x, y);
    }
    if (handled)
        state.CommandsChanged();
    return handled;
}

bool MapViewController::HandleKey(ViewKey key, std::int32_t x, std::int32_t y) {
    MapTool* tool = CurrentTool();
    // The short circuit keeps the order: SharedKey runs only when there is no tool or the tool
    // returned false.
    return (tool && tool->Key(*this, key, x, y)) || SharedKey(key, x, y);
}

bool MapViewController::SharedKey(ViewKey key, std::int32_t x, std::int32_t y) {
    MapViewState& view = state.mapView;
    switch (key) {
    case ViewKey::Left:
        // The scroll keys break out of the switch to share the Redraw at its end; the other
        // handled keys return early because their handlers see to the drawing themselves.
        ScrollBy(view, -kScrollStep, 0);
        break;
    case ViewKey::Right:
        ScrollBy(view, kScrollStep, 0);
        break;
    case ViewKey::Up:
        ScrollBy(view, 0, -kScrollStep);
        break;
    case ViewKey::Down:
        ScrollBy(view, 0, kScrollStep);
        break;
    case ViewKey::PadPlus:
    case ViewKey::PadMinus:
        Zoom(x, y, key == ViewKey::PadPlus);
        return true;
    case ViewKey::Home:
        // Every mode but PropEdit edits the current script's objects.
        state.tools->objects.EditAt(*this, x, y);
        return true;
    case ViewKey::End:
        CloneObjectAt(x, y);
        return true;
    case ViewKey::Escape:
    case ViewKey::Insert:
    case ViewKey::Delete:
    case ViewKey::Other:
        return false;
    }
    Redraw();
    return true;
}

void MapViewController::LeftButtonDown(std::int32_t x, std::int32_t y) {
    if (!MapShown())
        return;
    // The press of the click that closed a dialog or a menu never reaches the view: every
    // press that does is the designer's own, and the closing click is over.
    state.ignoreNextClick = false;
    state.workArea = WorkArea::Map;
    leftPressed = true;
    if (MapTool* tool = CurrentTool())
        tool->Press(*this, x, y, false);
    state.CommandsChanged();
}

void MapViewController::LeftButtonUp(std::int32_t, std::int32_t) {
    if (!MapShown())
        return;
    // Example: a menu closes and sets ignoreNextClick, so the release that follows is dropped and
    // clears the flag. The next press sets leftPressed, and its release reaches the tool.
    const bool ours = leftPressed && !state.ignoreNextClick;
    leftPressed = false;
    // A release without a press since the dialog closed belongs to the closing click.
    if (!ours) {
        state.ignoreNextClick = false;
        return;
    }
    if (MapTool* tool = CurrentTool())
        tool->Release(*this);
    state.CommandsChanged();
}

void MapViewController::RightButtonDown(std::int32_t x, std::int32_t y) {
    // Kept for RunViewCommand: by the time a menu command is chosen, the pointer has moved from
    // the object it is meant for.
    state.lastRightPressX = x;
    state.lastRightPressY = y;
    state.workArea = WorkArea::Map;
}

void MapViewController::MouseMove(std::int32_t x, std::int32_t y, bool leftButtonHeld) {
    // Noted before the check for a map, so the pointer's place is current even when none is shown.
    state.pointer = ViewPointer{x, y, true, true};
    if (!MapShown())
        return;
    if (panning) {
        // Each move pans by the distance since the last one: from x = 100 to 110 gives dx = 10,
        // and 110 becomes the new start.
        const std::int32_t dx = x - panX, dy = y - panY;
        panX = x;
        panY = y;
        if (dx != 0 || dy != 0) {
            PanBy(state.mapView, dx, dy);
            Redraw();
        }
    }
    // Only a drag that began in the view is a drag of the map: a button held since a
    // dialog's closing click is not.
    if (leftButtonHeld && leftPressed && !state.ignoreNextClick)
        if (MapTool* tool = CurrentTool())
            tool->Press(*this, x, y, true);
    // The press runs edits that may show dialogs; the map is asked for again after it.
    if (MapShown())
        if (MapTool* tool = CurrentTool())
            tool->Move(*this, x, y);
    // What lies under the pointer decides what Copy and Cut take.
    if (const CopySource now = CurrentCopySource(state); !(now == copySource)) {
        // Remembering the last source limits the notice to real changes; otherwise every pointer
        // move would have the window refresh its commands.
        copySource = now;
        state.CommandsChanged();
    }
}

void MapViewController::MiddleButtonDown(std::int32_t x, std::int32_t y) {
    panning = MapShown();
    panX = x;
    panY = y;
}

void MapViewController::MiddleButtonUp() {
    panning = false;
}

void MapViewController::Wheel(std::int32_t x, std::int32_t y, int steps) {
    if (!MapShown() || steps == 0)
        return;
    ZoomKeepingPoint(state.mapView, x, y, steps);
    ZoomChanged();
}

void MapViewController::MouseLeft() {
    state.pointer.inView = false;
    if (MapShown())
        if (MapTool* tool = CurrentTool())
            tool->Leave(*this);
}

void MapViewController::ContextMenuClosed() {
    // The click that closes the menu may still send its release to the view, and LeftButtonUp
    // drops it because of this flag.
    state.ignoreNextClick = true;
}

void MapViewController::RunViewCommand(std::int32_t commandId) {
    if (!MapShown())
        return;
    // The commands act where the right button went down. The object commands go through KeyDown,
    // so they are recorded in the history just like the keys.
    const std::int32_t x = state.lastRightPressX;
    const std::int32_t y = state.lastRightPressY;
    switch (commandId) {
    case CommandId::WholeMap:
        ShowWholeMap(state.mapView);
        ZoomChanged();
        break;
    case CommandId::InsertObject:
        KeyDown(ViewKey::Insert, x, y);
        break;
    case CommandId::DeleteObject:
        KeyDown(ViewKey::Delete, x, y);
        break;
    case CommandId::EditObject:
        KeyDown(ViewKey::Home, x, y);
        break;
    case CommandId::CloneObject:
        KeyDown(ViewKey::End, x, y);
        break;
    default:
        break;
    }
}

void MapViewController::Zoom(std::int32_t x, std::int32_t y, bool zoomIn) {
    ZoomAbout(state.mapView, x, y, width, height, zoomIn);
    ZoomChanged();
}

void MapViewController::ZoomChanged() {
    MapViewState& view = state.mapView;
    // The cell images must fit the new zoom before the view is drawn. Callers have checked that a
    // map is shown, since the document is used here without a check.
    if (TextureMap* map = state.document->textureMap.get())
        map->PrepareCellImages(view.zoom, CellPictureSize(view));
    Redraw();
}

void MapViewController::CloneObjectAt(std::int32_t x, std::int32_t y) {
    MapDocument& document = *state.document;
    MapViewState& view = state.mapView;
    const MapPoint p = ViewToMap(view, x, y);
    Script* script = document.currentScript;
    const MissionObject* object = script ? script->ObjectAt(p) : nullptr;
    // Holds back drawing while a clone dialog may be open; Redraw returns early until the flag is
    // set again below. No return may be added between the two.
    view.redrawEnabled = false;
    bool dialogShown = false;
    bool cloned = false;
    if (object && object->GetKind() == MissionObjectKind::Entity) {
        // Cancelled on an entity: no second dialog for a prop beneath it.
        dialogShown = true;
        cloned = script->CloneObjectAt(p);
    } else if (document.props) {
        // The prop is looked up before the cloning, so that a cancelled dialog still counts as
        // shown and its closing click is ignored.
        dialogShown = document.props->PickProp(p) != nullptr;
        cloned = document.props->CloneProp(p);
    }
    view.redrawEnabled = true;
    if (dialogShown)
        state.ignoreNextClick = true;
    if (cloned)
        Edited(true);
}

void MapViewController::Edited(bool showScript) {
    MapDocument& document = *state.document;
    // The panel takes up the current script before the view is drawn, so both show the result of
    // the edit.
    if (showScript && document.toolPanel)
        document.toolPanel->ShowScript(document.currentScript);
    Redraw();
}

void MapViewController::EditFinished(const MapEdit& edit) {
    // Without a listener the edit stays in the map but is not reported to anyone.
    if (state.editListener)
        state.editListener->EditFinished(edit);
}

} // namespace moxel
