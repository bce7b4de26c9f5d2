#pragma once
// The map view's state for the open map: where it looks and at what zoom, the layer it shows,
// its size as the last redraw found it, and the measuring points it draws. Made with each map
// and gone with it; what a gesture holds (a stroke, a drag) belongs to the tool of its mode.

#include "terrain/MapGeometry.h"

#include <cstdint>

namespace moxel {

// The layer the map view shows.
enum class MapLayer : std::int32_t {
    HeightMap = 0,
    TextureMap = 1,
    LightMap = 2,
    SlopeMap = 3,
};

struct IntRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

struct MapViewState {
    // Map point at the view's top-left pixel.
    float originU = 0;
    float originV = 0;
    // The whole map is zoom * 512 pixels wide.
    float zoom = 1;
    // Client rectangle, and the same in screen coordinates, recorded at every redraw.
    IntRect viewRect;
    IntRect screenRect;
    MapLayer layer = MapLayer::TextureMap;
    // Cleared while an object is edited in a modal editor.
    bool redrawEnabled = true;
    // Measure points A and B in map coordinates. The measure tool sets them; the line between
    // them is drawn in every mode, so they outlast the mode.
    MapPoint measureA;
    MapPoint measureB;
    bool measureASet = false;
    bool measureBSet = false;

    // Pixels for the whole map side at the current zoom.
    float MapPixels() const { return zoom * 512.0f; }
};

} // namespace moxel
