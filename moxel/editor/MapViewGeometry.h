#pragma once
// The map view's arithmetic, free of any window: view pixels and map points, zoom about the
// pointer, scrolling, the texture cells' places on the view and the brush outline. All of it
// works on the map view's state.

#include "editor/MapViewState.h"
#include "imaging/Bitmap16.h"
#include "terrain/MapGeometry.h"

#include <cstdint>

namespace moxel {

inline constexpr float kZoomStep = 1.25f;
inline constexpr float kMinZoom = 1.0f;
inline constexpr float kMaxZoom = 40.0f;
// Arrow keys scroll by this much of the map side.
inline constexpr float kScrollStep = 0.02f;
// Grid lines every texture cell (50 m).
inline constexpr float kGridSpacing = kTextureCellSize;

// Whether the map point lies on the map itself: u and v in [0, 1).
inline bool InsideMap(MapPoint p) {
    return p.u >= 0 && p.v >= 0 && p.u < 1 && p.v < 1;
}

// u = px / S + o_u, v = py / S + o_v.
MapPoint ViewToMap(const MapViewState& view, std::int32_t px, std::int32_t py);
// ((u - o_u) S, (v - o_v) S).
FloatPoint MapToView(const MapViewState& view, MapPoint point);
// A view coordinate as a whole pixel (toward zero), held far away when huge.
std::int32_t ViewPixel(float coordinate);

// The largest origin coordinate: the map's last row and column of texture cells stay in
// view, so no zoom or scroll leaves the view without any of the map.
inline constexpr float kLastOrigin = 1.0f - 1.0f / float(kTextureMapSide);
// Holds each origin coordinate within 0 to kLastOrigin (a NaN from a damaged state goes to 0).
void HoldMapInView(MapViewState& view);

// The zoom one step in (x 1.25) or out (/ 1.25) from `zoom`, within 1 to 40.
float NextZoom(float zoom, bool zoomIn);

// One zoom step about the view pixel (px, py) of a view of width x height pixels: the zoom
// goes up or down by 1.25 within 1 to 40, and the map point under the pointer becomes the
// view's centre; the origin is then held. The texture cells' pictures are the caller's to
// prepare again.
void ZoomAbout(MapViewState& view, std::int32_t px, std::int32_t py, std::int32_t width,
               std::int32_t height, bool zoomIn);
// The mouse wheel: `steps` zoom steps (positive in, negative out) about the view pixel
// (px, py), the map point under the pointer staying under it; the origin is then held.
void ZoomKeepingPoint(MapViewState& view, std::int32_t px, std::int32_t py, int steps);
// Moves the origin by (du, dv), then holds it.
void ScrollBy(MapViewState& view, float du, float dv);
// A drag with the middle button: the map follows the pointer by (dx, dy) view pixels.
void PanBy(MapViewState& view, std::int32_t dx, std::int32_t dy);
// View > Whole Map: zoom 1 from the origin.
void ShowWholeMap(MapViewState& view);
// The map point `p` at the centre of a view of width x height pixels, the zoom kept; the
// origin is then held.
void CentreOn(MapViewState& view, MapPoint p, std::int32_t width, std::int32_t height);
// The same in the client rectangle the last redraw recorded.
void CentreViewOn(MapViewState& view, MapPoint p);

// The side, in pixels, of the scaled texture cell pictures at the view's zoom.
std::int32_t CellPictureSize(const MapViewState& view);
// Where the texture cells of a row (or the rows of a column) start on the view: entry i is
// trunc(i T - o S) with T = S / 128, for i = 0 to 128.
struct CellEdges {
    std::int32_t at[kTextureMapSide + 1];
};
CellEdges ColumnEdges(const MapViewState& view);
CellEdges RowEdges(const MapViewState& view);

struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};
// The square of brushSize x brushSize texture cells the brush paints about the pointer, in
// view pixels.
PixelRect BrushOutlineRect(const MapViewState& view, int brushSize, std::int32_t px,
                           std::int32_t py);

} // namespace moxel
