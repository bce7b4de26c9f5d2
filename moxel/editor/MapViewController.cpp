#include "editor/MapViewController.h"

#include <algorithm>

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/MapViewDrawing.h"
#include "imaging/Display.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/MissionObject.h"
#include "scripting/PointList.h"
#include "scripting/Script.h"
#include "terrain/Playfield.h"
#include "terrain/TextureMap.h"

namespace moxel {

namespace {

bool InsideMap(MapPoint p) {
    return p.u >= 0 && p.v >= 0 && p.u < 1 && p.v < 1;
}

// Entities and props whose type shapes the slope map keep their footprint on its grid.
void SnapIfModifier(MissionObject& object) {
    if (const EntityType* type = object.SlopeModifierEntityType()) {
        if (type->slopeModifier != 0)
            object.SnapToSlopeGrid(type->Footprint(object.GetRotationDegrees()));
    } else if (const PropType* type = object.SlopeModifierPropType()) {
        if (type->slopeModifier != 0)
            object.SnapToSlopeGrid(type->Footprint(object.GetRotationDegrees()));
    }
}

bool IsEntityTypeItem(const ObjectTreeNode& item) {
    return item.kind == ObjectTreeNodeKind::EntityType && item.parent && item.parent->parent &&
           item.parent->parent->kind == ObjectTreeNodeKind::FactionRoot;
}

bool IsPropTypeItem(const ObjectTreeNode& item) {
    return item.kind == ObjectTreeNodeKind::PropType && item.parent &&
           item.parent->kind == ObjectTreeNodeKind::PropRoot && !item.parent->parent;
}

bool IsDropZoneItem(const ObjectTreeNode& item) {
    return item.kind == ObjectTreeNodeKind::DropZone && item.parent &&
           item.parent->kind == ObjectTreeNodeKind::SpecialRoot;
}

} // namespace

MapViewController::MapViewController(AppState& appState, UserInterface& userInterface)
    : state(appState), ui(userInterface) {
    state.view = this;
}

MapViewController::~MapViewController() {
    if (state.view == this)
        state.view = nullptr;
}

MapDocument* MapViewController::Document() const {
    return state.MapOpen() ? state.document.get() : nullptr;
}

void MapViewController::SetGeometry(std::int32_t w, std::int32_t h, std::int32_t left,
                                    std::int32_t top) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    screenLeft = left;
    screenTop = top;
}

void MapViewController::Redraw() {
    MapDocument* document = Document();
    if (!document)
        return;
    MapViewState& view = document->view;
    view.viewRect = IntRect{0, 0, width, height};
    view.screenRect = IntRect{screenLeft, screenTop, screenLeft + width, screenTop + height};
    view.brushOutlineShown = false;
    if (!view.redrawEnabled)
        return;
    Display* display = CurrentDisplay();
    if (!display)
        return;
    if (panelPainter && document->toolPanel)
        panelPainter(*document->toolPanel, view);
    if (!DrawMapView(state, *document, CanvasFor(*display, width, height)))
        ui.ShowMessage(kMissingCellPictureMessage, kMoxelCaption, MessageIcon::None);
    display->Present(width, height);
}

bool MapViewController::KeyDown(ViewKey key, std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return false;
    const EditMode mode = state.editMode;
    const bool objects = mode == EditMode::PropEdit || mode == EditMode::ObjectEdit;
    switch (key) {
    case ViewKey::Escape:
        if (mode != EditMode::PointEdit)
            return false;
        state.editMode = EditMode::ObjectEdit;
        document->view.heldPoint = nullptr;
        Redraw();
        return true;
    case ViewKey::Left:
        ScrollBy(document->view, -kScrollStep, 0);
        Redraw();
        return true;
    case ViewKey::Right:
        ScrollBy(document->view, kScrollStep, 0);
        Redraw();
        return true;
    case ViewKey::Up:
        ScrollBy(document->view, 0, -kScrollStep);
        Redraw();
        return true;
    case ViewKey::Down:
        ScrollBy(document->view, 0, kScrollStep);
        Redraw();
        return true;
    case ViewKey::PadPlus:
    case ViewKey::PadMinus: {
        const bool plus = key == ViewKey::PadPlus;
        if (mode == EditMode::PlayfieldEdit) {
            Playfield playfield = PlayfieldOf(document->environment);
            if (plus)
                playfield.Grow();
            else
                playfield.Shrink();
            ChangePlayfield(playfield);
            FinishPlayfieldEdit();
        } else {
            Zoom(x, y, plus);
        }
        return true;
    }
    case ViewKey::Insert:
        if (objects)
            InsertObjectAt(x, y);
        else if (mode == EditMode::PointEdit)
            InsertPointAt(x, y);
        else
            return false;
        return true;
    case ViewKey::Delete:
        if (objects)
            DeleteObjectAt(x, y);
        else if (mode == EditMode::PointEdit)
            DeletePointAt(x, y);
        else
            return false;
        return true;
    case ViewKey::Home:
        EditObjectAt(x, y);
        return true;
    case ViewKey::End:
        CloneObjectAt(x, y);
        return true;
    case ViewKey::Other:
        return false;
    }
    return false;
}

void MapViewController::LeftButtonDown(std::int32_t x, std::int32_t y) {
    if (!Document())
        return;
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return;
    }
    LeftPress(x, y, false);
}

void MapViewController::LeftButtonUp(std::int32_t x, std::int32_t y) {
    (void)x;
    (void)y;
    MapDocument* document = Document();
    if (!document)
        return;
    if (state.ignoreNextClick) {
        state.ignoreNextClick = false;
        return;
    }
    MapViewState& view = document->view;
    measureDragPoint = 0;
    switch (state.editMode) {
    case EditMode::TextureEdit:
        if (view.paintStrokeOpen) {
            view.paintStrokeOpen = false;
            // The stroke drew bare texture cells; the whole view (light, grid, objects) is
            // shown again over them.
            Redraw();
        }
        break;
    case EditMode::PropEdit:
    case EditMode::ObjectEdit:
        if (view.draggedObject) {
            view.lastMovedObject = view.draggedObject;
            view.draggedObject = nullptr;
        }
        break;
    case EditMode::PointEdit:
        view.heldPoint = nullptr;
        break;
    case EditMode::PlayfieldEdit:
        FinishPlayfieldEdit();
        break;
    default:
        break;
    }
}

void MapViewController::RightButtonDown(std::int32_t x, std::int32_t y) {
    state.lastRightPressX = x;
    state.lastRightPressY = y;
}

void MapViewController::MouseMove(std::int32_t x, std::int32_t y, bool leftButtonHeld) {
    if (!Document())
        return;
    if (leftButtonHeld) {
        if (state.ignoreNextClick)
            state.ignoreNextClick = false;
        else
            LeftPress(x, y, true);
    }
    // The press runs edits that may show dialogs; the map is asked for again after it.
    if (Document() && state.editMode == EditMode::TextureEdit)
        MoveBrushOutline(x, y);
}

void MapViewController::MouseLeft() {
    EraseBrushOutline();
}

void MapViewController::ContextMenuClosed() {
    state.ignoreNextClick = true;
}

void MapViewController::RunViewCommand(std::int32_t commandId) {
    if (!Document())
        return;
    const std::int32_t x = state.lastRightPressX;
    const std::int32_t y = state.lastRightPressY;
    const bool points = state.editMode == EditMode::PointEdit;
    switch (commandId) {
    case CommandId::EditUndo:
        Undo();
        break;
    case CommandId::InsertObject:
        if (points)
            InsertPointAt(x, y);
        else
            InsertObjectAt(x, y);
        break;
    case CommandId::DeleteObject:
        if (points)
            DeletePointAt(x, y);
        else
            DeleteObjectAt(x, y);
        break;
    case CommandId::EditObject:
        EditObjectAt(x, y);
        break;
    case CommandId::CloneObject:
        CloneObjectAt(x, y);
        break;
    default:
        break;
    }
}

void MapViewController::LeftPress(std::int32_t x, std::int32_t y, bool moving) {
    switch (state.editMode) {
    case EditMode::TextureEdit:
        Paint(x, y);
        break;
    case EditMode::PropEdit:
    case EditMode::ObjectEdit:
        DragObject(x, y);
        break;
    case EditMode::PointEdit:
        DragPoint(x, y);
        break;
    case EditMode::Measure:
        SetMeasurePoint(x, y, moving);
        break;
    case EditMode::PlayfieldEdit:
        MovePlayfield(x, y);
        break;
    case EditMode::None:
        break;
    }
}

void MapViewController::Paint(std::int32_t x, std::int32_t y) {
    MapDocument& document = *Document();
    TextureMap* map = document.textureMap.get();
    if (!map)
        return;
    MapViewState& view = document.view;
    if (!view.paintStrokeOpen) {
        map->BeginStroke();
        view.paintStrokeOpen = true;
    }
    const MapPoint p = ViewToMap(view, x, y);
    map->PaintAt(p.u, p.v);
    document.modified = true;
    Display* display = CurrentDisplay();
    if (!display || !view.redrawEnabled)
        return;
    ClipRect drawn;
    if (!DrawChangedTextureCells(document, CanvasFor(*display, width, height), drawn))
        ui.ShowMessage(kMissingCellPictureMessage, kMoxelCaption, MessageIcon::None);
    // Only the changed cells are presented, so the outline on the window would stay over
    // the cells beneath it: it is taken off first.
    EraseBrushOutline();
    display->PresentRect(drawn);
}

void MapViewController::DragObject(std::int32_t x, std::int32_t y) {
    MapDocument& document = *Document();
    MapViewState& view = document.view;
    const MapPoint p = ViewToMap(view, x, y);
    if (!InsideMap(p))
        return;
    if (view.draggedObject && !IsLiveObject(view.draggedObject))
        view.draggedObject = nullptr;
    if (!view.draggedObject) {
        MissionObject* picked = nullptr;
        if (state.editMode == EditMode::PropEdit) {
            if (document.props)
                picked = document.props->PickProp(p);
        } else if (document.currentScript) {
            picked = document.currentScript->ObjectAt(p);
        }
        if (!picked)
            return;
        picked->SaveUndoPosition();
        view.draggedObject = picked;
    }
    view.draggedObject->SetMapPosition(p.u, p.v);
    SnapIfModifier(*view.draggedObject);
    Edited(false);
}

void MapViewController::DragPoint(std::int32_t x, std::int32_t y) {
    MapDocument& document = *Document();
    MapViewState& view = document.view;
    const MapPoint p = ViewToMap(view, x, y);
    if (!InsideMap(p) || !document.currentScript)
        return;
    PointList* list = document.currentScript->CurrentPointList();
    if (!list)
        return;
    if (view.heldPoint) {
        bool inList = false;
        for (const auto& point : list->Points())
            inList = inList || point.get() == view.heldPoint;
        if (!inList)
            view.heldPoint = nullptr;
    }
    if (!view.heldPoint)
        view.heldPoint = list->PointAt(p);
    if (!view.heldPoint)
        return;
    view.heldPoint->SetMapPosition(p.u, p.v);
    Edited(false);
}

void MapViewController::SetMeasurePoint(std::int32_t x, std::int32_t y, bool moving) {
    MapViewState& view = Document()->view;
    const MapPoint p = ViewToMap(view, x, y);
    if (moving && measureDragPoint != 0) {
        // A drag moves the point its press set, so that a shaking hand does not set more.
        (measureDragPoint == 1 ? view.measureA : view.measureB) = p;
    } else if (view.measureASet && !view.measureBSet) {
        view.measureB = p;
        view.measureBSet = true;
        measureDragPoint = 2;
    } else {
        view.measureA = p;
        view.measureASet = true;
        view.measureBSet = false;
        measureDragPoint = 1;
    }
    Redraw();
}

void MapViewController::MovePlayfield(std::int32_t x, std::int32_t y) {
    MapDocument& document = *Document();
    const MapPoint p = ViewToMap(document.view, x, y);
    const WorldPoint world = MapToWorld(p.u, p.v);
    Playfield playfield = PlayfieldOf(document.environment);
    playfield.MoveOriginTo(world.x, world.z);
    ChangePlayfield(playfield);
}

void MapViewController::ChangePlayfield(const Playfield& playfield) {
    MapDocument& document = *state.document;
    const Playfield old = PlayfieldOf(document.environment);
    if (old.originX != playfield.originX || old.originZ != playfield.originZ ||
        old.aspect != playfield.aspect) {
        SetPlayfield(document.environment, playfield);
        document.modified = true;
        playfieldMoved = true;
    }
    Redraw();
}

void MapViewController::FinishPlayfieldEdit() {
    if (!playfieldMoved)
        return;
    playfieldMoved = false;
    // The slope map covers the playfield: computed again, as after a height map import, so
    // that the slope layer and a save show the playfield as it is now.
    state.document->ComputeSlopeMap();
    Redraw();
}

void MapViewController::Zoom(std::int32_t x, std::int32_t y, bool zoomIn) {
    MapDocument& document = *Document();
    ZoomAbout(document.view, x, y, width, height, zoomIn);
    if (document.textureMap)
        document.textureMap->PrepareCellImages(document.view.zoom, CellPictureSize(document.view));
    Redraw();
}

void MapViewController::InvertOutline() const {
    Display* display = CurrentDisplay();
    if (!display || outline.width <= 0 || outline.height <= 0)
        return;
    const PixelRect& r = outline;
    // Four edges, each pixel inverted once (a corner inverted twice would not show).
    display->InvertRect(r.x, r.y, r.width, 1);
    if (r.height > 1)
        display->InvertRect(r.x, r.y + r.height - 1, r.width, 1);
    if (r.height > 2) {
        display->InvertRect(r.x, r.y + 1, 1, r.height - 2);
        if (r.width > 1)
            display->InvertRect(r.x + r.width - 1, r.y + 1, 1, r.height - 2);
    }
}

void MapViewController::EraseBrushOutline() {
    MapDocument* document = state.document.get();
    if (!document || !document->view.brushOutlineShown)
        return;
    InvertOutline();
    document->view.brushOutlineShown = false;
}

void MapViewController::MoveBrushOutline(std::int32_t x, std::int32_t y) {
    MapDocument& document = *Document();
    if (!document.textureMap)
        return;
    EraseBrushOutline();
    MapViewState& view = document.view;
    outline = BrushOutlineRect(view, document.textureMap->BrushSize(), x, y);
    InvertOutline();
    view.brushOutlineX = x;
    view.brushOutlineY = y;
    view.brushOutlineShown = true;
}

void MapViewController::Edited(bool showScript) {
    MapDocument& document = *state.document;
    document.modified = true;
    if (showScript && document.toolPanel)
        document.toolPanel->ShowScript(document.currentScript);
    Redraw();
}

bool MapViewController::IsLiveObject(const MissionObject* object) const {
    const MapDocument* document = state.document.get();
    return document && document->HoldsObject(object);
}

void MapViewController::Undo() {
    MapDocument* document = Document();
    if (!document)
        return;
    MapViewState& view = document->view;
    switch (state.editMode) {
    case EditMode::TextureEdit:
        if (!document->textureMap || !document->textureMap->UndoAvailable())
            return;
        document->textureMap->UndoStroke();
        break;
    case EditMode::PropEdit:
    case EditMode::ObjectEdit:
        if (!IsLiveObject(view.lastMovedObject)) {
            // Its owner went some other way (the tool panel deleted its action).
            view.lastMovedObject = nullptr;
            return;
        }
        view.lastMovedObject->RestoreUndoPosition();
        break;
    default:
        return;
    }
    Edited(false);
}

void MapViewController::InsertObjectAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    const MapViewState& view = document->view;
    const float s = view.MapPixels();
    const MapPoint p = ViewToMap(view, x, y);
    const ObjectTreeNode* item =
        document->toolPanel ? document->toolPanel->SelectedTreeItem() : nullptr;
    const Database* database = CurrentDatabase();
    bool inserted = false;
    // Only points of the map itself take objects.
    if (item && database && x >= 0 && y >= 0 && float(x) < s && float(y) < s && InsideMap(p)) {
        if (IsEntityTypeItem(*item)) {
            const EntityType* type = database->FindEntityTypeByDescription(item->text);
            inserted =
                type && document->currentScript && document->currentScript->AddEntityAt(type, p);
        } else if (IsPropTypeItem(*item)) {
            const PropType* type = database->FindPropTypeByDescription(item->text);
            // The container snaps a prop whose type shapes the slope map.
            inserted = type && document->props &&
                       document->props->InsertProp(type, document->layers.MapToGround(p.u, p.v));
        } else if (IsDropZoneItem(*item)) {
            inserted = document->currentScript && document->currentScript->AddDropZoneAt(p);
        }
    }
    if (!inserted) {
        ui.ShowMessage(kNoObjectTypeSelected, kMoxelCaption, MessageIcon::None);
        return;
    }
    Edited(true);
}

void MapViewController::DeleteObjectAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    MapViewState& view = document->view;
    const MapPoint p = ViewToMap(view, x, y);
    bool deleted = false;
    const bool modeChanges =
        state.editMode != EditMode::PropEdit && state.editMode != EditMode::ObjectEdit;
    if (state.editMode == EditMode::PropEdit) {
        if (document->props) {
            if (document->props->PickProp(p) == view.draggedObject)
                view.draggedObject = nullptr;
            deleted = document->props->DeleteProp(p, view.lastMovedObject);
        }
    } else {
        state.editMode = EditMode::ObjectEdit;
        if (Script* script = document->currentScript) {
            if (script->ObjectAt(p) == view.draggedObject)
                view.draggedObject = nullptr;
            deleted = script->DeleteObjectAt(p, view.lastMovedObject);
        }
    }
    if (deleted)
        Edited(true);
    else if (modeChanges)
        Redraw(); // the status text names the new mode
}

void MapViewController::EditObjectAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    MapViewState& view = document->view;
    const MapPoint p = ViewToMap(view, x, y);
    // The modal editor runs its own event loop; the view keeps its picture meanwhile.
    view.redrawEnabled = false;
    bool edited = false;
    const bool modeChanges =
        state.editMode != EditMode::PropEdit && state.editMode != EditMode::ObjectEdit;
    if (state.editMode == EditMode::PropEdit) {
        edited = document->props && document->props->EditProp(p);
    } else {
        state.editMode = EditMode::ObjectEdit;
        edited = document->currentScript && document->currentScript->EditObjectAt(p);
    }
    view.redrawEnabled = true;
    if (!edited) {
        if (modeChanges)
            Redraw();
        return;
    }
    // The click that closed the editor is not a click on the map.
    state.ignoreNextClick = true;
    Edited(true);
}

void MapViewController::CloneObjectAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    MapViewState& view = document->view;
    const MapPoint p = ViewToMap(view, x, y);
    Script* script = document->currentScript;
    const MissionObject* object = script ? script->ObjectAt(p) : nullptr;
    view.redrawEnabled = false;
    bool dialogShown = false;
    bool cloned = false;
    if (object && object->GetKind() == MissionObjectKind::Entity) {
        // Cancelled on an entity: no second dialog for a prop beneath it.
        dialogShown = true;
        cloned = script->CloneObjectAt(p);
    } else if (document->props) {
        dialogShown = document->props->PickProp(p) != nullptr;
        cloned = document->props->CloneProp(p);
    }
    view.redrawEnabled = true;
    if (dialogShown)
        state.ignoreNextClick = true;
    if (cloned)
        Edited(true);
}

void MapViewController::InsertPointAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    PointList* list =
        document->currentScript ? document->currentScript->CurrentPointList() : nullptr;
    if (!list) {
        ui.ShowMessage(kFailedToInsertPoint, kMoxelCaption, MessageIcon::None);
        return;
    }
    const MapPoint p = ViewToMap(document->view, x, y);
    list->AddOrMovePoint(p);
    Edited(false);
}

void MapViewController::DeletePointAt(std::int32_t x, std::int32_t y) {
    MapDocument* document = Document();
    if (!document)
        return;
    PointList* list =
        document->currentScript ? document->currentScript->CurrentPointList() : nullptr;
    if (!list)
        return;
    MapViewState& view = document->view;
    const MapPoint p = ViewToMap(view, x, y);
    if (list->PointAt(p) == view.heldPoint)
        view.heldPoint = nullptr;
    if (list->DeletePointAt(p))
        Edited(false);
}

} // namespace moxel
