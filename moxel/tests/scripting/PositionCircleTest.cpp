// The range circle of a position: the pixels of the midpoint outline that fall into the view,
// whatever the radius read from a file.
#include "ScriptingTestSupport.h"

#include "imaging/Bitmap16.h"
#include "scripting/ObjectView.h"
#include "scripting/PositionObject.h"
#include "terrain/MapGeometry.h"

namespace moxel::test {
namespace {

constexpr std::int32_t kWidth = 48;
constexpr std::int32_t kHeight = 40;

// The outline as the midpoint steps draw it, step by step over the whole circle.
std::vector<bool> ReferenceOutline(std::int64_t cx, std::int64_t cy, std::int64_t m) {
    std::vector<bool> set(std::size_t(kWidth * kHeight), false);
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            set[std::size_t(y * kWidth + x)] = true;
    };
    for (std::int64_t x = m, y = 0, error = 1 - m; x >= y;) {
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                plot(cx + sx * x, cy + sy * y);
                plot(cx + sx * y, cy + sy * x);
            }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    return set;
}

// Draws a position of the given range at screen point (x, y) of a view of one pixel a metre
// and gives which pixels the outline took; `cx`, `cy` and `m` as the drawing computed them.
std::vector<bool> DrawnOutline(float x, float y, float range, std::int64_t& cx, std::int64_t& cy,
                               std::int64_t& m) {
    const auto target = Bitmap16::Create(kWidth, kHeight);
    ObjectView view;
    view.target = target.get();
    view.scale = kMapSize;
    view.width = kWidth;
    view.height = kHeight;
    PositionObject point(GroundPoint{x, 0, kMapSize - y}, range);
    point.Draw(false, view, false);
    const FloatPoint s = view.ToScreen(point.GetMapPosition());
    cx = PixelOf(s.x);
    cy = PixelOf(s.y);
    m = PixelOf(view.scale * (range / kMapSize));
    const std::uint16_t white = ScriptColour(255, 255, 255);
    std::vector<bool> set(std::size_t(kWidth * kHeight));
    for (std::int32_t py = 0; py < kHeight; ++py)
        for (std::int32_t px = 0; px < kWidth; ++px)
            set[std::size_t(py * kWidth + px)] = target->GetPixel(px, py) == white;
    return set;
}

class RangeCircle : public ScriptingWorld {};

TEST_F(RangeCircle, IsTheMidpointOutlineClippedToTheView) {
    struct Centre {
        float x, y;
    };
    const Centre centres[] = {{24, 20}, {0, 0}, {-30, 15}, {60, -50}, {24, 300}, {47, 39}};
    for (const Centre& c : centres) {
        for (float range : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 377}) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r " << range);
            std::int64_t cx, cy, m;
            const std::vector<bool> drawn = DrawnOutline(c.x, c.y, range, cx, cy, m);
            EXPECT_EQ(drawn, ReferenceOutline(cx, cy, m));
        }
    }
    // A range far beyond the map, its outline crossing the view.
    std::int64_t cx, cy, m;
    const std::vector<bool> drawn = DrawnOutline(24, 1000020, 1000000, cx, cy, m);
    EXPECT_EQ(drawn, ReferenceOutline(cx, cy, m));
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), true), 0);
}

// Before, every step of the outline was visited: a range of 1e30 metres took seconds to draw.
TEST_F(RangeCircle, AroundTheWholeViewDrawsNothing) {
    std::int64_t cx, cy, m;
    const std::vector<bool> drawn = DrawnOutline(24, 20, 1e30f, cx, cy, m);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 0);
}

} // namespace
} // namespace moxel::test
