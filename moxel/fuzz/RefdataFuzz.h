#pragma once
// Shared by the reference data fuzz targets.

#include "FuzzSupport.h"

#include <cmath>

namespace moxel::fuzz {

// Sizes are kept in whole slope cells (checked where floats still hold the fraction).
inline bool InWholeCells(float v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e6f)
        return true;
    float cells = v / 6.25f;
    return cells == std::floor(cells);
}

} // namespace moxel::fuzz
