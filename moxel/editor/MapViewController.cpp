#include "editor/MapViewController.h"

#include <algorithm>
#include <optional>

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

namespace moxel {

MapViewController::MapViewController(AppState& appState, UserInterface& userInterface)
    : state(appState), ui(userInterface) {
    state.view = this;
}

MapViewController::~MapViewController() {
    if (state.view == this)
        state.view = nullptr;
}

void MapViewController::SetGeometry(std::int32_t w, std::int32_t h, std::int32_t left,
                                    std::int32_t top) {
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
    bool handled = false;
    if (const std::optional<EditNames> names = NamesOfEditKey(key, state.editMode)) {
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
    return (tool && tool->Key(*this, key, x, y)) || SharedKey(key, x, y);
}

bool MapViewController::SharedKey(ViewKey key, std::int32_t x, std::int32_t y) {
    MapViewState& view = state.mapView;
    switch (key) {
    case ViewKey::Left:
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
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return;
    }
    if (MapTool* tool = CurrentTool())
        tool->Press(*this, x, y, false);
    state.CommandsChanged();
}

void MapViewController::LeftButtonUp(std::int32_t, std::int32_t) {
    if (!MapShown())
        return;
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return;
    }
    if (MapTool* tool = CurrentTool())
        tool->Release(*this);
    state.CommandsChanged();
}

void MapViewController::RightButtonDown(std::int32_t x, std::int32_t y) {
    state.lastRightPressX = x;
    state.lastRightPressY = y;
}

void MapViewController::MouseMove(std::int32_t x, std::int32_t y, bool leftButtonHeld) {
    if (!MapShown())
        return;
    if (leftButtonHeld) {
        if (state.ignoreNextClick)
            state.ignoreNextClick = false;
        else if (MapTool* tool = CurrentTool())
            tool->Press(*this, x, y, true);
    }
    // The press runs edits that may show dialogs; the map is asked for again after it.
    if (MapShown())
        if (MapTool* tool = CurrentTool())
            tool->Move(*this, x, y);
}

void MapViewController::MouseLeft() {
    if (MapShown())
        if (MapTool* tool = CurrentTool())
            tool->Leave(*this);
}

void MapViewController::ContextMenuClosed() {
    state.ignoreNextClick = true;
}

void MapViewController::RunViewCommand(std::int32_t commandId) {
    if (!MapShown())
        return;
    const std::int32_t x = state.lastRightPressX;
    const std::int32_t y = state.lastRightPressY;
    switch (commandId) {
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
    MapViewState& view = state.mapView;
    ZoomAbout(view, x, y, width, height, zoomIn);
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
    view.redrawEnabled = false;
    bool dialogShown = false;
    bool cloned = false;
    if (object && object->GetKind() == MissionObjectKind::Entity) {
        // Cancelled on an entity: no second dialog for a prop beneath it.
        dialogShown = true;
        cloned = script->CloneObjectAt(p);
    } else if (document.props) {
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
    if (showScript && document.toolPanel)
        document.toolPanel->ShowScript(document.currentScript);
    Redraw();
}

void MapViewController::EditFinished(const MapEdit& edit) {
    if (state.editListener)
        state.editListener->EditFinished(edit);
}

} // namespace moxel
