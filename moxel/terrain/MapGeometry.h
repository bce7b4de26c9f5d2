#pragma once
// The fixed geometry of every map and the conversions between its coordinate systems.
//
// World coordinates are metres: X grows eastward with the columns of every layer image, Z
// northward toward the top of every layer image, Y is height. Map coordinates (u, v) run from
// 0 to 1 with v growing downward like image rows. The height lookup takes the row-distance
// r = kMapSize - Z, the distance from the north edge, because height image row 0 is the top row.

#include "imaging/Image.h"
#include "refdata/ObjectSize.h"

#include <cstdint>

namespace moxel {

// Height and light maps: 512 x 512 cells of 12.5 m.
constexpr float kHeightCellSize = 12.5f;
constexpr std::int32_t kHeightMapSide = 512;
// Side of every map in metres.
constexpr float kMapSize = kHeightCellSize * kHeightMapSide;
static_assert(kMapSize == kWorldSize);
// Texture map: 128 x 128 cells of 50 m.
constexpr float kTextureCellSize = 50.0f;
constexpr std::int32_t kTextureMapSide = 128;
// Slope map: 1024 x 1024 cells of kSlopeCellSize (6.25 m), the unit of object sizes.
constexpr std::int32_t kSlopeMapSide = 1024;
// The cloud map covers the whole map with 128 x 128 pixels.
constexpr std::int32_t kCloudMapSide = 128;

struct MapPoint {
    float u = 0;
    float v = 0;
};

struct WorldPoint {
    float x = 0;
    float z = 0;
};

struct GroundPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

constexpr MapPoint WorldToMap(float x, float z) {
    return MapPoint{x / kMapSize, 1 - z / kMapSize};
}
constexpr WorldPoint MapToWorld(float u, float v) {
    return WorldPoint{kMapSize * u, kMapSize - kMapSize * v};
}
// Lengths in metres and in map units.
constexpr float MetresToMap(float length) {
    return length / kMapSize;
}
constexpr float MapToMetres(float length) {
    return length * kMapSize;
}

// Ground height in metres at world X = x and row-distance r, from the 8-bit 512 x 512 height
// image: each cell is split into two triangles by its diagonal from the north-west to the
// south-east corner. Coordinates outside the map are clamped to its edge. 0 when the image is
// not a 512 x 512 one-byte image.
float HeightAt(const Image& heightImage, float x, float r);

// HeightAt in two steps, for callers that sample a whole grid and so can work out each column
// and each row once. One axis of a lookup: the cells a coordinate lies between (the second is
// the first at the map's far edge) and the fraction of the way from the first to the second.
struct HeightAxis {
    std::int32_t cell = 0;
    std::int32_t next = 0;
    float fraction = 0;
};
HeightAxis HeightAxisAt(float coordinate);
// True when the image is one HeightAt samples (512 x 512, one byte a pixel).
bool IsHeightImage(const Image& image);
// HeightAt(image, x, r) of an image that IsHeightImage, given HeightAxisAt(x) and
// HeightAxisAt(r).
float HeightBetween(const Image& heightImage, const HeightAxis& column, const HeightAxis& row);

// The ground point under map point (u, v).
GroundPoint MapToGround(const Image& heightImage, float u, float v);

} // namespace moxel
