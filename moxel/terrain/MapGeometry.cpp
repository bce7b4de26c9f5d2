#include "terrain/MapGeometry.h"

#include <algorithm>

namespace moxel {

namespace {

// Below 0 (or not a number) becomes 0; the far edge and beyond become the last metre.
float ClampToMap(float value) {
    if (!(value >= 0))
        return 0;
    if (value >= MapSize)
        return MapSize - 1;
    return value;
}

} // namespace

float HeightAt(const Image& heightImage, float x, float r) {
    if (heightImage.width != HeightMapSide || heightImage.height != HeightMapSide ||
        heightImage.bytesPerPixel != 1 || !heightImage.pixels)
        return 0;
    x = ClampToMap(x);
    r = ClampToMap(r);
    const float fx = x * 0.08f;
    const float fr = r * 0.08f;
    const std::int32_t c = static_cast<std::int32_t>(fx);
    const std::int32_t w = static_cast<std::int32_t>(fr);
    const float dx = fx - static_cast<float>(c);
    const float dr = fr - static_cast<float>(w);

    const auto height = [&](std::int32_t column, std::int32_t row) {
        column = std::min(column, HeightMapSide - 1);
        row = std::min(row, HeightMapSide - 1);
        return static_cast<float>(*heightImage.PixelAt(column, row));
    };
    const float h00 = height(c, w);
    const float h10 = height(c + 1, w);
    const float h01 = height(c, w + 1);
    const float h11 = height(c + 1, w + 1);
    if (dx >= dr)
        return h00 + dx * (h10 - h00) + dr * (h11 - h10);
    return h00 + dr * (h01 - h00) + dx * (h11 - h01);
}

GroundPoint MapToGround(const Image& heightImage, float u, float v) {
    const WorldPoint world = MapToWorld(u, v);
    return GroundPoint{world.x, HeightAt(heightImage, MapSize * u, MapSize * v), world.z};
}

} // namespace moxel
