/*
 * Pins down the TGA writers, readers and combiners byte by byte. Hand-built files go into a
 * TempDir, the function under test runs on them, and the result is compared with literal bytes or
 * with an image's pixels. Bare names such as "out.tga" resolve inside the TempDir, so it has to be
 * constructed before a writer or reader is called. Files hold rows bottom-up and channels as B, G,
 * R; images and bitmaps are top-down and R, G, B, so most expected lists show the same pixels in
 * two orders. Refusal is a false or null result, and a refused write must leave the disk as it
 * was.
 */
#include "imaging/TgaFile.h"

#include "ImagingTestSupport.h"

#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moxel {
namespace {

using test::Bytes;
using test::TempDir;
using test::TgaHeader;
using test::TgaHeaderSpec;

// The bytes become ints so that they compare directly with brace lists of plain numbers.
// ByteCount() covers every channel: 18 values for a 3 × 2 24-bit image, 24 for a 32-bit one.
std::vector<int> ImageBytes(const Image& image) {
    return std::vector<int>(image.pixels.get(), image.pixels.get() + image.ByteCount());
}

// A 3 × 2 bitmap of colours that 5-6-5 holds exactly.
std::unique_ptr<Bitmap16> ColourBitmap() {
    // 5-6-5 keeps the top five bits of red and blue and the top six of green, so red and blue must
    // be multiples of 8 and green a multiple of 4 to survive packing. A new colour that breaks
    // this would make the read-back comparisons fail.
    const PixelFormat f = PixelFormat::Rgb565();
    auto b = Bitmap16::Create(3, 2);
    // The first three entries are the top row and the last three the bottom row. A bottom-up file
    // therefore starts with (8, 16, 24), stored as 24, 16, 8.
    const Rgb8 colours[6] = {{248, 0, 0}, {0, 252, 0},   {0, 0, 248},
                             {8, 16, 24}, {128, 64, 32}, {248, 252, 248}};
    for (int i = 0; i < 6; ++i)
        b->pixels[i] = f.Pack(colours[i].r, colours[i].g, colours[i].b);
    return b;
}

// The file is compared as a whole, header included, so a change in any header field or in row
// padding shows up. Three pixels of three bytes make a 9-byte row, and it is written without
// padding to a multiple of four.
TEST(TgaWrite, Tga24IsBottomUpBgrAndReadsBack) {
    TempDir dir;
    const auto bitmap = ColourBitmap();
    ASSERT_TRUE(WriteTga24(*bitmap, "out.tga"));
    const std::string expected = TgaHeader({.type = 2, .bits = 24, .width = 3, .height = 2}) +
                                 Bytes({24, 16, 8, 32, 64, 128, 248, 252, 248, // bottom row
                                        0, 0, 248, 0, 252, 0, 248, 0, 0});     // top row
    EXPECT_EQ(dir.ReadFile("out.tga"), expected);

    // Reading undoes both the row flip and the channel swap, so the pixels come back in the order
    // of the table in ColourBitmap.
    const auto image = ReadTga24("out.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(ImageBytes(*image), (std::vector<int>{248, 0, 0, 0, 252, 0, 0, 0, 248, 8, 16, 24, 128,
                                                    64, 32, 248, 252, 248}));
}

// The lost low bits are not filled in again. 255 packs to 31 in five bits and 63 in six, and these
// widen to 31 × 8 = 248 and 63 × 4 = 252, so white comes back as (248, 252, 248).
TEST(TgaWrite, Tga24ReducesColoursToTheDisplayDepth) {
    TempDir dir;
    auto bitmap = Bitmap16::Create(1, 1);
    bitmap->pixels[0] = Display::Pack(255, 255, 255);
    ASSERT_TRUE(WriteTga24(*bitmap, "white.tga"));
    const auto image = ReadTga24("white.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageBytes(*image), (std::vector<int>{248, 252, 248}));
}

// Alpha byte i belongs to bitmap pixel i, both counted from the top left. Pixel 3 is the
// bottom-left one, so its alpha 13 is the first to appear in the file.
TEST(TgaWrite, Tga32TakesAlphaInTopDownOrder) {
    TempDir dir;
    const auto bitmap = ColourBitmap();
    auto alpha = Image::Create8(3, 2);
    for (int i = 0; i < 6; ++i)
        alpha->pixels[i] = std::uint8_t(10 + i);
    ASSERT_TRUE(WriteTga32(*bitmap, *alpha, "out.tga"));
    const std::string file = dir.ReadFile("out.tga");
    EXPECT_EQ(file.substr(0, 18), TgaHeader({.type = 2, .bits = 32, .width = 3, .height = 2}));
    EXPECT_EQ(file.substr(18, 4), Bytes({24, 16, 8, 13})); // bottom-left pixel first
    // An 18-byte header, then 3 × 2 pixels of 4 bytes, with nothing after them.
    EXPECT_EQ(file.size(), 18u + 24u);

    const auto image = ReadTga32("out.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageBytes(*image),
              (std::vector<int>{248, 0,  0,  10, 0,   252, 0,  11, 0,   0,   248, 12,
                                8,   16, 24, 13, 128, 64,  32, 14, 248, 252, 248, 15}));
}

// The first alpha image has too few rows; the second has the right size but three channels instead
// of one. Both must be caught before the output is opened, or an empty file would be left behind.
TEST(TgaWrite, Tga32RefusesAnAlphaImageOfAnotherShape) {
    TempDir dir;
    const auto bitmap = ColourBitmap();
    EXPECT_FALSE(WriteTga32(*bitmap, *Image::Create8(3, 1), "a.tga"));
    EXPECT_FALSE(WriteTga32(*bitmap, *Image::Create24(3, 2), "b.tga"));
    EXPECT_FALSE(dir.Exists("a.tga"));
    EXPECT_FALSE(dir.Exists("b.tga"));
}

// Worked values: (8, 16, 24) sums to 48 and gives 16; (128, 64, 32) sums to 224, gives 74.67 and
// is cut to 74; (248, 252, 248) sums to 748 and gives 249. The factor lies slightly above one
// third, so an exact case such as 252 / 3 stays at 84 and does not drop to 83.
TEST(TgaWrite, Tga8WritesGreyValuesAndReadsBack) {
    TempDir dir;
    const auto bitmap = ColourBitmap();
    ASSERT_TRUE(WriteTga8(*bitmap, "grey.tga"));
    // Grey: trunc((r + g + b) × 0.33333334).
    const std::string expected =
        TgaHeader({.type = 3, .bits = 8, .width = 3, .height = 2, .descriptor = 8}) +
        Bytes({16, 74, 249, 82, 84, 82});
    EXPECT_EQ(dir.ReadFile("grey.tga"), expected);
    const auto image = ReadTga8("grey.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageBytes(*image), (std::vector<int>{82, 84, 82, 16, 74, 249}));
}

TEST(TgaWrite, FailuresAreReported) {
    TempDir dir;
    const auto bitmap = ColourBitmap();
    EXPECT_FALSE(WriteTga24(*bitmap, ""));
    EXPECT_FALSE(WriteTga8(*bitmap, ""));
    // The alpha image fits the bitmap here, so the empty name is what causes the refusal.
    EXPECT_FALSE(WriteTga32(*bitmap, *Image::Create8(3, 2), ""));
    // A directory standing where the file should go.
    std::filesystem::create_directory(dir.Path("taken.tga"));
    EXPECT_FALSE(WriteTga24(*bitmap, "taken.tga"));
    // A plain file standing where a directory should be.
    dir.WriteFile("plain", "x");
    EXPECT_FALSE(WriteTga24(*bitmap, "plain/out.tga"));
}

// The 1 × 1 alpha does not fit the 3 × 2 bitmap. The mismatch has to be found before the existing
// file is truncated, otherwise its three bytes would be gone.
TEST(TgaWrite, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    dir.WriteFile("keep.tga", "old");
    auto alpha = Image::Create8(1, 1);
    EXPECT_FALSE(WriteTga32(*ColourBitmap(), *alpha, "keep.tga"));
    EXPECT_EQ(dir.ReadFile("keep.tga"), "old");
}

// Bit 0x20 of the descriptor marks a top-left origin in the TGA format, but the reader takes the
// first stored row as the bottom one either way. The stored rows {1, 2} and {3, 4} come out as {3,
// 4, 1, 2} for both descriptors.
TEST(TgaRead, FlipsRowsWhateverTheDescriptorSays) {
    TempDir dir;
    for (int descriptor : {0, 0x20}) {
        dir.WriteFile(
            "t.tga",
            TgaHeader({.type = 3, .bits = 8, .width = 2, .height = 2, .descriptor = descriptor}) +
                Bytes({1, 2, 3, 4}));
        const auto image = ReadTga8("t.tga");
        ASSERT_TRUE(image);
        EXPECT_EQ(ImageBytes(*image), (std::vector<int>{3, 4, 1, 2})) << descriptor;
    }
}

// A type 1 value v is read as 255 - v and is not looked up in the map: 7 becomes 248. The map
// takes 256 × 3 = 768 bytes filled with 0x55, so a reader that used it, or failed to step over it,
// would give one repeated value instead of three different ones.
TEST(TgaRead, ColourMappedValuesAreInvertedAndTheMapSkipped) {
    TempDir dir;
    const std::string map(768, char(0x55));
    dir.WriteFile("mapped.tga", TgaHeader({.type = 1,
                                           .bits = 8,
                                           .width = 3,
                                           .height = 1,
                                           .colourMapType = 1,
                                           .colourMapLength = 256,
                                           .colourMapBits = 24}) +
                                    map + Bytes({0, 7, 255}));
    // The same three pixel bytes under type 3 come through unchanged, which shows that the
    // inversion depends on the type.
    dir.WriteFile("grey.tga",
                  TgaHeader({.type = 3, .bits = 8, .width = 3, .height = 1}) + Bytes({0, 7, 255}));
    const auto mapped = ReadTga8("mapped.tga");
    const auto grey = ReadTga8("grey.tga");
    ASSERT_TRUE(mapped);
    ASSERT_TRUE(grey);
    EXPECT_EQ(ImageBytes(*mapped), (std::vector<int>{255, 248, 0}));
    EXPECT_EQ(ImageBytes(*grey), (std::vector<int>{0, 7, 255}));
}

// The pixel starts 13 bytes after the header: 5 for the ID and 2 × 4 for a map of two 32-bit
// entries. The map has to be skipped even in a true colour file, which has no use for it.
TEST(TgaRead, SkipsTheIdFieldAndAColourMapOfAnySize) {
    TempDir dir;
    dir.WriteFile("id.tga", TgaHeader({.type = 2,
                                       .bits = 24,
                                       .idLength = 5,
                                       .colourMapType = 1,
                                       .colourMapLength = 2,
                                       .colourMapBits = 32}) +
                                "hello" + std::string(8, '\x77') + Bytes({3, 2, 1}));
    const auto image = ReadTga24("id.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageBytes(*image), (std::vector<int>{1, 2, 3}));
}

// A packet's top bit marks a run and its low seven bits hold the length minus one: 0x83 repeats
// one pixel 4 times, 0x01 copies 2. The stored rows are thus 9, 9, 9 and 9, 5, 6, and come out
// flipped. Type 9 also inverts each value, so 9 becomes 246.
TEST(TgaRead, RunLengthEncodedFilesReadLikeUncompressedOnes) {
    TempDir dir;
    // 3 × 2 grey: a run of 4 crossing the row boundary, then a raw packet of 2.
    const std::string grey = Bytes({0x83, 9, 0x01, 5, 6});
    dir.WriteFile("g11.tga", TgaHeader({.type = 11, .bits = 8, .width = 3, .height = 2}) + grey);
    dir.WriteFile("g9.tga", TgaHeader({.type = 9, .bits = 8, .width = 3, .height = 2}) + grey);
    const auto g11 = ReadTga8("g11.tga");
    const auto g9 = ReadTga8("g9.tga");
    ASSERT_TRUE(g11);
    ASSERT_TRUE(g9);
    EXPECT_EQ(ImageBytes(*g11), (std::vector<int>{9, 5, 6, 9, 9, 9}));
    EXPECT_EQ(ImageBytes(*g9), (std::vector<int>{246, 250, 249, 246, 246, 246}));

    // 2 × 1 true colour: raw packet then a run packet cut at the last pixel.
    dir.WriteFile("c24.tga", TgaHeader({.type = 10, .bits = 24, .width = 2, .height = 1}) +
                                 Bytes({0x00, 3, 2, 1, 0x85, 6, 5, 4}));
    dir.WriteFile("c32.tga", TgaHeader({.type = 10, .bits = 32, .width = 2, .height = 1}) +
                                 Bytes({0x81, 3, 2, 1, 9}));
    // 0x85 announces a run of 6 with one pixel left to fill; the other five are dropped and the
    // file still reads. In c32, 0x81 repeats a whole four-byte pixel, alpha included.
    const auto c24 = ReadTga24("c24.tga");
    const auto c32 = ReadTga32("c32.tga");
    ASSERT_TRUE(c24);
    ASSERT_TRUE(c32);
    EXPECT_EQ(ImageBytes(*c24), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ImageBytes(*c32), (std::vector<int>{1, 2, 3, 9, 1, 2, 3, 9}));
}

// Selects the function a refused case is handed to, since the same bytes may suit one reader and
// not another.
enum class Reader { Tga24, Tga32, Tga8 };

// One file that must be refused: bytes is its whole content, and name is printed when a reader
// accepts it.
struct RefusedCase {
    const char* name;
    Reader reader;
    std::string bytes;
};

TEST(TgaRead, RefusesWhatItCannotRead) {
    const std::string pixels24(12, '\x10');
    // Lengths are chosen so that one rule is broken at a time. The 32-bit case has its full 2 × 2
    // × 4 = 16 bytes and fails on depth; the map case needs 768 bytes and has 100. 65535 × 65535 ×
    // 4 is over 17 thousand million, past 32-bit arithmetic. In the last case one 4-byte packet
    // yields 128 pixels of the 268,435,456 announced, so the size must not be believed before the
    // data is checked.
    const RefusedCase cases[] = {
        {"32-bit file to the 24-bit reader", Reader::Tga24,
         TgaHeader({.type = 2, .bits = 32, .width = 2, .height = 2}) + std::string(16, 'x')},
        {"24-bit file to the 32-bit reader", Reader::Tga32,
         TgaHeader({.type = 2, .bits = 24, .width = 2, .height = 2}) + pixels24},
        {"16-bit grey", Reader::Tga8,
         TgaHeader({.type = 3, .bits = 16, .width = 2, .height = 2}) + std::string(8, 'x')},
        {"grey file to the 24-bit reader", Reader::Tga24,
         TgaHeader({.type = 3, .bits = 24, .width = 2, .height = 2}) + pixels24},
        {"true colour file to the 8-bit reader", Reader::Tga8,
         TgaHeader({.type = 2, .bits = 8, .width = 2, .height = 2}) + std::string(4, 'x')},
        {"pixel data one byte short", Reader::Tga24,
         TgaHeader({.type = 2, .bits = 24, .width = 2, .height = 2}) + pixels24.substr(1)},
        {"header cut short", Reader::Tga8, TgaHeader({.type = 3, .bits = 8}).substr(0, 17)},
        {"empty file", Reader::Tga24, ""},
        {"colour map beyond the end", Reader::Tga8,
         TgaHeader({.type = 1,
                    .bits = 8,
                    .colourMapType = 1,
                    .colourMapLength = 256,
                    .colourMapBits = 24}) +
             std::string(100, 'x')},
        {"ID field beyond the end", Reader::Tga8,
         TgaHeader({.type = 3, .bits = 8, .idLength = 200}) + "x"},
        {"wider than the limit", Reader::Tga8,
         TgaHeader({.type = 3, .bits = 8, .width = 16385, .height = 1}) + std::string(16385, 'x')},
        {"largest header size", Reader::Tga32,
         TgaHeader({.type = 2, .bits = 32, .width = 65535, .height = 65535}) + "xxxx"},
        {"run-length data ending early", Reader::Tga8,
         TgaHeader({.type = 11, .bits = 8, .width = 3, .height = 2}) + Bytes({0x82, 9, 0x01, 5})},
        {"run-length data far too short for its size", Reader::Tga24,
         TgaHeader({.type = 10, .bits = 24, .width = 16384, .height = 16384}) +
             Bytes({0xFF, 1, 2, 3})},
    };
    TempDir dir;
    for (const auto& c : cases) {
        dir.WriteFile("bad.tga", c.bytes);
        const auto image = c.reader == Reader::Tga24   ? ReadTga24("bad.tga")
                           : c.reader == Reader::Tga32 ? ReadTga32("bad.tga")
                                                       : ReadTga8("bad.tga");
        EXPECT_FALSE(image) << c.name;
    }
    EXPECT_FALSE(ReadTga24(""));
    EXPECT_FALSE(ReadTga8("missing.tga"));
}

// The one-pass bitmap reader against the RGB reader and the plain packing, on every kind of
// file the RGB reader takes and on those it refuses, in both display formats.
TEST(TgaRead, BitmapReaderMatchesReadingThenPacking) {
    // 45 bytes fill 5 × 3 pixels of three bytes. The step 37 is odd, so no value repeats within
    // 256 steps, and a swapped channel, pixel or row cannot go unnoticed.
    std::string patterned;
    for (int i = 0; i < 5 * 3 * 3; ++i)
        patterned += char(std::uint8_t(i * 37 + 11));
    const std::pair<const char*, std::string> files[] = {
        {"plain", TgaHeader({.type = 2, .bits = 24, .width = 5, .height = 3}) + patterned},
        {"id field and colour map", TgaHeader({.type = 2,
                                               .bits = 24,
                                               .width = 5,
                                               .height = 3,
                                               .idLength = 3,
                                               .colourMapType = 1,
                                               .colourMapLength = 2,
                                               .colourMapBits = 24}) +
                                        "abc" + std::string(6, 'm') + patterned},
        {"run-length", TgaHeader({.type = 10, .bits = 24, .width = 2, .height = 2}) +
                           Bytes({0x00, 3, 2, 1, 0x82, 60, 50, 40})},
        {"empty", TgaHeader({.type = 2, .bits = 24, .width = 0, .height = 4})},
        {"32-bit", TgaHeader({.type = 2, .bits = 32, .width = 1, .height = 1}) + "abcd"},
        {"grey", TgaHeader({.type = 3, .bits = 8, .width = 1, .height = 1}) + "a"},
        {"short", TgaHeader({.type = 2, .bits = 24, .width = 5, .height = 3}) + "abc"},
        {"empty file", ""},
    };
    TempDir dir;
    for (const PixelFormat& format : {PixelFormat::Rgb565(), PixelFormat::Rgb555()}) {
        // Packing depends on the current display, so it has to exist before BitmapFromRgb and the
        // bitmap readers run. Its 4 × 4 size plays no part; the images are 5 wide.
        ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(4, 4, format)));
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            dir.WriteFile("f.tga", bytes);
            const auto image = ReadTga24("f.tga");
            // Null stands for a refusal by the RGB reader, and the bitmap readers then have to
            // refuse too.
            const auto expected =
                image ? Display::BitmapFromRgb(image->width, image->height, image->pixels.get())
                      : nullptr;
            for (const auto& bitmap :
                 {ReadTga24Bitmap("f.tga"), ReadUserTga24Bitmap(dir.Path("f.tga"))}) {
                ASSERT_EQ(bool(bitmap), bool(expected));
                if (!bitmap)
                    continue;
                EXPECT_EQ(bitmap->width, expected->width);
                EXPECT_EQ(bitmap->height, expected->height);
                EXPECT_EQ(bitmap->colourKey, expected->colourKey);
                // Widened before multiplying. An image of width 0 gives a count of 0, so two empty
                // ranges are compared and the case still checks the sizes.
                const std::size_t count = std::size_t(bitmap->width) * bitmap->height;
                EXPECT_EQ(std::vector<std::uint16_t>(bitmap->pixels, bitmap->pixels + count),
                          std::vector<std::uint16_t>(expected->pixels, expected->pixels + count));
            }
        }
        // Removes this format's display before the next pass creates its own.
        DestroyDisplay();
    }
    EXPECT_FALSE(ReadTga24Bitmap("missing.tga"));
    EXPECT_FALSE(ReadTga24Bitmap(""));
}

// A zero width is valid and needs no pixel data. The result must be an image and not null, because
// null means that the file was refused.
TEST(TgaRead, AcceptsAnEmptyImage) {
    TempDir dir;
    dir.WriteFile("empty.tga", TgaHeader({.type = 2, .bits = 24, .width = 0, .height = 5}));
    const auto image = ReadTga24("empty.tga");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 5);
}

// The pixel bytes are appended as they are, so the caller supplies w × h × 4 of them, already
// bottom-up and in B, G, R, A order.
std::string Tga32(int w, int h, const std::string& bgraBottomUp) {
    return TgaHeader({.type = 2, .bits = 32, .width = w, .height = h}) + bgraBottomUp;
}

// Each colour channel becomes base + overlay × overlay alpha / 255, capped at 255. In the first
// pixel blue is 50 + 100 = 150 and red is 200 + 100, capped to 255. The second overlay pixel has
// alpha 0 and adds nothing, whatever its colours.
TEST(TgaCombine, Combine32AddsTheWeightedOverlayAndKeepsTheBaseAlpha) {
    TempDir dir;
    // Pixels as B, G, R, A: (200, 100, 50, 7) and (10, 20, 30, 40) in RGBA.
    dir.WriteFile("base.tga", Tga32(2, 1, Bytes({50, 100, 200, 7, 30, 20, 10, 40})));
    dir.WriteFile("over.tga", Tga32(2, 1, Bytes({100, 100, 100, 255, 70, 80, 90, 0})));
    ASSERT_TRUE(CombineTga32("base.tga", "over.tga", "out.tga"));
    EXPECT_EQ(dir.ReadFile("out.tga"),
              TgaHeader({.type = 2, .bits = 32, .width = 2, .height = 1, .descriptor = 8}) +
                  Bytes({150, 200, 255, 7, 30, 20, 10, 40}));
}

TEST(TgaCombine, Combine32TruncatesThePartialOverlay) {
    TempDir dir;
    dir.WriteFile("base.tga", Tga32(1, 1, Bytes({0, 0, 0, 1})));
    // alpha 128: a = 0.50196... ; 255 × a = 128.0001 -> 128, 3 × a = 1.5 -> 1.
    dir.WriteFile("over.tga", Tga32(1, 1, Bytes({3, 255, 1, 128})));
    ASSERT_TRUE(CombineTga32("base.tga", "over.tga", "out.tga"));
    // The first 18 bytes are the header. Green gives 128, blue 1, and red 1 × 0.50196 is cut to 0;
    // the final 1 is the alpha of the base, not the 128 of the overlay.
    EXPECT_EQ(dir.ReadFile("out.tga").substr(18), Bytes({1, 128, 0, 1}));
}

// The base has three bytes a pixel and the overlay four, so the two files are stepped through at
// different rates. Both are stored bottom-up, so the first pixel of each is the bottom one and no
// flip shows in the result.
TEST(TgaCombine, Combine24WritesATrueColourFile) {
    TempDir dir;
    dir.WriteFile("base.tga", TgaHeader({.type = 2, .bits = 24, .width = 1, .height = 2}) +
                                  Bytes({50, 100, 200, 1, 2, 3}));
    dir.WriteFile("over.tga", Tga32(1, 2, Bytes({100, 100, 100, 255, 9, 9, 9, 0})));
    ASSERT_TRUE(CombineTga24("base.tga", "over.tga", "out.tga"));
    EXPECT_EQ(dir.ReadFile("out.tga"), TgaHeader({.type = 2, .bits = 24, .width = 1, .height = 2}) +
                                           Bytes({150, 200, 255, 1, 2, 3}));
}

// A 2 × 1 base and a 1 × 2 overlay hold the same number of pixels, so width and height must be
// compared, not the amount of data. The old content of kept.tga shows that the inputs are read
// before the output is touched.
TEST(TgaCombine, FailsWithoutWritingWhenTheInputsDoNotFit) {
    TempDir dir;
    dir.WriteFile("base24.tga", TgaHeader({.type = 2, .bits = 24, .width = 2, .height = 1}) +
                                    std::string(6, 'x'));
    dir.WriteFile("base32.tga", Tga32(2, 1, std::string(8, 'x')));
    dir.WriteFile("over.tga", Tga32(1, 2, std::string(8, 'x')));
    dir.WriteFile("kept.tga", "old");
    EXPECT_FALSE(CombineTga24("base24.tga", "over.tga", "out.tga"));
    EXPECT_FALSE(CombineTga32("base32.tga", "over.tga", "out.tga"));
    EXPECT_FALSE(CombineTga32("base24.tga", "base32.tga", "out.tga")); // base not 32-bit
    EXPECT_FALSE(CombineTga24("base24.tga", "missing.tga", "kept.tga"));
    EXPECT_FALSE(dir.Exists("out.tga"));
    EXPECT_EQ(dir.ReadFile("kept.tga"), "old");
}

} // namespace
} // namespace moxel
