#include "checker/SlopeRegions.h"

#include "terrain/SlopeMap.h"

namespace moxel {

SlopeRegions::SlopeRegions(const std::vector<std::uint8_t>& cells, std::int32_t width,
                           std::int32_t height)
    : width(width), height(height) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (width <= 0 || height <= 0 || cells.size() < count) {
        this->width = 0;
        this->height = 0;
        return;
    }
    labels.assign(count, 0);
    // Each passable cell is labelled when it is put on the stack, so it goes on it once.
    std::vector<std::int32_t> stack;
    for (std::size_t start = 0; start < count; ++start) {
        if (labels[start] != 0 || cells[start] >= SlopeImpassable)
            continue;
        const std::int32_t label = ++regionCount;
        labels[start] = label;
        stack.push_back(std::int32_t(start));
        while (!stack.empty()) {
            const std::int32_t at = stack.back();
            stack.pop_back();
            const std::int32_t x = at % width, y = at / width;
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                const std::int32_t ny = y + dy;
                if (ny < 0 || ny >= height)
                    continue;
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    const std::int32_t nx = x + dx;
                    if (nx < 0 || nx >= width)
                        continue;
                    const std::size_t next = std::size_t(ny) * std::size_t(width) + nx;
                    if (labels[next] == 0 && cells[next] < SlopeImpassable) {
                        labels[next] = label;
                        stack.push_back(std::int32_t(next));
                    }
                }
            }
        }
    }
}

std::int32_t SlopeRegions::RegionAt(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return labels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

} // namespace moxel
