#pragma once

#include <cstdint>

namespace moxel {

// A clip rectangle of a drawing call: `left` and `top` are the first columns and rows drawn,
// `right` and `bottom` the first ones no longer drawn (the view's clip is {0, 0, w, h}).
struct ClipRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const ClipRect&) const = default;
};

} // namespace moxel
