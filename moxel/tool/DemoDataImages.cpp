/*
 * Turns seeds into finished Targa files. Mix is the root of the randomness: Hash folds lattice or
 * pixel numbers into it, Noise interpolates between hashed lattice points, and Fbm sums octaves of
 * that noise. For a pair of grounds, Ground paints two pictures in floats, the weight functions
 * shape the boundary, Blend mixes the pictures and TileFile rounds them to bytes last. The height
 * and light map functions both take the 512 x 512 buffer that RollingHeights returns. Nothing is
 * kept between calls, so equal arguments give equal bytes.
 */
#include "DemoDataImages.h"

#include <algorithm>
#include <cmath>

namespace moxel::tool::demo {

namespace {

constexpr int kTile = 128;

// The values are mixed one inside the other, not summed, so their order counts: lattice point (1,
// 2) gets another value than (2, 1). Negative numbers wrap to large unsigned ones, which is well
// defined.
std::uint64_t Hash(std::uint64_t seed, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) {
    return Mix(seed ^ Mix(std::uint64_t(a) ^ Mix(std::uint64_t(b) ^ Mix(std::uint64_t(c)))));
}

// [0, 1)
float Unit(std::uint64_t h) {
    // The shift leaves 24 bits, as many as a float holds exactly, and 16777216 is 2 to the 24th.
    // The largest result is 16777215 / 16777216, so 1 is never reached.
    return float(h >> 40) * (1.0f / 16777216.0f);
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float SmoothStep(float edge0, float edge1, float v) {
    // edge0 and edge1 must differ, or this divides by zero; Ground calls it with the crack width
    // only when that is above 0.
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

std::uint8_t ToByte(float v) {
    // Clamps before the conversion, since casting a float outside the range of int is undefined.
    // Adding 0.5 rounds to nearest: 99.5 becomes 100.
    return std::uint8_t(v <= 0.0f ? 0 : (v >= 255.0f ? 255 : int(v + 0.5f)));
}

int Wrap(int i, int period) {
    // The remainder takes the sign of i, so -1 % 4 is -1 and needs the period added to become 3.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// Value noise over `period` lattice cells that repeats with the period; x, y in cells.
float Noise(std::uint64_t seed, float x, float y, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    // The smoothed fractions flatten out at the lattice lines, so neighbouring cells join without
    // a crease.
    const float tx = SmoothStep(0.0f, 1.0f, x - fx), ty = SmoothStep(0.0f, 1.0f, y - fy);
    auto at = [&](int i, int j) {
        // Wrapping the indices is what makes the pattern repeat: with period 4, column 4 reads the
        // value of column 0.
        return Unit(Hash(seed, Wrap(i, period), Wrap(j, period), period));
    };
    const float top = Lerp(at(ix, iy), at(ix + 1, iy), tx);
    const float bottom = Lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return Lerp(top, bottom, ty);
}

// Octaves of noise over the unit square (u, v in 0..1), repeating at its edges.
float Fbm(std::uint64_t seed, float u, float v, int period, int octaves) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cell count, so period 4 with four octaves uses 4, 8, 16 and 32
        // cells. Whole multiples keep every octave repeating across the unit square.
        const int p = period << o;
        // Shifting each octave keeps the lattice lines of the octaves apart, which would
        // otherwise show as a grid.
        const std::uint64_t s = seed + std::uint64_t(o) * 1013;
        const float dx = Unit(Hash(s, -1)) * float(p), dy = Unit(Hash(s, -2)) * float(p);
        sum += amplitude * Noise(s, u * float(p) + dx, v * float(p) + dy, p);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes, 1.875 for four octaves, keeps the result within 0 to 1.
    // At least one octave is needed, or this is 0 / 0.
    return sum / weight;
}

// The four places a pixel of a tile goes to under quarter turns.
std::array<int, 4> Orbit(int r, int c) {
    const int n = kTile - 1;
    // Pixel (0, 0) gives 0, 127, 16383 and 16256, the four corners. The side is even, so no pixel
    // sits on the centre and the four places are always distinct.
    return {r * kTile + c, c * kTile + (n - r), (n - r) * kTile + (n - c), (n - c) * kTile + r};
}

// A field over a tile made unchanged by quarter turns: the mean over each pixel's orbit,
// stretched back to about the contrast of the original.
std::vector<float> TurnInvariant(const std::vector<float>& field) {
    // A second buffer is needed: averaging in place would feed already averaged pixels into the
    // later ones of the same orbit.
    std::vector<float> out(field.size());
    for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < kTile; ++c) {
            float sum = 0.0f;
            for (int i : Orbit(r, c))
                sum += field[std::size_t(i)];
            // Averaging pulls values towards 0.5; the factor pushes them out again, so a mean of
            // 0.6 becomes 0.67.
            out[std::size_t(r * kTile + c)] = Clamp01((sum * 0.25f - 0.5f) * 1.7f + 0.5f);
        }
    }
    return out;
}

// The same random value for every pixel of an orbit.
float OrbitRandom(std::uint64_t seed, int r, int c) {
    const std::array<int, 4> o = Orbit(r, c);
    // The smallest index stands for the whole orbit, so all four members hash the same number.
    return Unit(Hash(seed, *std::min_element(o.begin(), o.end())));
}

struct Picture {
    std::vector<float> rgb; // kTile x kTile, three channels
    float At(int i, int channel) const { return rgb[std::size_t(i * 3 + channel)]; }
};

Picture Ground(const GroundLook& look, std::uint64_t seed) {
    std::vector<float> broad(std::size_t(kTile * kTile)), cracks(broad.size());
    for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < kTile; ++c) {
            // Sampled at pixel centres, so that the last column and the first one of the next tile
            // are one pixel step apart.
            const float u = (float(c) + 0.5f) / kTile, v = (float(r) + 0.5f) / kTile;
            broad[std::size_t(r * kTile + c)] = Fbm(seed, u, v, look.period, 4);
            cracks[std::size_t(r * kTile + c)] = Fbm(seed + 77, u, v, 7, 2);
        }
    }
    // Both fields are made turn-invariant before any colour is chosen. Speckle and grain below
    // draw from OrbitRandom for the same reason: one plain per-pixel random value would break the
    // property for the whole tile.
    broad = TurnInvariant(broad);
    cracks = TurnInvariant(cracks);
    Picture p;
    p.rgb.resize(broad.size() * 3);
    for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < kTile; ++c) {
            const int i = r * kTile + c;
            const float s = broad[std::size_t(i)];
            float rgb[3] = {Lerp(look.dark.r, look.light.r, s), Lerp(look.dark.g, look.light.g, s),
                            Lerp(look.dark.b, look.light.b, s)};
            if (look.crack > 0.0f) {
                // Cracks run where the field crosses 0.5. There ridge is 0, k is 1 and the
                // channels drop to 55 percent; from a ridge of look.crack on, the colour is
                // untouched.
                const float ridge = std::fabs(cracks[std::size_t(i)] - 0.5f);
                const float k = 1.0f - SmoothStep(0.0f, look.crack, ridge);
                for (float& ch : rgb)
                    ch *= 1.0f - 0.45f * k;
            }
            // The strict comparison means a speckle of 0 selects no pixel, even when the random
            // value is 0.
            if (OrbitRandom(seed + 99, r, c) < look.speckle) {
                const float accent[3] = {float(look.accent.r), float(look.accent.g),
                                         float(look.accent.b)};
                for (int ch = 0; ch < 3; ++ch)
                    rgb[ch] = Lerp(rgb[ch], accent[ch], 0.85f);
            }
            // One value serves all three channels, so grain changes brightness and not hue. The
            // sum may leave 0 to 255; it is clamped when TileFile writes bytes.
            const float grain = (OrbitRandom(seed + 55, r, c) * 2.0f - 1.0f) * look.grain;
            for (int ch = 0; ch < 3; ++ch)
                p.rgb[std::size_t(i * 3 + ch)] = rgb[ch] + grain;
        }
    }
    return p;
}

std::string TileFile(const Picture& p) {
    std::vector<std::uint8_t> bytes(p.rgb.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = ToByte(p.rgb[i]);
    return TgaFile(kTile, kTile, 3, bytes);
}

// B where the weight of A is 0, A where it is 1, darkened a little along the boundary.
Picture Blend(const Picture& a, const Picture& b, const std::vector<float>& weightA) {
    Picture p;
    p.rgb.resize(a.rgb.size());
    for (int i = 0; i < kTile * kTile; ++i) {
        const float m = weightA[std::size_t(i)];
        // The product 4m(1 - m) peaks at 1 for m = 0.5, where the shade is 0.78. It is 0 for
        // weights 0 and 1, so unmixed parts keep the exact colours of the pure tiles.
        const float shade = 1.0f - 0.22f * 4.0f * m * (1.0f - m);
        for (int ch = 0; ch < 3; ++ch)
            p.rgb[std::size_t(i * 3 + ch)] = Lerp(b.At(i, ch), a.At(i, ch), m) * shade;
    }
    return p;
}

// A wobble of the boundary, zero where it meets the tile edges (t = 0 and t = 1).
float Wobble(std::uint64_t seed, float t, float amplitude) {
    // A fixed second coordinate cuts a one-dimensional curve out of the noise, here with three
    // cells along the boundary.
    const float n = Noise(seed, t * 3.0f, 0.5f, 3) * 2.0f - 1.0f;
    return amplitude * n * 4.0f * t * (1.0f - t);
}

// Ragged detail of the boundary, a few pixels either way.
float Jitter(std::uint64_t seed, int r, int c) {
    // Cells of eight pixels make 16 across the tile, equal to the period, so the jitter carries on
    // across opposite edges.
    return (Noise(seed, (float(c) + 0.5f) / 8.0f, (float(r) + 0.5f) / 8.0f, 16) * 2.0f - 1.0f) *
           3.0f;
}

// Half the width of the transition, in pixels: the weight climbs from 0 to 1 over ten pixels.
constexpr float kSoftness = 5.0f;

// Weight of the right half, the boundary running down the middle.
std::vector<float> EdgeWeight(std::uint64_t seed) {
    std::vector<float> w(std::size_t(kTile * kTile));
    for (int r = 0; r < kTile; ++r) {
        const float y = float(r) + 0.5f;
        const float line = 64.0f + Wobble(seed, y / kTile, 12.0f);
        for (int c = 0; c < kTile; ++c) {
            // Signed distance to the right of the boundary, so positive values lean towards a
            // weight of 1.
            const float s = float(c) + 0.5f - line + Jitter(seed + 1, r, c);
            w[std::size_t(r * kTile + c)] = SmoothStep(-kSoftness, kSoftness, s);
        }
    }
    return w;
}

// Weight of a quarter disc in the top-right corner, meeting the top and right edges at
// their middles.
std::vector<float> CornerWeight(std::uint64_t seed) {
    std::vector<float> w(std::size_t(kTile * kTile));
    for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < kTile; ++c) {
            // Distances from the right and the top edge. Both are at least 0.5, so the division
            // below is never by zero. The ratio runs from near 0 at the top edge to near 1 at the
            // right edge, where the wobble fades out.
            const float dx = float(kTile) - (float(c) + 0.5f), dy = float(r) + 0.5f;
            const float radius = 64.0f + Wobble(seed, dy / (dx + dy), 9.0f);
            const float s = radius - std::sqrt(dx * dx + dy * dy) + Jitter(seed + 1, r, c);
            w[std::size_t(r * kTile + c)] = SmoothStep(-kSoftness, kSoftness, s);
        }
    }
    return w;
}

// Signed distance to a rounded square centred in a picture of `size` pixels.
float RoundedSquareDistance(int size, int x, int y, float half, float radius) {
    const float centre = float(size) * 0.5f;
    // Measures from an inner square shrunk by the radius, which rounds the corners. With size 128,
    // half 60 and radius 14, pixel (124, 63) has qx = 60.5 - 46 = 14.5 and qy below 0, giving 14.5
    // - 14 = 0.5, just outside.
    const float qx = std::fabs(float(x) + 0.5f - centre) - (half - radius);
    const float qy = std::fabs(float(y) + 0.5f - centre) - (half - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

constexpr int kMiniMap = 128;
// Used by both the mask and the border, so that the drawn rim stays on the edge of the mask. A
// half of 60 leaves four pixels free on each side.
constexpr float kMiniMapHalf = 60.0f;
constexpr float kMiniMapCorner = 14.0f;

void SetRgba(std::vector<std::uint8_t>& px, int size, int x, int y, Colour c, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= size || y >= size)
        return;
    std::uint8_t* p = &px[std::size_t((y * size + x) * 4)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    // Overlapping strokes keep the stronger alpha, while the colour comes from the latest one.
    p[3] = std::max(p[3], a);
}

} // namespace

std::uint64_t Mix(std::uint64_t z) {
    // The addition comes first because the multiplications and shifts alone would turn 0 into 0.
    // Unsigned overflow wraps, which the steps rely on.
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string TgaFile(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    std::string s(18, '\0');
    s[2] = char(channels == 1 ? 3 : 2);
    // Sizes are stored low byte first: 512 becomes 0 and 2.
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = char(channels * 8);
    // Bit 5 stays clear in both cases, which marks the first stored row as the bottom one and must
    // agree with the loop below.
    s[17] = char(channels == 3 ? 0 : 8);
    s.reserve(s.size() + pixels.size());
    for (int y = height - 1; y >= 0; --y) {
        // The buffer must hold width x height x channels bytes; its size is not checked.
        const std::uint8_t* row = &pixels[std::size_t(y) * std::size_t(width * channels)];
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * channels;
            if (channels == 1) {
                s += char(p[0]);
                continue;
            }
            s += char(p[2]);
            s += char(p[1]);
            s += char(p[0]);
            if (channels == 4)
                s += char(p[3]);
        }
    }
    return s;
}

std::array<std::string, 5> PairTextures(const GroundLook& a, std::uint64_t seedA,
                                        const GroundLook& b, std::uint64_t seedB,
                                        std::uint64_t pairSeed) {
    // A ground depends only on its look and its own seed, so it comes out identical in every pair
    // that uses it with the same two.
    const Picture groundA = Ground(a, seedA), groundB = Ground(b, seedB);
    std::vector<float> corner = CornerWeight(pairSeed);
    const Picture cornerA = Blend(groundA, groundB, corner);
    // Turning the weights over, with A and B left in place, puts B in the corner along the very
    // same curve.
    for (float& w : corner)
        w = 1.0f - w;
    const Picture cornerB = Blend(groundA, groundB, corner);
    const Picture edge = Blend(groundA, groundB, EdgeWeight(pairSeed + 7));
    return {TileFile(groundA), TileFile(groundB), TileFile(cornerA), TileFile(edge),
            TileFile(cornerB)};
}

std::vector<std::uint8_t> RollingHeights(std::uint64_t seed) {
    constexpr int n = 512;
    std::vector<std::uint8_t> h(std::size_t(n * n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float u = (float(c) + 0.5f) / n, v = (float(r) + 0.5f) / n;
            // Heights run from 30 to 120 in whole steps, and opposite edges match because the
            // noise repeats.
            h[std::size_t(r * n + c)] = ToByte(30.0f + 90.0f * Fbm(seed, u, v, 3, 5));
        }
    }
    return h;
}

std::string HeightMapFile(const std::vector<std::uint8_t>& heights) {
    return TgaFile(512, 512, 1, heights);
}

std::string LightMapFile(const std::vector<std::uint8_t>& heights) {
    constexpr int n = 512;
    constexpr float cell = 12.5f;
    constexpr float kRelief = 3.0f;
    // Towards the sun: west, up and south (rows run from north to south).
    const float lx = -0.45f, ly = 0.75f, lz = -0.48f;
    const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    auto h = [&](int c, int r) {
        // Reads beyond the border repeat the outermost row or column, so slopes flatten there.
        return float(heights[std::size_t(std::clamp(r, 0, n - 1) * n + std::clamp(c, 0, n - 1))]);
    };
    std::vector<std::uint8_t> px(std::size_t(n * n * 3));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Slopes over four cells, so that whole-metre steps do not show as contours, and
            // steepened so that the gentle relief reads on the map.
            const float dx = (h(c + 2, r) - h(c - 2, r)) * kRelief / (4.0f * cell);
            const float dz = (h(c, r - 2) - h(c, r + 2)) * kRelief / (4.0f * cell); // north up
            const float len = std::sqrt(dx * dx + 1.0f + dz * dz);
            // The cosine between the surface normal (-dx, 1, -dz) and the direction of the sun.
            // Flat ground gives about 0.75, then i = 0.86 and a red value of 220. Slopes facing
            // away stop at 0, which leaves the base light of 0.30.
            const float lit = std::max(0.0f, (-dx * lx + ly - dz * lz) / (len * ll));
            const float i = Clamp01(0.30f + 0.75f * lit);
            std::uint8_t* p = &px[std::size_t((r * n + c) * 3)];
            p[0] = ToByte(255.0f * i);
            p[1] = ToByte(250.0f * i);
            p[2] = ToByte(236.0f * i);
        }
    }
    return TgaFile(n, n, 3, px);
}

std::string BumpMapFile(std::uint64_t seed) {
    constexpr int n = 256;
    std::vector<float> f(std::size_t(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            f[std::size_t(r * n + c)] =
                Fbm(seed, (float(c) + 0.5f) / n, (float(r) + 0.5f) / n, 8, 4);
    std::vector<std::uint8_t> px(std::size_t(n * n * 3));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Neighbours wrap round the edge, so the map tiles; adding n before subtracting 1
            // keeps the index from going negative at column 0.
            const float gx =
                f[std::size_t(r * n + (c + 1) % n)] - f[std::size_t(r * n + (c + n - 1) % n)];
            const float gy =
                f[std::size_t(((r + 1) % n) * n + c)] - f[std::size_t(((r + n - 1) % n) * n + c)];
            std::uint8_t* p = &px[std::size_t((r * n + c) * 3)];
            // 128 stands for no slope; a difference of 0.1 gives 218.
            p[0] = ToByte(128.0f + 900.0f * gx);
            p[1] = ToByte(128.0f + 900.0f * gy);
            p[2] = 232;
        }
    }
    return TgaFile(n, n, 3, px);
}

std::string CloudMapFile(std::uint64_t seed) {
    constexpr int n = 128;
    std::vector<std::uint8_t> px(std::size_t(n * n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float f = Fbm(seed, (float(c) + 0.5f) / n, (float(r) + 0.5f) / n, 4, 5);
            // Noise below 0.42 is left clear and from about 0.78 on is full white.
            px[std::size_t(r * n + c)] = ToByte(255.0f * Clamp01((f - 0.42f) * 2.8f));
        }
    }
    return TgaFile(n, n, 1, px);
}

std::string MiniMapAlphaFile() {
    std::vector<std::uint8_t> px(std::size_t(kMiniMap * kMiniMap));
    for (int y = 0; y < kMiniMap; ++y) {
        for (int x = 0; x < kMiniMap; ++x) {
            const float d = RoundedSquareDistance(kMiniMap, x, y, kMiniMapHalf, kMiniMapCorner);
            // Fades over two pixels: 255 at one pixel inside the edge, about half on it, 0 at one
            // pixel outside.
            px[std::size_t(y * kMiniMap + x)] = ToByte(255.0f * Clamp01(0.5f - d * 0.5f));
        }
    }
    return TgaFile(kMiniMap, kMiniMap, 1, px);
}

std::string MiniMapBorderFile() {
    const Colour rim{196, 212, 222};
    std::vector<std::uint8_t> px(std::size_t(kMiniMap * kMiniMap * 4));
    for (int y = 0; y < kMiniMap; ++y) {
        for (int x = 0; x < kMiniMap; ++x) {
            const float d = RoundedSquareDistance(kMiniMap, x, y, kMiniMapHalf, kMiniMapCorner);
            // The rim is centred 1.5 pixels inside the edge: full strength for d from -2.5 to
            // -0.5, fading out by -3.5 and 0.5.
            const float ring = 1.0f - Clamp01(std::fabs(d + 1.5f) - 1.0f);
            if (ring > 0.0f)
                SetRgba(px, kMiniMap, x, y, rim, ToByte(255.0f * ring));
        }
    }
    // Ticks at the middle of each side, the north one longer.
    for (int i = 0; i < 9; ++i) {
        // The side is even, so the middle is the pair of pixels 63 and 64.
        for (int w = -1; w <= 0; ++w) {
            SetRgba(px, kMiniMap, 64 + w, 4 + i, rim, 255);
            if (i < 6) {
                SetRgba(px, kMiniMap, 64 + w, 123 - i, rim, 255);
                SetRgba(px, kMiniMap, 4 + i, 64 + w, rim, 255);
                SetRgba(px, kMiniMap, 123 - i, 64 + w, rim, 255);
            }
        }
    }
    return TgaFile(kMiniMap, kMiniMap, 4, px);
}

std::string MegaMapBorderFile() {
    constexpr int n = 352;
    const Colour frame{170, 186, 196}, tick{220, 228, 232};
    std::vector<std::uint8_t> px(std::size_t(n * n * 4));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distance to the nearest side, 0 for the outermost pixels. The solid frame covers 0
            // to 2 and a fainter line lies at 6.
            const int edge = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
            if (edge < 3)
                SetRgba(px, n, x, y, frame, 255);
            else if (edge == 6)
                SetRgba(px, n, x, y, frame, 140);
        }
    }
    // A tick every eighth of the side, pointing inwards.
    for (int k = 1; k < 8; ++k) {
        // 352 / 8 is 44, so the ticks fall on whole pixels from 44 to 308.
        const int at = k * n / 8;
        for (int i = 3; i < 12; ++i) {
            SetRgba(px, n, at, i, tick, 200);
            SetRgba(px, n, at, n - 1 - i, tick, 200);
            SetRgba(px, n, i, at, tick, 200);
            SetRgba(px, n, n - 1 - i, at, tick, 200);
        }
    }
    return TgaFile(n, n, 4, px);
}

} // namespace moxel::tool::demo
