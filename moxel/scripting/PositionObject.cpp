#include "scripting/PositionObject.h"

#include "scripting/RecordIO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace moxel {
namespace {

// Every point is drawn and picked with a marker of 6.25 m.
constexpr float kMarkerRadius = 6.25f / kMapSize;

// Where the midpoint steps of a circle of radius m put the outline at row offset y of the
// first octant: the largest x with x (x - 1) < m * m - y * y; -1 past the circle.
std::int64_t OutlineColumn(std::int64_t m, std::int64_t y) {
    const std::int64_t room = m * m - y * y;
    if (room <= 0)
        return -1;
    const auto fits = [room](std::int64_t x) { return x * (x - 1) < room; };
    std::int64_t x = std::int64_t(std::sqrt(double(room))) + 1;
    while (x > 0 && !fits(x))
        --x;
    while (fits(x + 1))
        ++x;
    return x;
}

// The outline of the circle of radius m around (cx, cy), one pixel wide. Each step y of the
// first octant sets eight pixels, each offset by y along one axis; only the steps whose y
// brings that coordinate into the view are taken, so a circle far larger than the view (a
// range read from a file) costs no more than the view's size.
void DrawCircle(std::int32_t cx, std::int32_t cy, std::int32_t m, std::uint16_t colour,
                const ObjectView& view) {
    // Far outside the view nothing of it can show.
    const std::int64_t left = std::int64_t(cx) - m, right = std::int64_t(cx) + m;
    const std::int64_t top = std::int64_t(cy) - m, bottom = std::int64_t(cy) + m;
    if (right < 0 || bottom < 0 || left >= view.width || top >= view.height ||
        view.MissesRows(top, bottom))
        return;
    auto plot = [&](std::int64_t x, std::int64_t y) { view.Plot(x, y, colour); };
    const std::int64_t w = view.width;
    // The rows that can take pixels: the view's, or a band's of them.
    std::int64_t rowTop = 0, rowEnd = view.height;
    if (view.banded) {
        rowTop = std::max<std::int64_t>(rowTop, view.bandTop);
        rowEnd = std::min<std::int64_t>(rowEnd, std::int64_t(view.bandTop) + view.target->height);
    }
    const std::int64_t steps[4][2] = {
        {cy - (rowEnd - 1), cy - rowTop}, // cy - y inside
        {rowTop - cy, rowEnd - 1 - cy},   // cy + y inside
        {cx - (w - 1), cx},               // cx - y inside
        {-cx, w - 1 - cx},                // cx + y inside
    };
    for (const auto& range : steps) {
        for (std::int64_t y = std::max<std::int64_t>(range[0], 0); y <= range[1]; ++y) {
            const std::int64_t x = OutlineColumn(m, y);
            if (x < y)
                break;
            plot(cx + x, cy + y);
            plot(cx + y, cy + x);
            plot(cx - y, cy + x);
            plot(cx - x, cy + y);
            plot(cx - x, cy - y);
            plot(cx - y, cy - x);
            plot(cx + y, cy - x);
            plot(cx + x, cy - y);
        }
    }
}

} // namespace

PositionObject::PositionObject() : MissionObject(MissionObjectKind::Position) {}

PositionObject::PositionObject(GroundPoint position, float radiusMetres)
    : MissionObject(MissionObjectKind::Position) {
    SetWorldPosition(position.x, position.y, position.z);
    SetRadius(radiusMetres);
}

PositionObject::PositionObject(const PositionObject& other, const std::string& newName)
    : MissionObject(other, newName), radiusMetres(other.radiusMetres) {}

float PositionObject::PickRadius() const {
    return kMarkerRadius;
}

void PositionObject::Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const {
    DrawMarker(dimmed, view, rotationFlag, ScriptColour(0, 128, 255), GetName(), std::string());
    if (!view.target)
        return;
    const std::int32_t m = PixelOf(view.scale * (radiusMetres / kMapSize));
    if (m <= 0)
        return;
    const FloatPoint s = view.ToScreen(GetMapPosition());
    DrawCircle(PixelOf(s.x), PixelOf(s.y), m, dimmed ? DimmedColour() : ScriptColour(255, 255, 255),
               view);
}

void PositionObject::Write(RecordWriter& out) const {
    WritePositionBlock(out, false);
}

bool PositionObject::Read(std::FILE* file) {
    ReadPositionBlock(file, false);
    return true;
}

} // namespace moxel
