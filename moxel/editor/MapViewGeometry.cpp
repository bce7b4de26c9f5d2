/*
 * Converts between view pixels and map points, and moves the view by changing its origin and zoom.
 * Map coordinates run from 0 to 1 across the map, so MapPixels() is the scale between the two.
 * Zooming, scrolling and centring finish in HoldMapInView, which limits the origin once the new
 * zoom is set. Cell edges and the brush outline subtract the scaled origin before PixelOf rounds,
 * so the two line up on screen.
 */
#include "editor/MapViewGeometry.h"

#include "scripting/ObjectView.h"

#include <cmath>

namespace moxel {

namespace {

// Each edge is computed from its index, not added to the one before, so rounding errors do not
// build up. At zoom 1 a cell is 4 pixels; with origin 0.25 the offset is 128 and edge 33 falls at
// pixel 4.
CellEdges EdgesFor(float origin, float mapPixels) {
    CellEdges edges{};
    const float cell = mapPixels / float(kTextureMapSide);
    const float offset = origin * mapPixels;
    for (int i = 0; i <= kTextureMapSide; ++i)
        edges.at[i] = PixelOf(float(i) * cell - offset);
    return edges;
}

} // namespace

MapPoint ViewToMap(const MapViewState& view, std::int32_t px, std::int32_t py) {
    const float s = view.MapPixels();
    return MapPoint{float(px) / s + view.originU, float(py) / s + view.originV};
}

FloatPoint MapToView(const MapViewState& view, MapPoint point) {
    const float s = view.MapPixels();
    return FloatPoint{(point.u - view.originU) * s, (point.v - view.originV) * s};
}

std::int32_t ViewPixel(float coordinate) {
    return PixelOf(coordinate);
}

void HoldMapInView(MapViewState& view) {
    const auto hold = [](float& origin) {
        // Negated because a NaN fails every comparison: a plain `origin < 0` would let it through.
        if (!(origin >= 0))
            origin = 0;
        else if (origin > kLastOrigin)
            origin = kLastOrigin;
    };
    hold(view.originU);
    hold(view.originV);
}

float NextZoom(float zoom, bool zoomIn) {
    if (zoomIn) {
        zoom = zoom * kZoomStep;
        if (zoom > kMaxZoom)
            zoom = kMaxZoom;
    } else {
        zoom = zoom / kZoomStep;
        if (zoom < kMinZoom)
            zoom = kMinZoom;
    }
    return zoom;
}

void ZoomAbout(MapViewState& view, std::int32_t px, std::int32_t py, std::int32_t width,
               std::int32_t height, bool zoomIn) {
    const MapPoint p = ViewToMap(view, px, py);
    view.zoom = NextZoom(view.zoom, zoomIn);
    CentreOn(view, p, width, height);
}

void ZoomKeepingPoint(MapViewState& view, std::int32_t px, std::int32_t py, int steps) {
    const MapPoint p = ViewToMap(view, px, py);
    for (int i = 0; i < steps; ++i)
        view.zoom = NextZoom(view.zoom, true);
    for (int i = 0; i > steps; --i)
        view.zoom = NextZoom(view.zoom, false);
    const float s = view.MapPixels();
    // ViewToMap solved for the origin. From zoom 1 and origin 0, pixel 256 is map point 0.5; one
    // step in gives 640 map pixels and an origin of 0.5 - 0.4 = 0.1.
    view.originU = p.u - float(px) / s;
    view.originV = p.v - float(py) / s;
    HoldMapInView(view);
}

void ScrollBy(MapViewState& view, float du, float dv) {
    view.originU += du;
    view.originV += dv;
    HoldMapInView(view);
}

void PanBy(MapViewState& view, std::int32_t dx, std::int32_t dy) {
    const float s = view.MapPixels();
    ScrollBy(view, -float(dx) / s, -float(dy) / s);
}

void ShowWholeMap(MapViewState& view) {
    view.zoom = kMinZoom;
    view.originU = 0;
    view.originV = 0;
}

void CentreOn(MapViewState& view, MapPoint p, std::int32_t width, std::int32_t height) {
    const float side = 2.0f * view.zoom * float(kHeightMapSide);
    view.originU = p.u - float(width) / side;
    view.originV = p.v - float(height) / side;
    HoldMapInView(view);
}

void CentreViewOn(MapViewState& view, MapPoint p) {
    // Before the first redraw viewRect is empty, and the point then lands at the top-left corner
    // instead.
    CentreOn(view, p, view.viewRect.Width(), view.viewRect.Height());
}

std::int32_t CellPictureSize(const MapViewState& view) {
    // The extra pixel covers cells of fractional size: at 6.25 pixels, neighbouring truncated
    // edges lie 6 or 7 apart, so the picture is 7.
    return PixelOf(view.MapPixels() / float(kTextureMapSide)) + 1;
}

CellEdges ColumnEdges(const MapViewState& view) {
    return EdgesFor(view.originU, view.MapPixels());
}

CellEdges RowEdges(const MapViewState& view) {
    return EdgesFor(view.originV, view.MapPixels());
}

PixelRect BrushOutlineRect(const MapViewState& view, int brushSize, std::int32_t px,
                           std::int32_t py) {
    const MapPoint p = ViewToMap(view, px, py);
    // First cell relative to the one under the pointer. Size 3 gives d = -1 and side 3, centred;
    // size 4 gives d = -2 and side 4, so an even brush reaches one cell further left and up.
    const int d = int(std::trunc(-double(brushSize) / 2));
    const int side = int(std::trunc(double(brushSize + 1) / 2)) - d;
    const float tileU = std::trunc(p.u * float(kTextureMapSide)) + float(d);
    const float tileV = std::trunc(p.v * float(kTextureMapSide)) + float(d);
    const float s = view.MapPixels();
    const float cell = s / float(kTextureMapSide);
    const std::int32_t x0 = PixelOf(tileU * cell - view.originU * s);
    const std::int32_t y0 = PixelOf(tileV * cell - view.originV * s);
    const std::int32_t x1 = PixelOf((tileU + float(side)) * cell - view.originU * s);
    const std::int32_t y1 = PixelOf((tileV + float(side)) * cell - view.originV * s);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace moxel
