/*
 * Checks the lightmap generator against hand-computed colours, against a slow per-pixel
 * calculation and against itself on different numbers of threads. Helpers build 512 by 512 height
 * pictures from a function of row and column, and the generator draws them into 16-bit surfaces.
 * Such a surface cannot hold eight bits for all three channels, so exact comparisons merge three
 * runs, and each of those runs creates and destroys its own display. The remaining tests cover the
 * reported progress, the thread it arrives on and the refusal of pictures with the wrong size or
 * depth.
 */
#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/PixelFormat.h"
#include "terrain/LightmapGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace moxel {
namespace {

constexpr int kSide = 512;

// Calls the function row by row and left to right; RoughHeights depends on that order because its
// noise advances with each call. Results are cut to a byte, so the function must stay within 0 to
// 255 or the height wraps. Note the swap: the function takes row first, PixelAt takes column
// first.
std::unique_ptr<Image> Heights(const std::function<int(int, int)>& height) {
    auto image = Image::Create8(kSide, kSide);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            *image->PixelAt(column, row) = std::uint8_t(height(row, column));
    return image;
}

// Hills at several scales and pixel noise over the whole byte range.
std::unique_ptr<Image> RoughHeights() {
    // The fixed seed gives the same ground on each call, so a failure can be repeated.
    std::uint32_t state = 99;
    return Heights([&](int row, int column) {
        state = state * 1664525u + 1013904223u;
        // The top five bits of the state give noise from -16 to 15. The sum can then run from
        // about -18 to 273, which is why it is clamped before it becomes a byte.
        const double v = 128 + 90 * std::sin(column / 23.0) * std::cos(row / 41.0) +
                         40 * std::sin((column - row) / 9.0) + double(state >> 27) - 16;
        return int(std::fmin(255, std::fmax(0, v)));
    });
}

// Red sits in the lowest byte, the order in which ReferencePixel takes the channels out again with
// shifts of 0, 8 and 16.
std::uint32_t Colour(int r, int g, int b) {
    return std::uint32_t(r | g << 8 | b << 16);
}

// The generator's picture with every channel exact: run once for each channel with a display
// format that gives that channel all eight bits.
std::vector<Rgb8> ExactColours(LightmapGenerator generator, const Image& heights) {
    // Row c gives channel c eight bits and leaves four for each of the others, 16 in all.
    const std::uint32_t masks[3][3] = {
        {0xFF00, 0x00F0, 0x000F}, {0xF000, 0x0FF0, 0x000F}, {0xF000, 0x0F00, 0x00FF}};
    std::vector<Rgb8> colours(std::size_t(kSide) * kSide);
    for (int c = 0; c < 3; ++c) {
        const auto format = PixelFormat::FromMasks(masks[c][0], masks[c][1], masks[c][2]);
        // The display has to exist before the run, since its format decides how the generator
        // packs a pixel.
        EXPECT_TRUE(format && CreateDisplay(std::make_unique<HeadlessDisplay>(1, 1, *format)));
        auto surface = Bitmap16::Create(kSide, kSide);
        EXPECT_TRUE(generator.Run(heights, *surface));
        DestroyDisplay();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Only the channel that had eight bits in this pass is kept; the other two were cut to
            // four and come from their own passes.
            const Rgb8 u = format->Unpack(surface->pixels[i]);
            (c == 0   ? colours[i].r
             : c == 1 ? colours[i].g
                      : colours[i].b) = c == 0   ? u.r
                                        : c == 1 ? u.g
                                                 : u.b;
        }
    }
    return colours;
}

Rgb8 At(const std::vector<Rgb8>& colours, int row, int column) {
    return colours[std::size_t(row) * kSide + std::size_t(column)];
}

// One pixel computed the plain way, without any of the generator's tables.
Rgb8 ReferencePixel(const LightmapGenerator& g, const Image& image, int i, int j, int* shadowed) {
    struct V {
        float x, y, z;
    };
    const auto sub = [](V a, V b) { return V{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto cross = [](V a, V b) {
        return V{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto unit = [](V v) {
        const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return V{v.x / n, v.y / n, v.z / n};
    };
    // Rows and columns past the edge repeat the last one, so cells at 511 still have a neighbour
    // to build a normal from.
    const auto H = [&](int row, int column) {
        return float(*image.PixelAt(std::min(column, kSide - 1), std::min(row, kSide - 1)));
    };
    // The horizontal part has length 1 whatever the elevation, and only the vertical part depends
    // on it. At 45 degrees the vector before scaling is 1 across and 0.707 down, which becomes
    // 0.816 and 0.577. A textbook conversion with a cosine would give other colours.
    const float d = -g.sunDirection * 3.14159f / 180.0f, e = g.sunElevation * 3.14159f / 180.0f;
    const V L = unit({-std::cos(d), -std::sin(e), -std::sin(d)});
    // A cell is 12.5 height units wide. A and D are the corners on the next row, B and C those on
    // the cell's own row.
    const V A{12.5f * j, H(i + 1, j), 12.5f * (i + 1)}, B{12.5f * j, H(i, j), 12.5f * i};
    const V C{12.5f * (j + 1), H(i, j + 1), 12.5f * i};
    const V D{12.5f * (j + 1), H(i + 1, j + 1), 12.5f * (i + 1)};
    // The cell is split along the edge from A to C. The two cross products are added before
    // scaling, so the larger triangle weighs more in the normal.
    const V c1 = cross(sub(C, A), sub(B, A)), c2 = cross(sub(D, A), sub(C, A));
    const V N = unit({c1.x + c2.x, c1.y + c2.y, c1.z + c2.z});

    // The march works in cell widths, so heights are divided by 12.5 here, unlike in the corners
    // above.
    float x = float(j), z = float(i), y = H(i, j) / 12.5f, m = 0;
    // 20.48 cells is a height of 256, above the highest byte value, so nothing further on can cast
    // a shadow. With the sun at elevation 0 the ray never climbs and the loop ends at the map's
    // edge instead.
    while (y < 20.48f) {
        if (x < 0 || z < 0 || !(x < 512) || !(z < 512))
            break;
        // How far the ray runs below the ground at this point. The greatest depth along the whole
        // ray counts, not the first hit.
        const float t = H(int(z), int(x)) / 12.5f - y;
        if (t > m)
            m = t;
        // Steps one cell length against the light, that is, toward the sun.
        x -= L.x, y -= L.y, z -= L.z;
    }
    // Light falling straight onto the surface gives 1, light along it 0.5 and light from behind 0.
    const float r = 1 - (L.x * N.x + L.y * N.y + L.z * N.z + 1) / 2;
    float s = 0;
    // The 1 added to the fade keeps the divisor above zero. A depth of 17 with a fade of 33 gives
    // 1.36 / 2.72, a half shadow.
    if (m > 0)
        s = std::fmin(m / ((g.shadowFade + 1) / 12.5f), 1);
    *shadowed += m > 0;
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
        // The shadow share blends from sun colour to ambient colour, and r scales both, so ambient
        // light depends on the slope too. The shift binds tighter than the mask, so a single byte
        // is taken out.
        const float v = r * (1 - s) * float(g.sunColour >> (8 * c) & 0xFF) +
                        r * s * float(g.ambientColour >> (8 * c) & 0xFF);
        // Fractions are dropped, not rounded: 76.47 becomes 76.
        rgb[c] = int(std::fmin(v, 255));
    }
    return Rgb8{std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2])};
}

// On flat ground only the elevation matters. At 45 degrees the light's vertical part is -0.577, so
// r = 1 - 0.423 / 2 = 0.789 and 255 * r = 201.1. At 90 degrees it is -0.707, which gives 217.7 and
// so 217.
TEST(LightmapTest, FlatGroundIsEvenlyLit) {
    const auto flat = Heights([](int, int) { return 100; });
    struct Case {
        float elevation;
        std::uint8_t grey;
    } cases[] = {{45, 201}, {90, 217}};
    for (const Case& c : cases) {
        for (float direction : {0.0f, 90.0f, 135.0f, 250.0f}) {
            LightmapGenerator g;
            g.sunDirection = direction;
            g.sunElevation = c.elevation;
            const auto colours = ExactColours(g, *flat);
            // Counting the matching pixels gives one result per picture instead of a failure for
            // each of 262144 pixels.
            std::size_t even = 0;
            for (const Rgb8& p : colours)
                even += p == Rgb8{c.grey, c.grey, c.grey};
            EXPECT_EQ(even, colours.size()) << c.elevation << " " << direction;
        }
    }
}

TEST(LightmapTest, LightVectorPointsAwayFromTheSun) {
    const LightVector east = LightmapGenerator::LightVectorFor(0, 45);
    // The expected value is about -0.816; see the light vector in ReferencePixel.
    EXPECT_LT(east.x, -0.8f); // toward the west
    EXPECT_NEAR(east.z, 0, 1e-6f);
    EXPECT_LT(east.y, 0);
    const LightVector north = LightmapGenerator::LightVectorFor(90, 45);
    EXPECT_GT(north.z, 0.8f); // toward the south
    // Wider than the tolerance for east: with a pi of 3.14159 the cosine of 90 degrees comes out
    // near 1e-6, not zero.
    EXPECT_NEAR(north.x, 0, 1e-5f);
    const LightVector v = LightmapGenerator::LightVectorFor(135, 45);
    EXPECT_GT(v.x, 0); // from the north-west toward the south-east
    EXPECT_GT(v.z, 0);
    EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1, 1e-6f);
}

// Sun low in the east over a valley (columns 0-31, height 0) beside a plateau: every ray from
// the valley runs at its own height into the plateau's side, so the shadow depth is exactly
// the plateau's height. Flat cells have r = 0.5.
TEST(LightmapTest, ShadowShareFollowsTheDepthBelowTheGround) {
    struct Case {
        int plateau;
        float shadowFade;
        Rgb8 valley;
    } cases[] = {
        {17, 33, {75, 50, 25}}, // 1.36 / 2.72: half shadow
        {17, 16, {50, 20, 10}}, // deeper than the fade: ambient only
        {1, 0, {50, 20, 10}},   // fade 0: one metre is a full shadow
        {1, 16, {97, 76, 38}},  // 1 / 17 of a shadow
    };
    for (const Case& c : cases) {
        const auto heights = Heights([&](int, int column) { return column < 32 ? 0 : c.plateau; });
        LightmapGenerator g;
        g.sunDirection = 0;
        g.sunElevation = 0;
        g.shadowFade = c.shadowFade;
        g.sunColour = Colour(200, 160, 80);
        g.ambientColour = Colour(100, 40, 20);
        const auto colours = ExactColours(g, *heights);
        // For the last case the share is 1 / 17, so red is 0.5 * (200 * 16 + 100) / 17 = 97.06,
        // stored as 97.
        EXPECT_EQ(At(colours, 200, 10), c.valley) << c.plateau << " " << c.shadowFade;
        EXPECT_EQ(At(colours, 0, 0), c.valley);
        // The extra parentheses keep the macro from splitting its arguments at the commas in the
        // braces.
        EXPECT_EQ(At(colours, 300, 300), (Rgb8{100, 80, 40})); // the plateau is in the sun
        EXPECT_EQ(At(colours, 511, 511), (Rgb8{100, 80, 40}));
    }
}

TEST(LightmapTest, APeakShadowsTheGroundAwayFromTheSun) {
    const auto heights =
        Heights([](int row, int column) { return row == 256 && column == 256 ? 255 : 0; });
    LightmapGenerator g; // sun in the north-west, 45 degrees high, black ambient
    g.shadowFade = 16;
    auto surface = Bitmap16::Create(kSide, kSide);
    ASSERT_TRUE(g.Run(*heights, *surface));
    const std::uint16_t lit = Display::Pack(201, 201, 201);
    // The ray from cell k meets the peak after climbing at most k cells, so it is at least 20.4 -
    // k deep. At k = 10 that is 10.4 cells against a fade of 17 / 12.5 = 1.36, still a full
    // shadow, and black ambient makes it 0.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(surface->GetPixel(256 + k, 256 + k), 0) << k; // south-east: full shadow
    EXPECT_EQ(surface->GetPixel(250, 250), lit);                // north-west of the peak
    EXPECT_EQ(surface->GetPixel(260, 252), lit);                // north-east
    EXPECT_EQ(surface->GetPixel(252, 260), lit);                // south-west
    // The march of a corner cell leaves the map at once.
    EXPECT_EQ(surface->GetPixel(0, 0), lit);
}

TEST(LightmapTest, MatchesThePlainComputationOnRoughGround) {
    const auto heights = RoughHeights();
    // A low sun with long shadows, a fade of 0, and an ambient red stronger than the sun's, where
    // shadow brightens that channel.
    struct Case {
        float direction, elevation, fade;
        std::uint32_t sun, ambient;
    } cases[] = {
        {135, 5, 16, Colour(255, 240, 200), Colour(60, 50, 90)},
        {300, 45, 0, Colour(255, 255, 255), Colour(0, 0, 0)},
        {20, 70, 120, Colour(90, 255, 10), Colour(255, 0, 128)},
    };
    for (const Case& c : cases) {
        LightmapGenerator g;
        g.sunDirection = c.direction;
        g.sunElevation = c.elevation;
        g.shadowFade = c.fade;
        g.sunColour = c.sun;
        g.ambientColour = c.ambient;
        const auto colours = ExactColours(g, *heights);
        int shadowed = 0;
        // Every 37th row, 14 in all, keeps the slow reference affordable while still covering full
        // rows.
        for (int i = 0; i < kSide; i += 37) {
            for (int j = 0; j < kSide; ++j) {
                const Rgb8 expected = ReferencePixel(g, *heights, i, j, &shadowed);
                ASSERT_EQ(At(colours, i, j), expected) << c.elevation << ": " << i << ", " << j;
            }
        }
        // Without this the comparison could pass on ground where the shadow part never came into
        // play.
        EXPECT_GT(shadowed, 50) << c.elevation; // the marches do find higher ground
    }
}

TEST(LightmapTest, PictureDoesNotDependOnTheNumberOfThreads) {
    const auto heights = RoughHeights();
    for (float elevation : {5.0f, 45.0f}) {
        LightmapGenerator g;
        g.sunElevation = elevation;
        g.shadowFade = 16;
        g.ambientColour = Colour(40, 60, 90);
        g.threadCount = 1;
        auto single = Bitmap16::Create(kSide, kSide);
        ASSERT_TRUE(g.Run(*heights, *single));
        // 512 rows do not divide evenly by 3 or 7, so uneven shares are covered as well.
        for (unsigned threads : {2u, 3u, 7u, 16u, 0u}) {
            g.threadCount = threads;
            auto multi = Bitmap16::Create(kSide, kSide);
            // A pixel that no thread writes keeps this value and shows up in the comparison.
            multi->Fill(0x1234);
            ASSERT_TRUE(g.Run(*heights, *multi));
            EXPECT_EQ(std::memcmp(single->pixels, multi->pixels, kSide * kSide * 2), 0)
                << elevation << " on " << threads << " threads";
        }
    }
}

// Turns the calls into a list of strings, so their order and values can be compared in one step.
// Construct it on the thread that calls Run, because that thread is remembered as the caller.
class RecordedProgress : public LightmapProgress {
public:
    void Open(const std::string& caption) override { Add("open " + caption); }
    void SetText(const std::string& text) override { Add("text " + text); }
    void SetRange(std::int32_t minimum, std::int32_t maximum) override {
        Add("range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void SetPosition(std::int32_t position) override {
        Add("position " + std::to_string(position));
    }
    void Close() override { Add("close"); }

    std::vector<std::string> calls;
    bool otherThread = false;

private:
    void Add(std::string call) {
        // Once set, the flag stays set, so a single call from another thread is enough to fail the
        // test.
        otherThread = otherThread || std::this_thread::get_id() != caller;
        calls.push_back(std::move(call));
    }
    std::thread::id caller = std::this_thread::get_id();
};

TEST(LightmapTest, ProgressIsShownOnTheCallingThread) {
    const auto heights = RoughHeights();
    for (unsigned threads : {1u, 4u}) {
        RecordedProgress progress;
        LightmapGenerator g;
        g.threadCount = threads;
        auto surface = Bitmap16::Create(kSide, kSide);
        ASSERT_TRUE(g.Run(*heights, *surface, &progress));
        EXPECT_FALSE(progress.otherThread);

        std::vector<std::string> expected{"open Generating Lightmap"};
        for (const char* phase : {"Calculating Normals...", "Tracing Light..."}) {
            expected.push_back(std::string("text ") + phase);
            expected.push_back("range 0 512");
            // Both ends are included, 513 positions per phase, and with four threads they must
            // still arrive one by one in rising order.
            for (int position = 0; position <= kSide; ++position)
                expected.push_back("position " + std::to_string(position));
        }
        expected.push_back("close");
        EXPECT_EQ(progress.calls, expected) << threads;
    }
}

TEST(LightmapTest, RefusesPicturesOfTheWrongSize) {
    const auto heights = RoughHeights();
    LightmapGenerator g;
    auto narrow = Bitmap16::Create(kSide, 256);
    narrow->Fill(7);
    EXPECT_FALSE(g.Run(*heights, *narrow));
    EXPECT_EQ(narrow->GetPixel(10, 10), 7);

    auto surface = Bitmap16::Create(kSide, kSide);
    surface->Fill(7);
    const auto small = Image::Create8(256, 256);
    const auto colour = Image::Create24(kSide, kSide);
    RecordedProgress progress;
    // One picture has the right depth but the wrong size, the other the right size but 24 bits per
    // pixel.
    EXPECT_FALSE(g.Run(*small, *surface, &progress));
    EXPECT_FALSE(g.Run(*colour, *surface, &progress));
    EXPECT_EQ(surface->GetPixel(10, 10), 7);
    // The refusal comes before the progress display is opened, so there is none left to close.
    EXPECT_TRUE(progress.calls.empty());
}

} // namespace
} // namespace moxel
