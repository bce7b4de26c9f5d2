#pragma once
// What the mouse and keys of the map view work on. Editor-wide (the application state holds
// it); the document layer names it because the tool panel's choices set it.

#include <cstdint>

namespace moxel {

enum class EditMode : std::int32_t {
    None = 0, // no map open
    TextureEdit = 1,
    PropEdit = 2,
    ObjectEdit = 3,
    PointEdit = 4,
    Measure = 5,
    PlayfieldEdit = 6,
};

// The layer the map view shows.
enum class MapLayer : std::int32_t {
    HeightMap = 0,
    TextureMap = 1,
    LightMap = 2,
    SlopeMap = 3,
};

} // namespace moxel
