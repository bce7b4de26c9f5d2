#include "editor/MeasureTool.h"

#include "editor/MapViewGeometry.h"
#include "editor/MapViewState.h"

namespace moxel {

void MeasureTool::Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) {
    MapViewState& view = host.View();
    const MapPoint p = ViewToMap(view, x, y);
    if (moving && dragPoint != 0) {
        // A drag moves the point its press set, so that a shaking hand does not set more.
        (dragPoint == 1 ? view.measureA : view.measureB) = p;
    } else if (view.measureASet && !view.measureBSet) {
        view.measureB = p;
        view.measureBSet = true;
        dragPoint = 2;
    } else {
        view.measureA = p;
        view.measureASet = true;
        view.measureBSet = false;
        dragPoint = 1;
    }
    host.Redraw();
}

void MeasureTool::Release(MapToolHost&) {
    dragPoint = 0;
}

} // namespace moxel
