#include "scripting/PositionObject.h"

#include "scripting/RecordIO.h"

#include <cstdlib>

namespace moxel {
namespace {

// Every point is drawn and picked with a marker of 6.25 m.
constexpr float kMarkerRadius = 6.25f / MapSize;

// The outline of the circle of radius m around (cx, cy), one pixel wide.
void DrawCircle(Bitmap16& target, std::int32_t cx, std::int32_t cy, std::int32_t m,
                std::uint16_t colour, const ObjectView& view) {
    // Far outside the view nothing of it can show.
    const std::int64_t left = std::int64_t(cx) - m, right = std::int64_t(cx) + m;
    const std::int64_t top = std::int64_t(cy) - m, bottom = std::int64_t(cy) + m;
    if (right < 0 || bottom < 0 || left >= view.width || top >= view.height)
        return;
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < view.width && y < view.height)
            target.SetPixel(std::int32_t(x), std::int32_t(y), colour);
    };
    std::int64_t x = m, y = 0, error = 1 - m;
    while (x >= y) {
        plot(cx + x, cy + y);
        plot(cx + y, cy + x);
        plot(cx - y, cy + x);
        plot(cx - x, cy + y);
        plot(cx - x, cy - y);
        plot(cx - y, cy - x);
        plot(cx + y, cy - x);
        plot(cx + x, cy - y);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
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
    : MissionObject(other, newName), radius(other.radius) {}

float PositionObject::PickRadius() const {
    return kMarkerRadius;
}

void PositionObject::Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const {
    DrawMarker(dimmed, view, rotationFlag, ScriptColour(0, 128, 255), GetName(), std::string());
    if (!view.target)
        return;
    const std::int32_t m = PixelOf(view.scale * radius);
    if (m <= 0)
        return;
    const FloatPoint s = view.ToScreen(GetMapPosition());
    DrawCircle(*view.target, PixelOf(s.x), PixelOf(s.y), m,
               dimmed ? DimmedColour() : ScriptColour(255, 255, 255), view);
}

void PositionObject::Write(RecordWriter& out) const {
    WritePositionBlock(out, false);
}

bool PositionObject::Read(std::FILE* file) {
    ReadPositionBlock(file, false);
    return true;
}

} // namespace moxel
