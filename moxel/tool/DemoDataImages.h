#pragma once
// The pictures of the demo data set, drawn from seeded noise: ground textures and their
// transitions, default terrain layers and the interface frames. Only + - * / and sqrt are
// used on floats, so the bytes do not depend on the maths library.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace moxel::tool::demo {

// SplitMix64: small, fast and the same everywhere.
std::uint64_t Mix(std::uint64_t z);

struct Colour {
    std::uint8_t r, g, b;
};

// What one kind of ground looks like.
struct GroundLook {
    Colour dark;
    Colour light;
    int period = 4;     // lattice cells of the broad pattern across a tile
    float grain = 8.0f; // per-pixel variation, in channel steps
    Colour accent{0, 0, 0};
    float speckle = 0.0f; // share of pixels in the accent colour (pebbles, flowers)
    float crack = 0.0f;   // width of the dark crack lines, 0 for none
};

// A Targa file of a top-down buffer with 1 (grey, type 3), 3 (B G R) or 4 (with alpha) bytes a
// pixel, rows stored bottom-up as the readers expect.
std::string TgaFile(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

// The five 128 x 128 pictures <base>1 ... <base>5 of a pair of kinds of ground A and B:
// 1 pure A, 2 pure B, 3 A in the top-right corner of B, 4 B on the left and A on the right,
// 5 B in the top-right corner of A. The ground patterns do not change under quarter turns, so
// turned tiles still meet their neighbours without a seam; the boundary meets every tile edge
// at its middle, so the corners and edges of a painted block join up.
std::array<std::string, 5> PairTextures(const GroundLook& a, std::uint64_t seedA,
                                        const GroundLook& b, std::uint64_t seedB,
                                        std::uint64_t pairSeed);

// Default layers and interface pictures, each as a Targa file.
std::vector<std::uint8_t> RollingHeights(std::uint64_t seed); // 512 x 512 metres
std::string HeightMapFile(const std::vector<std::uint8_t>& heights);
std::string LightMapFile(const std::vector<std::uint8_t>& heights); // sun from the south-west
std::string BumpMapFile(std::uint64_t seed);                        // 256 x 256
std::string CloudMapFile(std::uint64_t seed);                       // 128 x 128 grey
std::string MiniMapAlphaFile();                                     // 128 x 128 grey
std::string MiniMapBorderFile();                                    // 128 x 128, with alpha
std::string MegaMapBorderFile();                                    // 352 x 352, with alpha

} // namespace moxel::tool::demo
