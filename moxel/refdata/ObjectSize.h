#pragma once
// Sizes of placeable things (entity and prop types) and the footprint they cover when turned.

#include <cstdint>

namespace moxel {

// The world is 6400 metres square; radii are kept as a fraction of it.
constexpr float kWorldSize = 6400.0f;
// Sizes are kept in whole slope-map cells.
constexpr float kSlopeCellSize = 6.25f;

struct Size3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Size3&) const = default;
};

// The smallest multiple of a slope-map cell that is not below `value`.
float RoundUpToSlopeCell(float value);
Size3 RoundUpToSlopeCells(const Size3& size);

// `size` with x and z exchanged when the angle lies in [45, 135) or [225, 315) degrees (taken
// modulo 360), unchanged otherwise.
Size3 TurnedFootprint(const Size3& size, float angleDegrees);

// A value read as a double, narrowed to float without leaving the float range undefined:
// magnitudes beyond it become infinities, as IEEE narrowing gives them.
float NarrowToFloat(double value);

// A colour of three random components 0..254 in the display's pixel format, drawn with rand().
std::uint16_t RandomTypeColour();

} // namespace moxel
