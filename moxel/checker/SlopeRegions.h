#pragma once
// The parts of a slope map a ground unit can move through: cells of classes 0 to 2, joined to
// their eight neighbours. Labelled once, so that whether a unit can reach a point is the
// comparison of two labels.
//
// The labelling works on runs of passable cells along the rows (a flat playfield row is one
// run), joining each run to the runs of the row above that touch it, diagonals included; a
// cell's region is found again by its row's runs.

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
    struct Run {
        std::int32_t start; // first cell
        std::int32_t end;   // one past the last
        std::int32_t region;
    };

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Run> runs;
    // The runs of row y are runs[rowStart[y]] up to runs[rowStart[y + 1]].
    std::vector<std::size_t> rowStart;
    std::int32_t regionCount = 0;
};

} // namespace moxel
