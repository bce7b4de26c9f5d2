/*
 * Independent helpers that round sizes to slope cells, turn footprints, narrow doubles and draw
 * random colours.
 */
#include "refdata/ObjectSize.h"

#include "imaging/Display.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace moxel {

float RoundUpToSlopeCell(float value) {
    // For example, 10 is 1.6 cells, which rounds up to 2 and gives 12.5; exact multiples stay
    // unchanged.
    return std::ceil(value / kSlopeCellSize) * kSlopeCellSize;
}

Size3 RoundUpToSlopeCells(const Size3& size) {
    return {RoundUpToSlopeCell(size.x), RoundUpToSlopeCell(size.y), RoundUpToSlopeCell(size.z)};
}

Size3 TurnedFootprint(const Size3& size, float angleDegrees) {
    // fmod keeps the sign, so -90 stays negative until 360 is added; the resulting 270 counts as a
    // quarter turn.
    float a = std::fmod(angleDegrees, 360.0f);
    if (a < 0)
        a += 360.0f;
    bool quarterTurn = (a >= 45.0f && a < 135.0f) || (a >= 225.0f && a < 315.0f);
    if (quarterTurn)
        return {size.z, size.y, size.x};
    return size;
}

float NarrowToFloat(double value) {
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

std::uint16_t RandomTypeColour() {
    auto r = static_cast<std::uint8_t>(std::rand() % 255);
    auto g = static_cast<std::uint8_t>(std::rand() % 255);
    auto b = static_cast<std::uint8_t>(std::rand() % 255);
    return Display::Pack(r, g, b);
}

} // namespace moxel
