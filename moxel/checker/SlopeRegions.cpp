#include "checker/SlopeRegions.h"

#include "terrain/SlopeMap.h"

#include <algorithm>

namespace moxel {

namespace {

// Union-find over run indices, with path halving.
std::int32_t Root(std::vector<std::int32_t>& parent, std::int32_t i) {
    while (parent[std::size_t(i)] != i) {
        parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
        i = parent[std::size_t(i)];
    }
    return i;
}

} // namespace

SlopeRegions::SlopeRegions(const std::vector<std::uint8_t>& cells, std::int32_t width,
                           std::int32_t height) {
    if (width <= 0 || height <= 0 || cells.size() < std::size_t(width) * std::size_t(height))
        return;
    this->width = width;
    this->height = height;
    rowStart.reserve(std::size_t(height) + 1);
    std::vector<std::int32_t> parent;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t above = rowStart.empty() ? 0 : rowStart.back();
        rowStart.push_back(runs.size());
        const std::uint8_t* row = &cells[std::size_t(y) * std::size_t(width)];
        std::size_t touching = above;
        for (std::int32_t x = 0; x < width;) {
            while (x < width && row[x] >= kSlopeImpassable)
                ++x;
            if (x == width)
                break;
            const std::int32_t start = x;
            while (x < width && row[x] < kSlopeImpassable)
                ++x;
            const auto index = std::int32_t(runs.size());
            runs.push_back(Run{start, x, 0});
            parent.push_back(index);
            // Runs of the row above, in order, that end before this one starts (diagonals
            // included) touch no later run of this row either.
            const std::size_t aboveEnd = rowStart.back();
            while (touching < aboveEnd && runs[touching].end < start)
                ++touching;
            for (std::size_t k = touching; k < aboveEnd && runs[k].start <= x; ++k) {
                const std::int32_t a = Root(parent, std::int32_t(k));
                const std::int32_t b = Root(parent, index);
                if (a != b)
                    parent[std::size_t(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    rowStart.push_back(runs.size());
    // Regions are numbered in the order of their first cell.
    std::vector<std::int32_t> regionOfRoot(runs.size(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto root = std::size_t(Root(parent, std::int32_t(i)));
        if (regionOfRoot[root] == 0)
            regionOfRoot[root] = ++regionCount;
        runs[i].region = regionOfRoot[root];
    }
}

std::int32_t SlopeRegions::RegionAt(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const auto first = runs.begin() + std::ptrdiff_t(rowStart[std::size_t(y)]);
    const auto last = runs.begin() + std::ptrdiff_t(rowStart[std::size_t(y) + 1]);
    // The first run that ends after x; x is in it when it starts at or before x.
    const auto run =
        std::upper_bound(first, last, x, [](std::int32_t v, const Run& r) { return v < r.end; });
    return run != last && run->start <= x ? run->region : 0;
}

} // namespace moxel
