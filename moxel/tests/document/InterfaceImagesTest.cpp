// The interface pictures: texture picture, light multiplication, the playfield cut, smoothing,
// the height picture, the minimap's alpha and the borders.

#include "DocumentTestSupport.h"

#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/TgaFile.h"
#include "terrain/BriefingImages.h"
#include "terrain/Playfield.h"
#include "terrain/TextureMap.h"

namespace moxel::test {
namespace {

// The colour is stored in the display's 16-bit format, so a pixel read back can be lower than the
// value asked for: a red of 100 comes back as 96.
std::unique_ptr<Bitmap16> Uniform(std::int32_t w, std::int32_t h, Rgb8 c) {
    auto b = Bitmap16::Create(w, h);
    b->Fill(Display::Pack(c.r, c.g, c.b));
    return b;
}

TEST_F(DocumentTest, LightMultipliesEveryChannel) {
    const Rgb8 colour{200, 100, 48};
    // The expectation starts from the colour as stored, not as given. Texture and light each lose
    // low bits when packed, and the product loses them again, so working from the raw numbers
    // could miss the real result by a step.
    const Rgb8 t = Display::Unpack(Display::Pack(colour.r, colour.g, colour.b));
    for (const Rgb8 light : {Rgb8{128, 128, 128}, Rgb8{255, 255, 255}, Rgb8{0, 64, 255}}) {
        auto picture = Uniform(3, 2, colour);
        auto lightMap = Uniform(3, 2, light);
        ASSERT_TRUE(MultiplyByLight(*picture, *lightMap));
        const Rgb8 l = Display::Unpack(lightMap->GetPixel(0, 0));
        // This is the last pixel of the 3 x 2 picture, so the multiplication has to reach the end
        // of the second row.
        const Rgb8 got = Display::Unpack(picture->GetPixel(2, 1));
        const Rgb8 expected = Display::Unpack(Display::Pack(std::uint8_t(t.r * l.r / 255),
                                                            std::uint8_t(t.g * l.g / 255),
                                                            std::uint8_t(t.b * l.b / 255)));
        EXPECT_EQ(got, expected);
    }
    // Grey 128 halves the colour (as far as the display format keeps it).
    auto picture = Uniform(1, 1, colour);
    ASSERT_TRUE(MultiplyByLight(*picture, *Uniform(1, 1, {128, 128, 128})));
    // Red: 200 * 128 / 255 gives 100, stored as 96. Green: 100 becomes 50, stored as 48. Blue: 48
    // becomes 24, which the format holds exactly.
    EXPECT_EQ(Display::Unpack(picture->GetPixel(0, 0)), (Rgb8{96, 48, 24}));
    // Picture and light map must have the same size; a 2 x 1 light on a 1 x 1 picture is refused.
    EXPECT_FALSE(MultiplyByLight(*picture, *Uniform(2, 1, {1, 1, 1})));
}

// The multiplication (by way of the modulating blit) against trunc(texture * light / 255)
// channel by channel, for every pair of stored channel values, in both display formats.
TEST(InterfaceImages, LightMultiplicationMatchesThePlainProduct) {
    // The test installs its own display for each format, so none may exist beforehand, and each
    // round destroys its display before the next one is created.
    ASSERT_EQ(CurrentDisplay(), nullptr);
    for (const PixelFormat& format : {PixelFormat::Rgb565(), PixelFormat::Rgb555()}) {
        ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(4, 4, format)));
        auto picture = Bitmap16::Create(256, 256);
        auto light = Bitmap16::Create(256, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Red pairs x with y and green pairs y with x, so the 256 x 256 pixels cover every
                // combination. Blue does too: for a fixed x the light is fixed at 255 - x, while x
                // ^ y runs through all 256 values as y changes.
                picture->Row(y)[x] =
                    format.Pack(std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y));
                light->Row(y)[x] =
                    format.Pack(std::uint8_t(y), std::uint8_t(x), std::uint8_t(255 - x));
            }
        }
        // The expected products are worked out first because MultiplyByLight overwrites the
        // picture.
        std::vector<std::uint16_t> expected;
        for (int i = 0; i < 256 * 256; ++i) {
            const Rgb8 t = format.Unpack(picture->pixels[i]);
            const Rgb8 l = format.Unpack(light->pixels[i]);
            expected.push_back(format.Pack(std::uint8_t(t.r * l.r / 255),
                                           std::uint8_t(t.g * l.g / 255),
                                           std::uint8_t(t.b * l.b / 255)));
        }
        ASSERT_TRUE(MultiplyByLight(*picture, *light));
        EXPECT_EQ(std::vector<std::uint16_t>(picture->pixels, picture->pixels + 256 * 256),
                  expected);
        DestroyDisplay();
    }
}

TEST_F(DocumentTest, SmoothingAveragesFourPixelsAndTurnsBackAtTheEdges) {
    auto b = Bitmap16::Create(3, 2);
    // Every value is a multiple of 8, so packing into the five bits of red loses nothing before
    // the smoothing starts.
    const std::uint8_t v[2][3] = {{0, 40, 80}, {120, 160, 200}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            b->SetPixel(x, y, Display::Pack(v[y][x], 0, 0));
    const auto r = [&](int x, int y) { return int(Display::Unpack(b->GetPixel(x, y)).r); };
    // Keeps the five high bits, as the red channel does. It is applied again to the average, since
    // a mean of multiples of 8 need not be one itself.
    const auto d = [](int x) { return x & 0xF8; };
    // Each pixel becomes the mean of itself, its right neighbour and the two below them: (0 + 40 +
    // 120 + 160) / 4 = 80 at the top left. The last row must use the row above as it was before
    // smoothing: (120 + 160 + 0 + 40) / 4 = 80, whereas the smoothed values 80 and 120 would give
    // 120.
    b->Smooth();
    EXPECT_EQ(r(0, 0), d((d(0) + d(40) + d(120) + d(160)) / 4));
    // Last column: the left neighbour stands in for the right one.
    EXPECT_EQ(r(2, 0), d((d(80) + d(40) + d(200) + d(160)) / 4));
    // Last row: the row above stands in for the row below.
    EXPECT_EQ(r(0, 1), d((d(120) + d(160) + d(0) + d(40)) / 4));
}

TEST_F(DocumentTest, PlayfieldCutStartsAtTheDefaultPlayfieldsCorner) {
    // A picture whose pixels say where they are.
    auto picture = Bitmap16::Create(512, 512);
    // The largest value is 511 + 512 * 127 = 65535, which just fits a 16-bit pixel. Values
    // therefore repeat every 128 rows, while columns stay distinct.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            picture->SetPixel(x, y, std::uint16_t(x + 512 * (y & 0x7F)));
    const Playfield playfield; // (500, 500, 5400): texture cells 10 to 117
    auto cut = CutToPlayfield(*picture, playfield, 108);
    ASSERT_TRUE(cut);
    // Cell 10 starts at pixel 40, with four pixels a cell. The 108 cells span 432 pixels, so a cut
    // of 108 takes every fourth pixel unchanged, from 40 up to 40 + 4 * 107 = 468.
    for (int j : {0, 1, 50, 107}) {
        EXPECT_EQ(cut->GetPixel(j, 0), picture->GetPixel(40 + 4 * j, 40));
        EXPECT_EQ(cut->GetPixel(0, j), picture->GetPixel(40, 40 + 4 * j));
    }
    // A size of zero yields a null picture.
    EXPECT_EQ(CutToPlayfield(*picture, playfield, 0), nullptr);
}

TEST_F(DocumentTest, ExportedTextureMapHasFourPixelsACell) {
    MapDocument& doc = Create();
    const std::string path = dir.Path("export.tga");
    ASSERT_TRUE(ExportTextureMap(doc, path));
    auto image = ReadUserTga24(path);
    ASSERT_TRUE(image);
    // 128 cells of four pixels make 512 on each side.
    EXPECT_EQ(image->width, 512);
    EXPECT_EQ(image->height, 512);
    // Cell (3, 5) shows its 4 x 4 tile pixel for pixel.
    const Bitmap16* tile = doc.textureMap->CellImage(3, 5);
    ASSERT_TRUE(tile);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Rgb8 want = Display::Unpack(tile->GetPixel(x, y));
            // Cell (3, 5) begins at pixel (3 * 4, 5 * 4) = (12, 20). The fixture's tiles vary
            // green along x and blue along y, so a flipped or transposed tile would not match.
            const std::uint8_t* got = image->PixelAt(12 + x, 20 + y);
            EXPECT_EQ((Rgb8{got[0], got[1], got[2]}), want);
        }
    }
    // A size below one pixel a cell gives no picture.
    EXPECT_FALSE(doc.WriteTextureImage(dir.Path("none.tga"), 100, false));
}

TEST_F(DocumentTest, BriefingHeightMapOfFlatGroundIsUniformGrey) {
    MapDocument& doc = Create();
    const std::string path = dir.Path("bh.tga");
    // The default height map is 100 everywhere, so whichever ground pixels are sampled, the 24 x
    // 24 result should be one grey.
    ASSERT_TRUE(doc.WriteHeightPlayfieldImage(path, 24, true));
    auto image = ReadUserTga8(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 24);
    // Close to 100: the display format keeps fewer bits.
    const std::uint8_t grey = Display::Grey(doc.layers.HeightSurface()->GetPixel(7, 7));
    // Five bits a channel store 100 as 96, hence the lower bound.
    EXPECT_GE(grey, 96);
    EXPECT_LE(grey, 100);
    // ASSERT stops at the first wrong pixel instead of printing up to 576 failures.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(*image->PixelAt(x, y), grey) << x << "," << y;
}

TEST_F(DocumentTest, MiniMapTakesItsAlphaAndBorders) {
    MapDocument& doc = Create();
    const std::string mini = dir.Path("mini.tga");
    ASSERT_TRUE(doc.WriteMiniMapImage(mini, kMiniMapAlphaPath, 128, false));
    auto before = ReadUserTga32(mini);
    ASSERT_TRUE(before);
    // The fixture's alpha picture holds 2 * x in every row, and at size 128 it maps pixel for
    // pixel: column 0 gives 0 and column 100 gives 200.
    EXPECT_EQ(before->PixelAt(0, 0)[3], 0);
    EXPECT_EQ(before->PixelAt(100, 7)[3], 200);
    // The test's minimap border is white without alpha: nothing changes.
    ASSERT_TRUE(MapDocument::AddMiniMapBorder(mini, kMiniMapBorderPath));
    auto after = ReadUserTga32(mini);
    ASSERT_TRUE(after);
    // Compares the full pixel buffers, alpha included, not just a sample.
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(after->pixels.get()), after->ByteCount()),
        std::string(reinterpret_cast<const char*>(before->pixels.get()), before->ByteCount()));
    // A white border with full alpha turns the colours white and keeps the picture's alpha.
    WriteDefault("minimapborder.tga", UniformTga(4, 128, 128, {255, 255, 255, 255}));
    // The border is added to the file in place, and the border picture is read again on this call,
    // so the rewritten default takes effect.
    ASSERT_TRUE(MapDocument::AddMiniMapBorder(mini, kMiniMapBorderPath));
    after = ReadUserTga32(mini);
    EXPECT_EQ((std::vector<std::uint8_t>(after->PixelAt(100, 7), after->PixelAt(100, 7) + 4)),
              (std::vector<std::uint8_t>{255, 255, 255, 200}));
}

TEST_F(DocumentTest, MegaMapBorderAddsItsAlphaShare) {
    const std::string mega = dir.Path("mega.tga");
    dir.WriteFile("mega.tga", UniformTga(3, 352, 352, {100, 20, 250}));
    struct Case {
        std::vector<std::uint8_t> border;
        std::vector<std::uint8_t> result;
    };
    // In the last case 51 * 128 / 255 gives 25, so red is 125; 255 gives 128, so green is 148; 10
    // gives 5, so blue reaches 255. With alpha 0 even a white border adds nothing.
    const Case cases[] = {
        {{0, 0, 0, 0}, {100, 20, 250}},
        {{255, 255, 255, 0}, {100, 20, 250}},
        // trunc(border * alpha / 255) added, at most 255.
        {{51, 255, 10, 128}, {125, 148, 255}},
    };
    for (const Case& c : cases) {
        // Each round starts from a fresh picture, since the border changes the file and the shares
        // would otherwise add up.
        dir.WriteFile("mega.tga", UniformTga(3, 352, 352, {100, 20, 250}));
        WriteDefault("megamapborder.tga", UniformTga(4, 352, 352, c.border));
        ASSERT_TRUE(MapDocument::AddMegaMapBorder(mega, kMegaMapBorderPath));
        auto image = ReadUserTga24(mega);
        ASSERT_TRUE(image);
        EXPECT_EQ((std::vector<std::uint8_t>(image->PixelAt(17, 300), image->PixelAt(17, 300) + 3)),
                  c.result);
    }
    WriteDefault("megamapborder.tga", UniformTga(4, 128, 128, {0, 0, 0, 0}));
    // A 128 x 128 border is not scaled to the 352 x 352 picture; the call fails.
    EXPECT_FALSE(MapDocument::AddMegaMapBorder(mega, kMegaMapBorderPath));
    EXPECT_FALSE(MapDocument::AddMegaMapBorder(dir.Path("missing.tga"), kMegaMapBorderPath));
}

// The bordered pictures in one write against writing the picture and adding the border to
// the file: the same bytes, the same outcome, with a patterned border and without one.
TEST_F(DocumentTest, BorderedPicturesMatchWritingThenAddingTheBorder) {
    MapDocument& doc = Create();
    // Painting a second texture makes the picture uneven, so the byte comparisons below have
    // detail to work on.
    doc.textureMap->SelectTextureType(1);
    doc.textureMap->SetBrushSize(20);
    doc.textureMap->PaintAt(0.4f, 0.6f);
    // Both ways of writing start from this one lit picture, so a difference can come only from the
    // writing and the border step.
    const std::unique_ptr<Bitmap16> litMap = LitMapPicture(*doc.textureMap, doc.layers, false);
    ASSERT_TRUE(litMap);
    const Playfield playfield = PlayfieldOf(doc.environment);
    // Four different patterns, cut to a byte, give each channel its own border value and vary the
    // alpha from pixel to pixel. At (100, 7) the pixel is 300 - 256 = 44, 35, 99 and alpha 107.
    const auto border = [](int side) {
        return Tga(4, side, side, [](int x, int y) {
            return std::vector<std::uint8_t>{std::uint8_t(x * 3), std::uint8_t(y * 5),
                                             std::uint8_t(x ^ y), std::uint8_t(x + y)};
        });
    };
    struct Case {
        const char* label;
        std::string miniBorder, megaBorder;
        BorderedPicture outcome;
    };
    const Case cases[] = {
        {"patterned", border(128), border(352), BorderedPicture::Written},
        {"border of another size", border(64), border(100), BorderedPicture::BorderFailed},
        {"border not a picture", "junk", "junk", BorderedPicture::BorderFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteDefault("minimapborder.tga", c.miniBorder);
        WriteDefault("megamapborder.tga", c.megaBorder);
        const std::string mini = dir.Path("mini.tga"), mega = dir.Path("mega.tga");
        const std::string plainMini = dir.Path("plainmini.tga"),
                          plainMega = dir.Path("plainmega.tga");
        ASSERT_TRUE(WriteMiniMapImage(*litMap, playfield, plainMini, kMiniMapAlphaPath,
                                      kMiniMapSize, false));
        const bool miniBordered = AddMiniMapBorder(plainMini, kMiniMapBorderPath);
        ASSERT_TRUE(WriteLitPlayfieldImage(*litMap, playfield, plainMega, kMegaMapSize, false));
        const bool megaBordered = AddMegaMapBorder(plainMega, kMegaMapBorderPath);
        // The separate step reports just success or failure; here failure corresponds to
        // BorderFailed, since the plain picture has already been written.
        EXPECT_EQ(miniBordered, c.outcome == BorderedPicture::Written);
        EXPECT_EQ(megaBordered, c.outcome == BorderedPicture::Written);
        EXPECT_EQ(WriteBorderedMiniMapImage(*litMap, playfield, mini, kMiniMapAlphaPath,
                                            kMiniMapSize, false, kMiniMapBorderPath),
                  c.outcome);
        EXPECT_EQ(WriteBorderedMegaMapImage(*litMap, playfield, mega, kMegaMapSize, false,
                                            kMegaMapBorderPath),
                  c.outcome);
        // This must hold for a failed border as well: the combined write then leaves the same file
        // as a plain write followed by a failed border step.
        EXPECT_EQ(dir.ReadFile("mini.tga"), dir.ReadFile("plainmini.tga"));
        EXPECT_EQ(dir.ReadFile("mega.tga"), dir.ReadFile("plainmega.tga"));
    }
    // Without the alpha picture nothing is written.
    WriteDefault("minimapalpha.tga", "junk");
    // The minimap border is still junk from the last round, yet the result is PictureFailed: a
    // missing alpha picture is reported ahead of a bad border.
    EXPECT_EQ(WriteBorderedMiniMapImage(*litMap, playfield, dir.Path("none.tga"), kMiniMapAlphaPath,
                                        kMiniMapSize, false, kMiniMapBorderPath),
              BorderedPicture::PictureFailed);
    // The name is not used elsewhere in the test, so its absence shows that this call left no file
    // behind.
    EXPECT_FALSE(dir.Exists("none.tga"));
}

} // namespace
} // namespace moxel::test
