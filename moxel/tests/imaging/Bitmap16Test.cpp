/*
 * Draws into small 16-bit bitmaps and compares the results with values worked out in a plainer
 * way: a containment test, a nearest-sample formula, a textbook line or a hand-written list.
 * Destinations usually start filled with a marker value and sources with numbered pixels, so a
 * stray write, a missed pixel and a wrong source position each show up as a mismatch. The expected
 * value is computed for pixels outside the drawn area too, which is how cutting at edges and clips
 * is checked. Bitmaps are local to each test; the display is shared state, which the test over
 * pixel formats creates and destroys once per format.
 */
#include "ImagingTestSupport.h"

#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace moxel {
namespace {

using test::MakeBitmap;

// Marks pixels that a draw must leave alone. It has to differ from the ink and from the numbered
// source pixels; the largest numbered source here is 64 by 48 and so ends at 3072, well below it.
constexpr std::uint16_t kSentinel = 0xDEAD;
constexpr std::uint16_t kInk = 0x1234;

// Fills the pixels as one run of w * h values, which relies on rows following each other without
// padding. The result of Create is used unchecked, so pass only sizes that it accepts.
std::unique_ptr<Bitmap16> Blank(int w, int h, std::uint16_t fill = kSentinel) {
    auto b = Bitmap16::Create(w, h);
    std::fill_n(b->pixels, std::size_t(w) * std::size_t(h), fill);
    return b;
}

// Source pixels that tell where they came from.
std::unique_ptr<Bitmap16> Numbered(int w, int h) {
    // Numbering starts at 1 because GetPixel answers 0 outside the bitmap: a sample taken from
    // beyond the edge cannot pass for a real pixel. In a 5 by 4 bitmap, pixel (2, 1) holds 1 + 1 *
    // 5 + 2 = 8.
    auto b = Bitmap16::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->Row(y)[x] = std::uint16_t(1 + y * w + x);
    return b;
}

// Left and top belong to the rectangle, right and bottom do not. A rectangle whose right is not
// beyond its left holds nothing, so negative sizes need no case of their own in the callers.
bool Inside(std::int64_t x, std::int64_t y, std::int64_t l, std::int64_t t, std::int64_t r,
            std::int64_t b) {
    return x >= l && x < r && y >= t && y < b;
}

// Writes outside the bitmap are dropped and reads there give 0. Pixel (2, 1) of a bitmap 3 wide is
// index 1 * 3 + 2 = 5, the last one, so an unchecked write to (3, 1) would land just past the
// buffer.
TEST(Bitmap16, CreateAndPixelAccess) {
    auto b = Bitmap16::Create(3, 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ownsPixels, 1);
    EXPECT_EQ(b->GetPixel(2, 1), 0);
    b->SetPixel(2, 1, kInk);
    b->SetPixel(3, 1, kInk);
    b->SetPixel(-1, 0, kInk);
    EXPECT_EQ(b->GetPixel(2, 1), kInk);
    EXPECT_EQ(b->GetPixel(3, 1), 0);
    EXPECT_EQ(b->pixels[5], kInk);
    EXPECT_FALSE(Bitmap16::Create(-1, 1));
    // 65536 by 8192 is 2^29 pixels, or 2^30 bytes at two bytes each, and is refused with a null
    // result. An empty bitmap of 0 by 0, by contrast, is a valid object.
    EXPECT_FALSE(Bitmap16::Create(1 << 16, 1 << 13));
    ASSERT_TRUE(Bitmap16::Create(0, 0));
}

// One fill of an 8 by 6 bitmap. The clip is passed on only when clipped is set; otherwise Fill
// gets a null pointer.
struct FillCase {
    int x, y, w, h;
    bool clipped;
    ClipRect clip;
};

TEST(Bitmap16, FillIsCutToTheClipAndTheBitmap) {
    const FillCase cases[] = {
        {2, 1, 3, 2, false, {}},              // inside
        {0, 0, 0, 0, false, {}},              // 0 stands for the whole bitmap
        {3, 2, 0, 0, false, {}},              // ... and is cut at the far edges
        {-2, -3, 5, 5, false, {}},            // negative corner
        {6, 4, 10, 10, false, {}},            // over the far edges
        {9, 0, 2, 2, false, {}},              // wholly right
        {0, -5, 3, 5, false, {}},             // wholly above
        {-5, 1, -2, 2, false, {}},            // negative size
        {1, 1, 6, 4, true, {2, 2, 5, 4}},     // partly outside the clip
        {0, 0, 2, 2, true, {3, 3, 6, 5}},     // wholly outside the clip
        {0, 0, 0, 0, true, {-5, -5, 50, 50}}, // clip larger than the bitmap
    };
    for (const auto& c : cases) {
        auto b = Blank(8, 6);
        b->Fill(kInk, c.x, c.y, c.w, c.h, c.clipped ? &c.clip : nullptr);
        // A size of 0 is replaced by the bitmap's full size while the corner stays put: {3, 2, 0,
        // 0} covers x 3 to 10 and y 2 to 7, of which x 3 to 7 and y 2 to 5 exist. Negative sizes
        // are kept and make the expected area empty.
        const int w = c.w == 0 ? 8 : c.w, h = c.h == 0 ? 6 : c.h;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool in = Inside(x, y, c.x, c.y, std::int64_t(c.x) + w, std::int64_t(c.y) + h);
                if (c.clipped)
                    in = in && Inside(x, y, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
                ASSERT_EQ(b->GetPixel(x, y), in ? kInk : kSentinel)
                    << "fill at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
        }
    }
}

// One copy from a 5 by 4 source to a 7 by 5 destination: dx, dy is the destination corner and sx,
// sy the source corner. The clip is in destination coordinates.
struct BlitCase {
    int dx, dy, w, h, sx, sy;
    bool clipped;
    ClipRect clip;
};

TEST(Bitmap16, BlitNeverLeavesEitherBitmap) {
    const BlitCase cases[] = {
        {1, 1, 3, 2, 0, 0, false, {}},          // plain
        {0, 0, 0, 0, 0, 0, false, {}},          // 0: the source's size
        {-2, -1, 0, 0, 0, 0, false, {}},        // destination corner negative
        {5, 3, 0, 0, 0, 0, false, {}},          // over the far edges
        {1, 1, 4, 3, -2, -1, false, {}},        // source corner negative
        {0, 0, 6, 6, 3, 2, false, {}},          // source runs out
        {9, 0, 2, 2, 0, 0, false, {}},          // wholly outside the destination
        {0, 0, 0, 0, 0, 0, true, {2, 1, 5, 4}}, // cut by the clip
        {-3, -3, 0, 0, 1, 1, true, {1, 1, 4, 4}},
        {0, 0, 3, 3, 0, 0, true, {4, 4, 8, 6}}, // wholly outside the clip
        {2, 2, 0, 0, 0, 0, true, {-9, -9, 99, 99}},
    };
    const auto src = Numbered(5, 4);
    for (const auto& c : cases) {
        auto dest = Blank(7, 5);
        if (c.clipped)
            src->BlitClipped(*dest, c.clip, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
        else
            src->Blit(*dest, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
        const int w = c.w == 0 ? 5 : c.w, h = c.h == 0 ? 4 : c.h;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Walks back from the destination pixel to its source pixel. With {1, 1, 4, 3, -2,
                // -1}, destination (1, 1) maps to (-2, -1), outside the source, and must stay
                // untouched; (3, 2) maps to (0, 0) and is the first pixel copied. A negative
                // source corner therefore skips pixels and does not shift the picture.
                const int sx = c.sx + x - c.dx, sy = c.sy + y - c.dy;
                bool in = Inside(x, y, c.dx, c.dy, c.dx + w, c.dy + h) && src->Contains(sx, sy);
                if (c.clipped)
                    in = in && Inside(x, y, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
                ASSERT_EQ(dest->GetPixel(x, y), in ? src->GetPixel(sx, sy) : kSentinel)
                    << "blit to " << c.dx << "," << c.dy << " pixel " << x << "," << y;
            }
        }
    }
}

// Source and destination overlap, so the order of copying matters. Moving down and right, a plain
// top-to-bottom copy would first write 1 to (1, 1) and then read it back for (2, 2), which should
// get the old 6. The second blit moves up and left, where a bottom-to-top order would fail
// instead; passing both takes a copy that suits its order to the direction or buffers the pixels.
TEST(Bitmap16, BlitWithinOneBitmapCopiesTheOldPixels) {
    auto b = Numbered(4, 4);
    const auto copy = Numbered(4, 4);
    b->Blit(*b, 1, 1, 3, 3, 0, 0);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(b->GetPixel(x, y), copy->GetPixel(x - 1, y - 1)) << x << "," << y;
    b = Numbered(4, 4);
    b->Blit(*b, 0, 0, 3, 3, 1, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b->GetPixel(x, y), copy->GetPixel(x + 1, y + 1)) << x << "," << y;
}

TEST(Bitmap16, StretchBlitSamplesNearest) {
    const auto src = Numbered(4, 3);
    auto same = Blank(4, 3);
    // A size of -1 stands for the source's own size here, so this is a one-to-one copy.
    src->StretchBlit(*same, 0, 0, -1, -1, nullptr, 0, 0, 1, 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(same->pixels[i], src->pixels[i]);

    // Doubled: each source pixel covers two by two.
    auto doubled = Blank(8, 6);
    src->StretchBlit(*doubled, 0, 0, 8, 6, nullptr, 0, 0, 1, 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(doubled->GetPixel(x, y), src->GetPixel(x / 2, y / 2));

    // The right half of the bottom two rows, shrunk: columns trunc(2 + j × 0.5 × 4 / 2).
    auto part = Blank(2, 1);
    // The last four arguments are fractions of the source: left, top, right, bottom. The top is
    // 1/3 of 3 rows; as a float, 1/3 lies slightly above the true third, so the product truncates
    // to row 1 and not to row 0.
    src->StretchBlit(*part, 0, 0, 2, 1, nullptr, 0.5f, 1.0f / 3, 1, 1);
    EXPECT_EQ(part->GetPixel(0, 0), src->GetPixel(2, 1));
    EXPECT_EQ(part->GetPixel(1, 0), src->GetPixel(3, 1));

    // Nothing may be drawn for a width of 0 or -2, or for a clip clear of the picture. Note the
    // difference from Fill and Blit, where 0 means the full size; in StretchBlit that role belongs
    // to -1.
    auto none = Blank(4, 3);
    src->StretchBlit(*none, 0, 0, 0, 3, nullptr, 0, 0, 1, 1);
    src->StretchBlit(*none, 0, 0, -2, 3, nullptr, 0, 0, 1, 1);
    const ClipRect away{10, 10, 20, 20};
    src->StretchBlit(*none, 0, 0, 4, 3, &away, 0, 0, 1, 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(none->pixels[i], kSentinel);
}

// The nearest sample of destination pixel j of a stretch over `length` pixels, written
// plainly: trunc(f0 * size + j * (f1 - f0) * size / length), kept inside the source.
std::int32_t NearestSource(std::int64_t j, std::int32_t size, std::int32_t length, float f0,
                           float f1) {
    // The arithmetic is in doubles and divides last, and truncation makes results near a whole
    // number sensitive to that order. With size 64, length 37 and fractions 0.1 to 0.9, j = 0
    // gives 6.4 and so 6, and j = 36 gives about 56.2 and so 56.
    const double s =
        std::trunc(double(f0) * size + double(j) * ((double(f1) - double(f0)) * size) / length);
    return s >= size ? size - 1 : s > 0 ? std::int32_t(s) : 0;
}

// StretchBlit (which copies whole rows at one scale and fills runs when much magnified)
// against the pixel-by-pixel nearest sample, at the scales the map view draws with.
TEST(Bitmap16, StretchBlitMatchesThePlainNearestSample) {
    const auto src = Numbered(64, 48);
    struct Case {
        int x, y, w, h;
        float fx0, fy0, fx1, fy1;
    } cases[] = {
        {0, 0, 64, 48, 0, 0, 1, 1},
        {-7, 3, 64, 48, 0, 0, 1, 1},
        {5, -9, 2560, 1920, 0, 0, 1, 1},
        {-300, -200, 640, 480, 0, 0, 1, 1},
        {-3, -4, 128, 96, 0, 0, 1, 1},
        {2, 1, 256, 192, 0, 0, 1, 1},
        {0, 0, 37, 29, 0.1f, 0.2f, 0.9f, 0.8f},
        {-1, -1, 90, 70, 0.25f, 0, 0.75f, 1},
        {3, 2, 32, 24, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto dest = Blank(300, 200);
        src->StretchBlit(*dest, c.x, c.y, c.w, c.h, nullptr, c.fx0, c.fy0, c.fx1, c.fy1);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                std::uint16_t want = kSentinel;
                // The sample position is counted from the stretch's own corner, even where that
                // lies outside the destination. For {-300, -200, 640, 480}, destination (0, 0) is
                // j = 300 across and 200 down, which picks column 30 and row 20, value 1 + 20 * 64
                // + 30 = 1311.
                if (Inside(x, y, c.x, c.y, c.x + c.w, c.y + c.h))
                    want = src->GetPixel(NearestSource(x - c.x, 64, c.w, c.fx0, c.fx1),
                                         NearestSource(y - c.y, 48, c.h, c.fy0, c.fy1));
                ASSERT_EQ(dest->GetPixel(x, y), want) << x << "," << y;
            }
        }
    }
}

// Cutting a stretch must not change which source pixel a visible pixel shows. Working out the
// scale anew from the cut rectangle would shift the samples, and the comparison with an uncut draw
// would catch it.
TEST(Bitmap16, ClippedStretchShowsThePixelsOfTheUncutDraw) {
    const auto src = Numbered(7, 5);
    struct Case {
        int x, y, w, h;
        float fx0, fy0, fx1, fy1;
        ClipRect clip;
    } cases[] = {
        {-3, -2, 23, 17, 0.1f, 0.2f, 0.9f, 0.75f, {2, 1, 15, 12}},
        {4, 5, 9, 30, 0, 0, 1, 1, {0, 0, 20, 15}},
        {-50, -40, 300, 200, 0.25f, 0.25f, 0.5f, 0.5f, {0, 0, 20, 15}},
        {1, 1, 5, 5, 0, 0, 1, 1, {-10, -10, 100, 100}},
    };
    // Large enough to bring the most negative corner, (-50, -40), to (50, 60). That 300 by 200
    // draw then ends at (350, 260), inside the 600 by 400 canvas.
    constexpr int kOffset = 100;
    for (const auto& c : cases) {
        // The same draw on a large canvas, moved so that nothing of it is cut.
        auto whole = Blank(600, 400);
        src->StretchBlit(*whole, c.x + kOffset, c.y + kOffset, c.w, c.h, nullptr, c.fx0, c.fy0,
                         c.fx1, c.fy1);
        for (const bool modulate : {false, true}) {
            // The modulated destination starts white, because multiplying into the marker value
            // would make the expected colours harder to follow. Pixels outside the draw must then
            // still be white.
            auto dest = Blank(20, 15, modulate ? 0xFFFF : kSentinel);
            if (modulate)
                src->ModulateBlit(*dest, c.x, c.y, c.w, c.h, &c.clip, c.fx0, c.fy0, c.fx1, c.fy1);
            else
                src->StretchBlit(*dest, c.x, c.y, c.w, c.h, &c.clip, c.fx0, c.fy0, c.fx1, c.fy1);
            auto expected = Blank(1, 1, 0xFFFF);
            for (int y = 0; y < 15; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const bool in =
                        Inside(x, y, c.x, c.y, c.x + c.w, c.y + c.h) &&
                        Inside(x, y, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
                    std::uint16_t want = modulate ? 0xFFFF : kSentinel;
                    if (in && !modulate) {
                        want = whole->GetPixel(x + kOffset, y + kOffset);
                    } else if (in) {
                        // ModulateBlit writes its product into the destination, so the one-pixel
                        // scratch bitmap has to be white again before each use; otherwise it would
                        // go on darkening from pixel to pixel.
                        expected->pixels[0] = 0xFFFF;
                        auto one = Bitmap16::Create(1, 1);
                        one->pixels[0] = whole->GetPixel(x + kOffset, y + kOffset);
                        // The expected value comes from a one-pixel modulate and not straight from
                        // the stretched pixel, since multiplying by white is not neutral: its
                        // channels unpack to less than 255 and the product is truncated.
                        one->ModulateBlit(*expected, 0, 0, 1, 1, nullptr, 0, 0, 1, 1);
                        want = expected->pixels[0];
                    }
                    ASSERT_EQ(dest->GetPixel(x, y), want)
                        << (modulate ? "modulate " : "stretch ") << c.x << "," << c.y << " pixel "
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(Bitmap16, ModulateMultipliesTheUnpackedChannels) {
    const std::uint16_t dest = Display::Pack(200, 100, 50); // unpacked (200, 100, 48)
    auto d = Blank(2, 1, dest);
    auto src = MakeBitmap(2, 1, {0x0000, 0xFFFF});
    src->ModulateBlit(*d, 0, 0, -1, -1, nullptr, 0, 0, 1, 1);
    EXPECT_EQ(d->GetPixel(0, 0), 0);
    // White unpacks to (248, 252, 248): 248 × 200 / 255 -> 194, 252 × 100 / 255 -> 98,
    // 248 × 48 / 255 -> 46.
    EXPECT_EQ(d->GetPixel(1, 0), Display::Pack(194, 98, 46));

    // 128 * 128 / 255 is 64.25, which truncates to 64 in each channel.
    auto grey = Blank(1, 1, Display::Pack(128, 128, 128));
    auto light = MakeBitmap(1, 1, {Display::Pack(128, 128, 128)});
    light->ModulateBlit(*grey, 0, 0, 1, 1, nullptr, 0, 0, 1, 1);
    EXPECT_EQ(grey->GetPixel(0, 0), Display::Pack(64, 64, 64));
}

// A stretch of a whole picture lands each source column where trunc(j * width / w) in
// doubles puts it, for shrinking and magnifying, cut or not.
TEST(Bitmap16, WholeStretchSamplesLikeTheDoubleFormula) {
    for (const std::int32_t width : {1, 2, 3, 5, 7, 17, 128, 511, 512, 1000}) {
        auto source = Bitmap16::Create(width, 1);
        for (std::int32_t x = 0; x < width; ++x)
            source->pixels[x] = std::uint16_t(x);
        for (const std::int32_t w : {1, 2, 3, 4, 9, 100, 333, 512, 1024, 1920, 2047, 20480}) {
            for (const std::int32_t x : {0, -3, -700}) {
                // Wide stretches are drawn to at most 2500 pixels, which keeps a width of 20480
                // cheap and also has the right side cut. The offsets of -3 and -700 cut the left
                // side.
                auto dest = Bitmap16::Create(std::min(w, 2500), 1);
                source->StretchBlit(*dest, x, 0, w, 1, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
                for (std::int32_t c = 0; c < dest->width && c - x < w; ++c) {
                    // c - x is the column within the whole stretch. For a source 3 wide stretched
                    // to 4 at x = -3, destination column 0 is stretch column 3, and 3 * 3 / 4 =
                    // 2.25 gives source column 2. The loop stops at the stretch's right edge, so a
                    // stretch lying wholly left of the bitmap compares nothing.
                    const double s = std::trunc(double(c - x) * double(width) / double(w));
                    const std::int32_t expected =
                        s >= width ? width - 1 : std::int32_t(std::max(s, 0.0));
                    ASSERT_EQ(dest->pixels[c], std::uint16_t(expected))
                        << width << " " << w << " " << x << " " << c;
                }
            }
        }
    }
}

// Every pair of channel values in each display format the fast rows serve (and one they do
// not), on rows of every length up to 40, so that the sixteen-, eight- and one-pixel steps
// all take part: each pixel is trunc(source x destination / 255) per unpacked channel.
TEST(Bitmap16, ModulateMatchesThePlainProductInEveryFormatAndRowLength) {
    const PixelFormat formats[] = {PixelFormat::Rgb565(), PixelFormat::Rgb555(),
                                   *PixelFormat::FromMasks(0x001F, 0x07E0, 0xF800),
                                   *PixelFormat::FromMasks(0x0F00, 0x00F0, 0x000F)};
    for (const PixelFormat& format : formats) {
        SCOPED_TRACE(format.RedMask());
        // ModulateBlit takes no format argument, so the format under test has to be set through
        // the display before any pixels are multiplied.
        ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(1, 1, format)));
        for (std::int32_t width = 1; width <= 40; ++width) {
            // The extra row takes the pixel count past 65536 for every width, so i runs through
            // all 256 * 256 pairs of a and b. At width 40 that is 1639 rows, or 65560 pixels; the
            // surplus repeats the first pairs.
            const std::int32_t height = 65536 / width + 1;
            auto picture = Bitmap16::Create(width, height);
            auto light = Bitmap16::Create(width, height);
            std::vector<std::uint16_t> expected;
            for (std::int32_t i = 0; i < width * height; ++i) {
                const std::uint8_t a = std::uint8_t(i), b = std::uint8_t(i >> 8);
                picture->pixels[i] = format.Pack(a, b, std::uint8_t(a ^ b));
                light->pixels[i] = format.Pack(b, a, std::uint8_t(255 - a));
                // Packing drops low bits, so the expected product is taken from the values
                // unpacked again and not from a and b. In 5-6-5, a red of 255 comes back as 248.
                const Rgb8 t = format.Unpack(picture->pixels[i]);
                const Rgb8 l = format.Unpack(light->pixels[i]);
                expected.push_back(format.Pack(std::uint8_t(t.r * l.r / 255),
                                               std::uint8_t(t.g * l.g / 255),
                                               std::uint8_t(t.b * l.b / 255)));
            }
            light->ModulateBlit(*picture, 0, 0, -1, -1, nullptr, 0, 0, 1, 1);
            ASSERT_EQ(std::vector<std::uint16_t>(picture->pixels,
                                                 picture->pixels + std::size_t(width) * height),
                      expected)
                << width;
        }
        DestroyDisplay();
    }
}

// The sprite's own colours do not matter, only whether a pixel equals the colour key. Scaled from
// 2 by 2 to 4 by 4, each source pixel covers two by two, so the key at (1, 0) leaves a hole at x 3
// to 4, y 1 to 2.
TEST(Bitmap16, StampScaledDrawsASilhouette) {
    const std::uint16_t key = Display::Pack(255, 0, 255);
    auto sprite = MakeBitmap(2, 2, {5, key, 6, 7});
    sprite->colourKey = key;

    auto d = Blank(6, 6);
    sprite->StampScaled(*d, 1, 1, 4, 4, kInk);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool in = Inside(x, y, 1, 1, 5, 5) && !Inside(x, y, 3, 1, 5, 3);
            ASSERT_EQ(d->GetPixel(x, y), in ? kInk : kSentinel) << x << "," << y;
        }
    }

    // Cut at the left and top edges and at the clip's far sides.
    auto cut = Blank(6, 6);
    // The stamp covers -1 to 2 both ways and the clip leaves columns 0 and 1. The hole covers x 1
    // to 2, y -1 to 0, of which only (1, 0) is visible, so five pixels are inked.
    const ClipRect clip{0, 0, 2, 6};
    sprite->StampScaled(*cut, -1, -1, 4, 4, kInk, &clip);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool in = Inside(x, y, 0, 0, 2, 3) && !Inside(x, y, 1, 0, 3, 1);
            ASSERT_EQ(cut->GetPixel(x, y), in ? kInk : kSentinel) << x << "," << y;
        }
    }

    // Shrinking steps through the source in 16.16: 3 columns to 2 take columns 0 and 1.
    auto wide = MakeBitmap(3, 1, {1, 2, key});
    wide->colourKey = key;
    auto small = Blank(2, 1);
    wide->StampScaled(*small, 0, 0, 2, 1, kInk);
    // The step is 3 / 2 = 1.5 source columns. The second pixel truncates 1.5 to column 1; rounding
    // up would reach column 2, the colour key, and leave a gap.
    EXPECT_EQ(small->GetPixel(0, 0), kInk);
    EXPECT_EQ(small->GetPixel(1, 0), kInk);

    // An empty or negative size draws nothing, so -1 does not mean the source's size here as it
    // does in StretchBlit.
    auto untouched = Blank(4, 4);
    sprite->StampScaled(*untouched, 0, 0, 0, 4, kInk);
    sprite->StampScaled(*untouched, 0, 0, 4, -1, kInk);
    sprite->StampScaled(*untouched, 10, 0, 4, 4, kInk);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(untouched->pixels[i], kSentinel);
}

// The textbook integer line, stepping along the major axis, as the reference.
std::set<std::pair<std::int64_t, std::int64_t>> ReferenceLine(std::int64_t x0, std::int64_t y0,
                                                              std::int64_t x1, std::int64_t y1) {
    // d tracks how far the line has drifted from the current minor position. The test is d > 0, so
    // an exact tie stays put: from (0, 0) to (4, 2), d starts at 0, the second point is still (1,
    // 0), and the step comes at (2, 1). The walk stores each point, visible or not, so its cost
    // grows with the line's length.
    std::set<std::pair<std::int64_t, std::int64_t>> points;
    const std::int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    std::int64_t d = 2 * minor - major, a = 0;
    for (std::int64_t i = 0; i <= major; ++i) {
        points.insert(xMajor ? std::make_pair(x0 + sx * i, y0 + sy * a)
                             : std::make_pair(x0 + sx * a, y0 + sy * i));
        if (d > 0) {
            ++a;
            d -= 2 * major;
        }
        d += 2 * minor;
    }
    return points;
}

// The reference walks the whole uncut line, so a Line that cuts its ends and restarts the stepping
// at the edge would pick different pixels and fail. The ends must fit 32 bits, since they are
// narrowed for the call.
void ExpectLineMatchesReference(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                std::int64_t y1) {
    auto b = Blank(32, 24);
    b->Line(std::int32_t(x0), std::int32_t(y0), std::int32_t(x1), std::int32_t(y1), kInk);
    const auto points = ReferenceLine(x0, y0, x1, y1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(b->GetPixel(x, y) == kInk, points.count({x, y}) == 1)
                << "line " << x0 << "," << y0 << " - " << x1 << "," << y1 << " pixel " << x << ","
                << y;
}

TEST(Bitmap16, LineIsBresenhamWithBothEndsAndCutToTheBitmap) {
    auto b = Blank(6, 4);
    b->Line(0, 0, 4, 2, kInk);
    std::set<std::pair<int, int>> set;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (b->GetPixel(x, y) == kInk)
                set.insert({x, y});
    EXPECT_EQ(set, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));

    const int fixed[][4] = {
        {3, 3, 3, 3},        {0, 0, 31, 23},      {31, 0, 0, 23},
        {5, 20, 5, -7},      {-10, -10, 40, 30},  {-5, 12, 50, 12},
        {40, 3, -9, 20},     {-3, -3, -20, 10},   {40, -1, 45, 30},
        {-1000, 5, 1000, 9}, {7, -5000, 9, 5000}, {-100000, -70000, 100000, 90000},
    };
    for (const auto& l : fixed)
        ExpectLineMatchesReference(l[0], l[1], l[2], l[3]);
    // A fixed seed makes a failure repeatable with the same C library. The ends range over x -30
    // to 59 and y -25 to 44, so lines inside, crossing and missing the 32 by 24 bitmap all can
    // occur.
    std::srand(7);
    for (int i = 0; i < 300; ++i)
        ExpectLineMatchesReference(std::rand() % 90 - 30, std::rand() % 70 - 25,
                                   std::rand() % 90 - 30, std::rand() % 70 - 25);
}

// The ends are 2^32 - 1 apart, which overflows 32-bit differences and would mean over four billion
// steps for a walk along the whole line. No time is measured; a slow Line shows as a test that
// hardly ends. The third line keeps x + y = -1 and so misses the bitmap.
TEST(Bitmap16, LineWithFarEndsIsCheap) {
    auto b = Blank(32, 24);
    b->Line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk);
    b->Line(INT32_MIN, 5, INT32_MAX, 5, kInk);
    b->Line(INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, kInk);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(b->GetPixel(x, 5), kInk);
    EXPECT_EQ(b->GetPixel(0, 0), kInk); // on the diagonal through the origin
}

TEST(Bitmap16, HorizontalAndVerticalLines) {
    // a0 and a1 are the ends along the line, in either order and both included; at is the fixed
    // row or column.
    struct Case {
        bool horizontal;
        int a0, a1, at;
        int first, last; // first > last: nothing drawn
    } cases[] = {
        {true, 10, 2, 1, 2, 7},   // reversed, clamped to the right edge
        {true, 2, 5, 1, 2, 5},    // inside
        {true, -7, -1, 1, 1, 0},  // both ends left of 0
        {true, 8, 12, 1, 1, 0},   // both right
        {true, -3, 3, 9, 1, 0},   // below the bitmap
        {true, -3, 3, -1, 1, 0},  // above
        {true, -3, 3, 0, 0, 3},   // clamped on the left
        {false, 4, -2, 7, 0, 4},  // reversed, clamped at the top
        {false, 2, 2, 0, 2, 2},   // a single pixel
        {false, -5, -1, 3, 1, 0}, // above the bitmap
        {false, 0, 5, 8, 1, 0},   // right of it
    };
    for (const auto& c : cases) {
        auto b = Blank(8, 6);
        // The fixed coordinate comes last for HLine and first for VLine.
        if (c.horizontal)
            b->HLine(c.a0, c.a1, c.at, kInk);
        else
            b->VLine(c.at, c.a0, c.a1, kInk);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int along = c.horizontal ? x : y, across = c.horizontal ? y : x;
                const bool in = across == c.at && along >= c.first && along <= c.last;
                ASSERT_EQ(b->GetPixel(x, y), in ? kInk : kSentinel)
                    << (c.horizontal ? "HLine " : "VLine ") << c.a0 << "," << c.a1 << "," << c.at
                    << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(Bitmap16, RectangleOutlinesTruncatedCorners) {
    auto b = Blank(8, 6);
    // The corners truncate to (4, 3) and (1, 1) and may come in either order. Both belong to the
    // outline, so it spans x 1 to 4 and y 1 to 3 and encloses just (2, 2) and (3, 2).
    b->Rectangle({4.9f, 3.99f}, {1.7f, 1.2f}, kInk);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool in = Inside(x, y, 1, 1, 5, 4) && !Inside(x, y, 2, 2, 4, 3);
            ASSERT_EQ(b->GetPixel(x, y), in ? kInk : kSentinel) << x << "," << y;
        }
    }
    auto edge = Blank(8, 6);
    // The left, top and bottom sides fall outside, leaving the right side at x = 6. A bottom of
    // 1e20 must not be pulled to the last row, or (0, 5) would be inked; it is also too large for
    // an integer, where a plain conversion is undefined in C++.
    edge->Rectangle({-3.5f, -2}, {6, 1e20f}, kInk);
    EXPECT_EQ(edge->GetPixel(6, 5), kInk); // right side
    EXPECT_EQ(edge->GetPixel(0, 5), kSentinel);
    EXPECT_EQ(edge->GetPixel(3, 0), kSentinel); // top side is above the bitmap
    // No pixels are checked afterwards: the call just has to return for corners that are not
    // finite.
    edge->Rectangle({NAN, NAN}, {-INFINITY, INFINITY}, kInk);
}

// Only 1, 2 and 3 turn the bitmap. Other counts are not reduced modulo 4, so -1 leaves it as it is
// and does not turn it back.
TEST(Bitmap16, RotateTurnsSquareBitmapsClockwise) {
    const int a = 1, b = 2, c = 3, d = 4;
    struct Case {
        int turns;
        std::vector<int> expected;
    } cases[] = {{1, {c, a, d, b}}, {2, {d, c, b, a}}, {3, {b, d, a, c}},
                 {4, {a, b, c, d}}, {0, {a, b, c, d}}, {-1, {a, b, c, d}}};
    for (const auto& t : cases) {
        auto bitmap = MakeBitmap(2, 2, {a, b, c, d});
        bitmap->Rotate(t.turns);
        EXPECT_EQ(std::vector<int>(bitmap->pixels, bitmap->pixels + 4), t.expected) << t.turns;
    }
    // Row r, column c goes to row c, column n - 1 - r; three turns undo one.
    auto big = Numbered(3, 3);
    big->Rotate(1);
    EXPECT_EQ(big->GetPixel(2, 0), 1);
    EXPECT_EQ(big->GetPixel(0, 2), 9);
    big->Rotate(3);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(big->pixels[i], i + 1);
    // A bitmap that is not square is left unchanged, since its turned rows would not fit its
    // width.
    auto wide = Numbered(3, 2);
    wide->Rotate(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(wide->pixels[i], i + 1);
}

// Rotate and RotatedCopy against the turn written pixel by pixel, on sizes around the
// block the turns walk in.
TEST(Bitmap16, RotationsMatchThePlainTurn) {
    for (int n : {1, 2, 3, 15, 16, 17, 31, 33, 128}) {
        for (int turns = -1; turns <= 4; ++turns) {
            SCOPED_TRACE(std::to_string(n) + " " + std::to_string(turns));
            auto source = Bitmap16::Create(n, n);
            // The unsigned product wraps and its upper 16 bits are kept, which scatters the values
            // so that misplaced pixels are unlikely to match by chance.
            for (int i = 0; i < n * n; ++i)
                source->pixels[i] = std::uint16_t(i * 2654435761u >> 16);
            source->colourKey = 0xF81F;
            // Starts as a plain copy, which is already the right answer for turn counts outside 1
            // to 3.
            std::vector<std::uint16_t> expected(source->pixels, source->pixels + n * n);
            if (turns >= 1 && turns <= 3) {
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        const std::uint16_t p = source->pixels[r * n + c];
                        // With n = 3, the pixel at row 0, column 1 goes to index 1 * 3 + 2 = 5,
                        // which is row 1, column 2.
                        if (turns == 1)
                            expected[std::size_t(c * n + (n - 1 - r))] = p;
                        else if (turns == 2)
                            expected[std::size_t((n - 1 - r) * n + (n - 1 - c))] = p;
                        else
                            expected[std::size_t((n - 1 - c) * n + r)] = p;
                    }
                }
            }
            // The copy has to be taken before Rotate changes the source in place. Running both
            // from the same bitmap also shows that RotatedCopy left its source alone, as Rotate
            // would otherwise miss the expected result.
            const auto copy = source->RotatedCopy(turns);
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->colourKey, 0xF81F);
            EXPECT_EQ(std::vector<std::uint16_t>(copy->pixels, copy->pixels + n * n), expected);
            source->Rotate(turns);
            EXPECT_EQ(std::vector<std::uint16_t>(source->pixels, source->pixels + n * n), expected);
        }
    }
    // A bitmap that is not square is copied as it stands.
    const auto wide = Numbered(3, 2);
    const auto copy = wide->RotatedCopy(1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width, 3);
    EXPECT_EQ(std::vector<int>(copy->pixels, copy->pixels + 6),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// Each pixel becomes the mean of itself, its right neighbour and the two below them: the first is
// (0 + 40 + 120 + 160) / 4 = 80. Reading results already written would spoil the last row, whose
// first pixel would become (120 + 160 + 80 + 132) / 4 = 123 where 80 is right.
TEST(Bitmap16, SmoothAveragesFourFromAnUnchangedCopy) {
    const auto g = [](int v) { return int(Display::Pack(v, v, v)); };
    auto b = MakeBitmap(3, 2, {g(0), g(40), g(80), g(120), g(160), g(248)});
    b->Smooth();
    // Last column uses the left neighbour, last row the row above.
    EXPECT_EQ(std::vector<int>(b->pixels, b->pixels + 6),
              (std::vector<int>{g(80), g(132), g(132), g(80), g(132), g(132)}));

    // Bitmaps one pixel wide or high lack a neighbour on either side. A single pixel keeps its
    // value, and two stacked pixels of 0 and 200 both become 100.
    auto one = MakeBitmap(1, 1, {g(200)});
    one->Smooth();
    EXPECT_EQ(one->pixels[0], g(200));
    auto column = MakeBitmap(1, 2, {g(0), g(200)});
    column->Smooth();
    EXPECT_EQ(column->pixels[0], g(100));
    EXPECT_EQ(column->pixels[1], g(100));
}

} // namespace
} // namespace moxel
