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

} // namespace moxel
