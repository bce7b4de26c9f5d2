/*
 * Turns metre coordinates into interpolated ground heights. HeightAxisAt clamps one coordinate and
 * splits it into cells and a fraction, HeightBetween blends the four surrounding bytes, and
 * HeightAt joins the two after checking the image. HeightBetween makes no check itself, so its
 * callers must have passed IsHeightImage first.
 */
#include "terrain/MapGeometry.h"

#include <algorithm>

namespace moxel {

namespace {

// Below 0 (or not a number) becomes 0; the far edge and beyond become the last metre.
float ClampToMap(float value) {
    if (!(value >= 0))
        return 0;
    if (value >= kMapSize)
        return kMapSize - 1;
    return value;
}

} // namespace

HeightAxis HeightAxisAt(float coordinate) {
    // 0.08 is 1 / 12.5, cells per metre: 110 m gives 8.8, so cell 8, next 9, fraction 0.8.
    const float f = ClampToMap(coordinate) * 0.08f;
    const std::int32_t cell = static_cast<std::int32_t>(f);
    return HeightAxis{std::min(cell, kHeightMapSide - 1), std::min(cell + 1, kHeightMapSide - 1),
                      f - static_cast<float>(cell)};
}

bool IsHeightImage(const Image& image) {
    return image.width == kHeightMapSide && image.height == kHeightMapSide &&
           image.bytesPerPixel == 1 && image.pixels;
}

float HeightBetween(const Image& heightImage, const HeightAxis& column, const HeightAxis& row) {
    const auto height = [&](std::int32_t c, std::int32_t r) {
        return static_cast<float>(*heightImage.PixelAt(c, r));
    };
    const float dx = column.fraction;
    const float dr = row.fraction;
    const float h00 = height(column.cell, row.cell);
    const float h10 = height(column.next, row.cell);
    const float h01 = height(column.cell, row.next);
    const float h11 = height(column.next, row.next);
    // On or north-east of the diagonal, step east along the top edge, then south. Fractions dx
    // 0.75 and dr 0.25 with h00 10, h10 20, h11 40 give 10 + 7.5 + 5 = 22.5.
    if (dx >= dr)
        return h00 + dx * (h10 - h00) + dr * (h11 - h10);
    return h00 + dr * (h01 - h00) + dx * (h11 - h01);
}

float HeightAt(const Image& heightImage, float x, float r) {
    if (!IsHeightImage(heightImage))
        return 0;
    return HeightBetween(heightImage, HeightAxisAt(x), HeightAxisAt(r));
}

GroundPoint MapToGround(const Image& heightImage, float u, float v) {
    const WorldPoint world = MapToWorld(u, v);
    return GroundPoint{world.x, HeightAt(heightImage, kMapSize * u, kMapSize * v), world.z};
}

} // namespace moxel
