/*
 * Moves, adds and deletes points of the current point list at the pointer's map position. Press
 * picks a point into `held` and takes its placement once, later presses of the drag move it, and
 * Release hands both to FinishDrag. The list is looked up again on each press, insert and delete
 * rather than kept between events.
 */
#include "editor/PointTool.h"

#include "document/MapDocument.h"
#include "editor/AppState.h"
#include "editor/MapViewGeometry.h"
#include "editor/UserInterface.h"
#include "scripting/PointList.h"
#include "scripting/PositionObject.h"
#include "scripting/Script.h"

namespace moxel {

namespace {

PointList* CurrentList(MapDocument& document) {
    return document.currentScript ? document.currentScript->CurrentPointList() : nullptr;
}

} // namespace

void PointTool::Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool) {
    const MapPoint p = ViewToMap(host.View(), x, y);
    PointList* list = CurrentList(host.Document());
    if (!InsideMap(p) || !list)
        return;
    if (held) {
        // `held` is only compared by address until it is found in the list; one that is gone is
        // dropped, and the point now under the pointer is picked instead.
        bool inList = false;
        for (const auto& point : list->Points())
            inList = inList || point.get() == held;
        if (!inList)
            held = nullptr;
    }
    if (!held) {
        held = list->PointAt(p);
        if (!held)
            return;
        dragStart = held->GetPlacement();
    }
    held->SetMapPosition(p.u, p.v);
    host.Edited(false);
}

void PointTool::Release(MapToolHost& host) {
    if (!held)
        return;
    MissionObject& moved = *held;
    // Cleared before FinishDrag, so that whatever that call reaches sees no drag under way.
    held = nullptr;
    FinishDrag(host, moved, dragStart);
}

bool PointTool::Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) {
    switch (key) {
    case ViewKey::Escape:
        host.State().editMode = EditMode::ObjectEdit;
        held = nullptr;
        host.Redraw();
        return true;
    case ViewKey::Insert:
        InsertAt(host, x, y);
        return true;
    case ViewKey::Delete:
        DeleteAt(host, x, y);
        return true;
    default:
        return false;
    }
}

void PointTool::InsertAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    PointList* list = CurrentList(host.Document());
    if (!list) {
        host.Ui().ShowMessage(kFailedToInsertPoint, kMoxelCaption, MessageIcon::None);
        return;
    }
    list->AddOrMovePoint(ViewToMap(host.View(), x, y));
    host.Edited(false);
}

void PointTool::DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) {
    PointList* list = CurrentList(host.Document());
    if (!list)
        return;
    const MapPoint p = ViewToMap(host.View(), x, y);
    // Compared before the deletion, while PointAt can still find the point, so that `held` does
    // not outlive it.
    if (list->PointAt(p) == held)
        held = nullptr;
    if (list->DeletePointAt(p))
        host.Edited(false);
}

} // namespace moxel
