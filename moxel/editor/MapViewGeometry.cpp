#include "editor/MapViewGeometry.h"

#include <cmath>

#include "scripting/ObjectView.h"

namespace moxel {

namespace {

CellEdges EdgesFor(float origin, float mapPixels) {
    CellEdges edges{};
    const float cell = mapPixels / float(TextureMapSide);
    const float offset = origin * mapPixels;
    for (int i = 0; i <= TextureMapSide; ++i)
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

void ZoomAbout(MapViewState& view, std::int32_t px, std::int32_t py, std::int32_t width,
               std::int32_t height, bool zoomIn) {
    const MapPoint p = ViewToMap(view, px, py);
    float zoom = view.zoom;
    if (zoomIn) {
        zoom = zoom * kZoomStep;
        if (zoom > kMaxZoom)
            zoom = kMaxZoom;
    } else {
        zoom = zoom / kZoomStep;
        if (zoom < kMinZoom)
            zoom = kMinZoom;
    }
    view.zoom = zoom;
    const float side = 2.0f * zoom * float(HeightMapSide);
    view.originU = p.u - float(width) / side;
    view.originV = p.v - float(height) / side;
    // NaN from a damaged state goes to 0 as well.
    if (!(view.originU >= 0))
        view.originU = 0;
    if (!(view.originV >= 0))
        view.originV = 0;
}

void ScrollBy(MapViewState& view, float du, float dv) {
    view.originU += du;
    view.originV += dv;
    if (view.originU < 0)
        view.originU = 0;
    if (view.originV < 0)
        view.originV = 0;
}

std::int32_t CellPictureSize(const MapViewState& view) {
    return PixelOf(view.MapPixels() / float(TextureMapSide)) + 1;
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
    const int d = int(std::trunc(-double(brushSize) / 2));
    const int side = int(std::trunc(double(brushSize + 1) / 2)) - d;
    const float tileU = std::trunc(p.u * float(TextureMapSide)) + float(d);
    const float tileV = std::trunc(p.v * float(TextureMapSide)) + float(d);
    const float s = view.MapPixels();
    const float cell = s / float(TextureMapSide);
    const std::int32_t x0 = PixelOf(tileU * cell - view.originU * s);
    const std::int32_t y0 = PixelOf(tileV * cell - view.originV * s);
    const std::int32_t x1 = PixelOf((tileU + float(side)) * cell - view.originU * s);
    const std::int32_t y1 = PixelOf((tileV + float(side)) * cell - view.originV * s);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace moxel
