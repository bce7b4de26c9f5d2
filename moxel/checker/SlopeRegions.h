#pragma once
// The parts of a slope map a ground unit can move through: cells of classes 0 to 2, joined to
// their eight neighbours. Labelled once, so that whether a unit can reach a point is one
// comparison of two labels.

#include <cstdint>
#include <vector>

namespace moxel {

class SlopeRegions {
public:
    // `cells`: width x height slope classes, row by row (as SlopeMap::StampedCells gives them).
    SlopeRegions(const std::vector<std::uint8_t>& cells, std::int32_t width, std::int32_t height);

    // The region of cell (x, y): 0 for an impassable cell and for one outside the map, else
    // the same positive number for every cell of one connected region.
    std::int32_t RegionAt(std::int32_t x, std::int32_t y) const;
    std::int32_t RegionCount() const { return regionCount; }

private:
    std::int32_t width;
    std::int32_t height;
    std::vector<std::int32_t> labels;
    std::int32_t regionCount = 0;
};

} // namespace moxel
