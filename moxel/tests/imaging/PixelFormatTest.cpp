/*
 * Checks how 8-bit channels are packed into 16-bit pixels and back, for 5-6-5, 5-5-5 and formats
 * derived from channel masks. Expected values are written out for the plain conversions, which
 * then serve as the reference for the lookup tables. The last test goes through Display, whose
 * packing depends on the current display, so it needs a process without one at its start and
 * destroys its own before the end.
 */
#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace moxel {
namespace {

struct Channels {
    int r, g, b;
    bool operator==(const Channels&) const = default;
};

// size is the number of values of a channel, such as 64 for six bits, so size - 1 masks it once it
// is shifted down.
Channels Split(const PixelFormat& f, std::uint16_t p) {
    return {(p >> f.red.shift) & (f.red.size - 1), (p >> f.green.shift) & (f.green.size - 1),
            (p >> f.blue.shift) & (f.blue.size - 1)};
}

struct FormatCase {
    const char* name;
    PixelFormat format;
    std::uint16_t white;
    // Unpacking leaves the dropped low bits at zero: 31 becomes 248 and a six-bit 63 becomes 252.
    // The grey of 5-6-5 white is then (248 + 252 + 248) / 3, cut to 249.
    Rgb8 whiteUnpacked;
    int whiteGrey;
    // Plain packing cuts 250 to 250 / 4 = 62 in six bits, while rounding gives 63. For the input
    // (5, 1, 5) the rounded red is 0 but the blue is 1, so the two channels do not round alike.
    Channels packed250, rounded250, rounded515;
};

const FormatCase kFormatCases[] = {
    {"565",
     PixelFormat::Rgb565(),
     0xFFFF,
     {248, 252, 248},
     249,
     {31, 62, 31},
     {31, 63, 31},
     {0, 0, 1}},
    {"555",
     PixelFormat::Rgb555(),
     0x7FFF,
     {248, 248, 248},
     248,
     {31, 31, 31},
     {31, 31, 31},
     {0, 0, 1}},
};

TEST(PixelFormat, PackUnpackAndGrey) {
    for (const auto& c : kFormatCases) {
        const PixelFormat& f = c.format;
        EXPECT_EQ(f.Pack(255, 255, 255), c.white) << c.name;
        EXPECT_EQ(f.Pack(0, 0, 0), 0) << c.name;
        EXPECT_EQ(f.Unpack(c.white), c.whiteUnpacked) << c.name;
        EXPECT_EQ(f.Grey(c.white), c.whiteGrey) << c.name;
        EXPECT_EQ(Split(f, f.Pack(250, 250, 250)), c.packed250) << c.name;
        EXPECT_EQ(Split(f, f.PackRounded(250, 250, 250)), c.rounded250) << c.name;
        EXPECT_EQ(Split(f, f.PackRounded(5, 1, 5)), c.rounded515) << c.name;
        // Magenta, the colour key of every display bitmap.
        EXPECT_EQ(f.Pack(255, 0, 255), f.RedMask() | f.BlueMask()) << c.name;
        // Channels land in their own bits.
        EXPECT_EQ(f.Unpack(f.Pack(0x80, 0, 0)), (Rgb8{0x80, 0, 0})) << c.name;
        // 0x80 is the top bit of a channel, so it survives the loss of the low bits. The
        // parentheses around Rgb8 keep the macro from splitting at its commas.
        EXPECT_EQ(f.Unpack(f.Pack(0, 0x80, 0)), (Rgb8{0, 0x80, 0})) << c.name;
        EXPECT_EQ(f.Unpack(f.Pack(0, 0, 0x80)), (Rgb8{0, 0, 0x80})) << c.name;
    }
    // The green step of 5-6-5 is 4: half a step lifts 253 to the top value, 249 stays below.
    const PixelFormat f = PixelFormat::Rgb565();
    // Half a step is 2: 249 + 2 = 251 still gives 62, and 250 + 2 = 252 gives 63. Plain packing
    // would give 62 for both.
    EXPECT_EQ(Split(f, f.PackRounded(0, 249, 0)).g, 62);
    EXPECT_EQ(Split(f, f.PackRounded(0, 250, 0)).g, 63);
    // Grey in single precision: 3 × 0.33333334 is just above 1.
    EXPECT_EQ(f.Grey(f.Pack(0, 4, 0)), 1);
}

TEST(PixelFormat, DerivedFromChannelMasks) {
    EXPECT_EQ(PixelFormat::FromMasks(0xF800, 0x07E0, 0x001F), PixelFormat::Rgb565());
    EXPECT_EQ(PixelFormat::FromMasks(0x7C00, 0x03E0, 0x001F), PixelFormat::Rgb555());
    // Red sits in the low bits here, so nothing may assume that red is the highest channel.
    const auto bgr = PixelFormat::FromMasks(0x001F, 0x07E0, 0xF800);
    ASSERT_TRUE(bgr);
    EXPECT_EQ(bgr->red.shift, 0);
    EXPECT_EQ(bgr->blue.shift, 11);
    EXPECT_EQ(bgr->green.bits, 6);
    EXPECT_EQ(bgr->green.size, 64);
    EXPECT_EQ(bgr->Pack(255, 0, 0), 0x001F);

    // Each row breaks one rule only, so a dropped check lets its row through. Eight bits is the
    // widest channel accepted, as the 0x0FF0 green of the next test shows.
    const std::uint32_t refused[][3] = {
        {0, 0x07E0, 0x001F},       // empty
        {0xF801, 0x07E0, 0x001E},  // not contiguous
        {0xF800, 0x0FE0, 0x001F},  // overlapping
        {0xFF80, 0x0060, 0x001F},  // nine bits
        {0x1F0000, 0x07E0, 0x001F} // outside 16 bits
    };
    for (const auto& m : refused)
        EXPECT_FALSE(PixelFormat::FromMasks(m[0], m[1], m[2])) << std::hex << m[0];
}

// The lookup tables give what the per-pixel packing gives, for every value of a channel
// with many values of the others, in the formats of the displays and in an unusual one.
TEST(PixelFormat, PackTablesMatchThePlainPacking) {
    const PixelFormat formats[] = {PixelFormat::Rgb565(), PixelFormat::Rgb555(),
                                   *PixelFormat::FromMasks(0x000F, 0x0FF0, 0xF000)};
    for (const PixelFormat& f : formats) {
        const PackTable table(f);
        // The value a visits all 256 levels and stands in turn for red, green and blue, while b
        // and c give 86 and 16 levels to the other two, both including 0 and 255.
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; b += 3) {
                for (int c = 0; c < 256; c += 17) {
                    const std::uint8_t x = std::uint8_t(a), y = std::uint8_t(b),
                                       z = std::uint8_t(c);
                    ASSERT_EQ(table.Pack(x, y, z), f.Pack(x, y, z));
                    ASSERT_EQ(table.Pack(y, x, z), f.Pack(y, x, z));
                    ASSERT_EQ(table.Pack(z, y, x), f.Pack(z, y, x));
                }
            }
        }
        const auto grey = RoundedGreyTable(f);
        for (int v = 0; v < 256; ++v) {
            const std::uint8_t h = std::uint8_t(v);
            EXPECT_EQ(grey[std::size_t(v)], f.PackRounded(h, h, h)) << v;
        }
    }
}

TEST(PixelFormat, DisplayPackingFollowsTheCurrentDisplay) {
    // Fails if an earlier test in the same process left its display behind. Without a display,
    // packing uses 5-6-5.
    ASSERT_EQ(CurrentDisplay(), nullptr);
    EXPECT_EQ(Display::Pack(255, 255, 255), 0xFFFF);
    ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(4, 4, PixelFormat::Rgb555())));
    EXPECT_EQ(Display::Pack(255, 255, 255), 0x7FFF);
    EXPECT_EQ(Display::Unpack(0x7FFF), (Rgb8{248, 248, 248}));
    EXPECT_EQ(Display::Grey(0x7FFF), 248);
    EXPECT_EQ(Split(PixelFormat::Rgb555(), Display::PackRounded(5, 1, 5)), (Channels{0, 0, 1}));
    // Packing must fall back to 5-6-5 once the 5-5-5 display is gone, so white is 0xFFFF again and
    // its grey 249 instead of 248.
    DestroyDisplay();
    EXPECT_EQ(Display::Pack(255, 255, 255), 0xFFFF);
    EXPECT_EQ(Display::Grey(0xFFFF), 249);
}

} // namespace
} // namespace moxel
