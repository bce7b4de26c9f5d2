#include "checker/SlopeRegions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moxel {
namespace {

// A slope map drawn in text, one string a row, one digit (the class) a cell; and the regions
// it must have, drawn the same way ('.' for 0, impassable).
struct Case {
    const char* name;
    std::vector<std::string> classes;
    std::vector<std::string> regions;
};

const Case kCases[] = {
    {"steep and gentle cells are passable", {"0123", "2103"}, {"111.", "111."}},
    {"a wall of impassable cells parts the map",
     {"0030", "0030", "0030"},
     {"11.2", "11.2", "11.2"}},
    // 8-connected: a unit passes between two impassable cells that meet at a corner.
    {"cells that meet at a corner are joined", {"03", "30"}, {"1.", ".1"}},
    {"cells a cell apart do not touch", {"0333", "3303"}, {"1...", "..2."}},
    {"a diagonal chain across runs",
     {"0333", "3033", "3303", "3330"},
     {"1...", ".1..", "..1.", "...1"}},
    // Two runs of the first rows are one region only through the bottom row: the labels the
    // top rows had must be joined afterwards.
    {"runs joined further down", {"030", "030", "000"}, {"1.1", "1.1", "111"}},
    {"a comb joined at its back", {"0303030", "0000000"}, {"1.1.1.1", "1111111"}},
    {"pockets enclosed by impassable cells",
     {"33333", "30303", "33333", "00000"},
     {".....", ".1.2.", ".....", "33333"}},
    {"nothing passable", {"33", "33"}, {"..", ".."}},
};

class SlopeRegionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SlopeRegionsTest, LabelsTheEightConnectedPassableParts) {
    const Case& c = GetParam();
    const auto height = std::int32_t(c.classes.size());
    const auto width = std::int32_t(c.classes[0].size());
    std::vector<std::uint8_t> cells;
    for (const std::string& row : c.classes)
        for (char ch : row)
            cells.push_back(std::uint8_t(ch - '0'));
    const SlopeRegions regions(cells, width, height);
    std::vector<std::string> drawn;
    int highest = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t r = regions.RegionAt(x, y);
            highest = std::max(highest, r);
            row += r == 0 ? '.' : char('0' + r);
        }
        drawn.push_back(row);
    }
    EXPECT_EQ(drawn, c.regions);
    EXPECT_EQ(regions.RegionCount(), highest);
    // Outside the map there is no region.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {width, 0}, {0, height}})
        EXPECT_EQ(regions.RegionAt(x, y), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, SlopeRegionsTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(SlopeRegions, TooFewCellsForTheSizeGiveNoRegions) {
    const SlopeRegions regions(std::vector<std::uint8_t>(3, 0), 2, 2);
    EXPECT_EQ(regions.RegionCount(), 0);
    EXPECT_EQ(regions.RegionAt(0, 0), 0);
}

} // namespace
} // namespace moxel
