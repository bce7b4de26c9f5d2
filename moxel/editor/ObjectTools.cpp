#include "editor/ObjectTools.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/AppState.h"
#include "editor/MapTools.h"
#include "editor/MapViewGeometry.h"
#include "editor/UserInterface.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/MissionObject.h"
#include "scripting/Script.h"

namespace moxel {

namespace {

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

void ObjectDragTool::Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool) {
    MapDocument& document = host.Document();
    const MapPoint p = ViewToMap(host.View(), x, y);
    if (!InsideMap(p))
        return;
    if (dragged && !document.HoldsObject(dragged))
        dragged = nullptr;
    if (!dragged) {
        MissionObject* picked = Pick(document, p);
        if (!picked)
            return;
        dragged = picked;
        lastPicked = picked;
        dragStart = picked->GetPlacement();
    }
    dragged->SetMapPosition(p.u, p.v);
    // Entities and props whose type shapes the slope map keep their footprint on its grid.
    dragged->SnapIfSlopeModifier();
    host.Edited(false);
}

void ObjectDragTool::Release(MapToolHost& host) {
    if (!dragged)
        return;
    MissionObject& moved = *dragged;
    dragged = nullptr;
    FinishDrag(host, moved, dragStart);
}

bool ObjectDragTool::Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) {
    switch (key) {
    case ViewKey::Insert:
        InsertAt(host, x, y);
        return true;
    case ViewKey::Delete:
        DeleteAt(host, x, y);
        return true;
    case ViewKey::Home:
        EditAt(host, x, y);
        return true;
    default:
        return false;
    }
}

void ObjectDragTool::ForgetVanished(const MapDocument& document) {
    if (dragged && !document.HoldsObject(dragged))
        dragged = nullptr;
    if (lastPicked && !document.HoldsObject(lastPicked))
        lastPicked = nullptr;
}

void ObjectDragTool::InsertAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    MapDocument& document = host.Document();
    const MapViewState& view = host.View();
    const float s = view.MapPixels();
    const MapPoint p = ViewToMap(view, x, y);
    const ObjectTreeNode* item =
        document.toolPanel ? document.toolPanel->SelectedTreeItem() : nullptr;
    const Database* database = CurrentDatabase();
    bool inserted = false;
    // Only points of the map itself take objects.
    if (item && database && x >= 0 && y >= 0 && float(x) < s && float(y) < s && InsideMap(p)) {
        if (IsEntityTypeItem(*item)) {
            const EntityType* type = database->FindEntityTypeByDescription(item->text);
            inserted =
                type && document.currentScript && document.currentScript->AddEntityAt(type, p);
        } else if (IsPropTypeItem(*item)) {
            const PropType* type = database->FindPropTypeByDescription(item->text);
            // The container snaps a prop whose type shapes the slope map.
            inserted = type && document.props &&
                       document.props->InsertProp(type, document.layers.MapToGround(p.u, p.v));
        } else if (IsDropZoneItem(*item)) {
            inserted = document.currentScript && document.currentScript->AddDropZoneAt(p);
        }
    }
    if (!inserted) {
        host.Ui().ShowMessage(kNoObjectTypeSelected, kMoxelCaption, MessageIcon::None);
        return;
    }
    host.Edited(true);
}

MissionObject* PropTool::Pick(MapDocument& document, MapPoint p) {
    return document.props ? document.props->PickProp(p) : nullptr;
}

void PropTool::DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    MapDocument& document = host.Document();
    if (!document.props)
        return;
    // A prop under a drag that goes is let go.
    if (document.props->DeleteProp(ViewToMap(host.View(), x, y), dragged))
        host.Edited(true);
}

void PropTool::EditAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    MapDocument& document = host.Document();
    MapViewState& view = host.View();
    const MapPoint p = ViewToMap(view, x, y);
    // The modal editor runs its own event loop; the view keeps its picture meanwhile.
    view.redrawEnabled = false;
    const bool edited = document.props && document.props->EditProp(p);
    view.redrawEnabled = true;
    if (!edited)
        return;
    // The click that closed the editor is not a click on the map.
    host.State().ignoreNextClick = true;
    host.Edited(true);
}

MissionObject* ObjectTool::Pick(MapDocument& document, MapPoint p) {
    return document.currentScript ? document.currentScript->ObjectAt(p) : nullptr;
}

void ObjectTool::DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    Script* script = host.Document().currentScript;
    if (!script)
        return;
    // An object under a drag that goes is let go.
    if (script->DeleteObjectAt(ViewToMap(host.View(), x, y), dragged))
        host.Edited(true);
}

void ObjectTool::EditAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    AppState& state = host.State();
    MapDocument& document = host.Document();
    MapViewState& view = host.View();
    const MapPoint p = ViewToMap(view, x, y);
    const bool modeChanges = state.editMode != EditMode::ObjectEdit;
    state.editMode = EditMode::ObjectEdit;
    // The modal editor runs its own event loop; the view keeps its picture meanwhile.
    view.redrawEnabled = false;
    const bool edited = document.currentScript && document.currentScript->EditObjectAt(p);
    view.redrawEnabled = true;
    if (!edited) {
        if (modeChanges)
            host.Redraw(); // the status text names the new mode
        return;
    }
    // The click that closed the editor is not a click on the map.
    state.ignoreNextClick = true;
    host.Edited(true);
}

} // namespace moxel
