/*
 * Checks the map geometry helpers, the playfield limits and the terrain layers loaded from Targa
 * images. Geometry tests compare interpolated heights with values worked out from an image filled
 * by a formula. Layer tests write generated Targa files to a temporary directory, import them and
 * read back path, picture and messages; one parameterised fixture runs the same steps over the
 * height, light, bump and cloud layers. An import is expected to change a layer's path and picture
 * together or leave both alone, while generating a light map changes the picture and a flag but
 * not the path.
 */
#include "terrain/TerrainLayers.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "support/TempDir.h"
#include "terrain/MapGeometry.h"
#include "terrain/Playfield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace moxel {
namespace {

// ---- Geometry ----------------------------------------------------------------------------

TEST(MapGeometryTest, ConversionsBetweenWorldAndMap) {
    // Sides and cell sizes have to multiply to the same 6400 m, as 512 * 12.5 and 1024 * 6.25 do.
    EXPECT_EQ(kMapSize, 6400.0f);
    EXPECT_EQ(kMapSize, kHeightCellSize * kHeightMapSide);
    EXPECT_EQ(kMapSize, kTextureCellSize * kTextureMapSide);
    EXPECT_EQ(kMapSize, kSlopeCellSize * kSlopeMapSide);

    // World z grows northward, so v = 1 - 1600 / 6400 = 0.75. Plain distances, checked last, are
    // scaled without that flip.
    const MapPoint m = WorldToMap(3200, 1600);
    EXPECT_FLOAT_EQ(m.u, 0.5f);
    EXPECT_FLOAT_EQ(m.v, 0.75f); // v grows southward
    const WorldPoint w = MapToWorld(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(w.x, 1600);
    EXPECT_FLOAT_EQ(w.z, 1600);
    EXPECT_FLOAT_EQ(MetresToMap(640), 0.1f);
    EXPECT_FLOAT_EQ(MapToMetres(0.1f), 640);
}

// Heights of a 512 x 512 image given as a function of (column, row).
std::unique_ptr<Image> HeightImage(const std::function<int(int, int)>& height) {
    // The function's result is cut to a byte, so it should lie within 0 to 255.
    auto image = Image::Create8(kHeightMapSide, kHeightMapSide);
    for (int row = 0; row < kHeightMapSide; ++row)
        for (int column = 0; column < kHeightMapSide; ++column)
            *image->PixelAt(column, row) = std::uint8_t(height(column, row));
    return image;
}

// Cell (2, 5) has the corners 10 (north-west), 30 (north-east), 50 (south-west), 100
// (south-east); the last column and row hold distinct values for the edge cases.
int TestHeight(int column, int row) {
    if (column == 2 && row == 5)
        return 10;
    if (column == 3 && row == 5)
        return 30;
    if (column == 2 && row == 6)
        return 50;
    if (column == 3 && row == 6)
        return 100;
    // Changes by 7 per column and 3 per row, so swapped axes give another height: (17, 0) is 119
    // and (0, 17) is 51. The remainder keeps it within a byte.
    return (column * 7 + row * 3) % 200;
}

TEST(MapGeometryTest, HeightAtInterpolatesOverTwoTriangles) {
    const auto image = HeightImage(TestHeight);
    // The cell is split from its north-west to its south-east corner. An even blend of all four
    // corners would give 47.5 in the middle instead of 55, so that case tells the two methods
    // apart.
    struct Case {
        float dx, dr, expected;
    } cases[] = {
        {0.75f, 0.25f, 10 + 0.75f * 20 + 0.25f * 70}, // north-east triangle: 42.5
        {0.25f, 0.75f, 10 + 0.75f * 40 + 0.25f * 50}, // south-west triangle: 52.5
        {0.5f, 0.5f, 55},                             // on the diagonal both give 55
        {0.0f, 0.0f, 10},                             // corners are the bytes
        {0.0f, 0.99999f, 50 - 0.00001f * 40},
    };
    for (const Case& c : cases) {
        // The second coordinate of HeightAt is metres from the north edge, not world z: row 5
        // starts at 62.5 m.
        const float x = kHeightCellSize * (2 + c.dx), r = kHeightCellSize * (5 + c.dr);
        EXPECT_NEAR(HeightAt(*image, x, r), c.expected, 2e-3f) << c.dx << ", " << c.dr;
    }
    for (int column : {0, 17, 300, 511})
        for (int row : {0, 9, 256, 511})
            EXPECT_NEAR(HeightAt(*image, kHeightCellSize * column, kHeightCellSize * row),
                        TestHeight(column, row), 1e-3f)
                << column << ", " << row;
}

TEST(MapGeometryTest, HeightAtClampsToTheMap) {
    const auto image = HeightImage(TestHeight);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At and beyond the far edges the last column and row are read.
    EXPECT_FLOAT_EQ(HeightAt(*image, 6400, kHeightCellSize * 9), TestHeight(511, 9));
    EXPECT_FLOAT_EQ(HeightAt(*image, 1e9f, kHeightCellSize * 9), TestHeight(511, 9));
    EXPECT_FLOAT_EQ(HeightAt(*image, kHeightCellSize * 17, 6400), TestHeight(17, 511));
    EXPECT_FLOAT_EQ(HeightAt(*image, 6400, 6400), TestHeight(511, 511));
    // Below 0 (and a coordinate that is not a number) reads at 0.
    EXPECT_FLOAT_EQ(HeightAt(*image, -5, -100), TestHeight(0, 0));
    // Comparisons with NaN are false and converting it to an integer is undefined, so it has to
    // end up at 0 before a column is taken from it. Row 9 then gives 27.
    EXPECT_FLOAT_EQ(HeightAt(*image, nan, kHeightCellSize * 9), TestHeight(0, 9));

    // An image that is not 512 x 512 answers 0 and must not be indexed with coordinates meant for
    // the full size.
    const auto small = Image::Create8(4, 4);
    EXPECT_EQ(HeightAt(*small, 10, 10), 0);
}

TEST(MapGeometryTest, MapToGroundTakesTheHeightUnderThePoint) {
    const auto image = HeightImage(TestHeight);
    // World z is (1 - 0.25) * 6400 = 4800, while the height is read 0.25 * 6400 = 1600 m from the
    // north edge: column 256, row 128, height 176.
    const GroundPoint p = MapToGround(*image, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(p.x, 3200);
    EXPECT_FLOAT_EQ(p.z, 4800);
    EXPECT_FLOAT_EQ(p.y, HeightAt(*image, 3200, 1600));
    EXPECT_FLOAT_EQ(p.y, TestHeight(256, 128));
}

// ---- Playfield -----------------------------------------------------------------------------

TEST(PlayfieldTest, DefaultsLeaveTheBorder) {
    const Playfield p = PlayfieldOf(EnvironmentSettings{});
    EXPECT_EQ(p.originX, 500);
    EXPECT_EQ(p.originZ, 500);
    EXPECT_EQ(p.aspect, 5400);
    EXPECT_TRUE(p.WithinLimits());
    // The playfield covers 500 to 500 + 5400 = 5900 m on both axes, which leaves 500 m free on
    // each side. In v the order turns round: the north edge at z = 5900 is VMin.
    EXPECT_FLOAT_EQ(p.UMin(), 500.0f / 6400);
    EXPECT_FLOAT_EQ(p.UMax(), 5900.0f / 6400);
    EXPECT_FLOAT_EQ(p.VMin(), 1 - 5900.0f / 6400);
    EXPECT_FLOAT_EQ(p.VMax(), 1 - 500.0f / 6400);
    // The origin is the south-west corner, so it has the smallest u and the greatest v.
    EXPECT_FLOAT_EQ(p.OriginUV().u, 500.0f / 6400);
    EXPECT_FLOAT_EQ(p.OriginUV().v, 1 - 500.0f / 6400);
    EXPECT_FLOAT_EQ(p.AspectU(), 5400.0f / 6400);
    EXPECT_EQ(kMinPlayfieldAspect, 1600);
    EXPECT_EQ(kMaxPlayfieldAspect, 5400);

    // The first starts inside the border, the second ends at 4400 + 1600 = 6000 and the third is
    // below the least aspect. The last one ends at exactly 5900, which is still allowed.
    EXPECT_FALSE((Playfield{400, 500, 1600}.WithinLimits()));
    EXPECT_FALSE((Playfield{500, 4400, 1600}.WithinLimits()));
    EXPECT_FALSE((Playfield{500, 500, 1500}.WithinLimits()));
    EXPECT_TRUE((Playfield{4300, 4300, 1600}.WithinLimits()));
}

TEST(PlayfieldTest, EditMovesKeepTheLimits) {
    Playfield p{500, 500, 1600};
    // x is raised to the border at 500, and z is lowered to 5900 - 1600 = 4300, the furthest an
    // aspect of 1600 allows.
    p.MoveOriginTo(100, 5000);
    EXPECT_EQ(p.originX, 500);
    EXPECT_EQ(p.originZ, 4300);

    // A step that would pass the limit lands on it, and a further step changes nothing.
    Playfield grow{500, 500, 5300};
    grow.Grow();
    EXPECT_EQ(grow.aspect, 5400);
    grow.Grow();
    EXPECT_EQ(grow.aspect, 5400);
    // x would allow 5900 - 700 = 5200 but z only 5900 - 1000 = 4900; the smaller one decides.
    Playfield nearEdge{700, 1000, 4850};
    nearEdge.Grow();
    EXPECT_EQ(nearEdge.aspect, 4900); // stops where origin z + aspect reaches 5900

    Playfield shrink{500, 500, 1650};
    shrink.Shrink();
    EXPECT_EQ(shrink.aspect, 1600);
    shrink.Shrink();
    EXPECT_EQ(shrink.aspect, 1600);

    EnvironmentSettings environment;
    SetPlayfield(environment, Playfield{600, 700, 2000});
    EXPECT_EQ(environment.playfieldOriginX, 600);
    EXPECT_EQ(environment.playfieldOriginZ, 700);
    EXPECT_EQ(environment.playfieldAspect, 2000);
}

// ---- Layer imports -------------------------------------------------------------------------

// A Targa file of the given kind whose pixel (x, y) (rows from the top) has the value
// value(x, y) in every channel.
std::string Tga(int type, int bits, int width, int height, int (*value)(int, int)) {
    // A Targa header has 18 bytes; those left 0 mean no image id, no colour map and an origin at
    // the bottom left. Sizes are stored low byte first: 700 is 0xBC, 0x02.
    std::string file(18, '\0');
    file[2] = char(type);
    file[12] = char(width & 0xFF);
    file[13] = char(width >> 8);
    file[14] = char(height & 0xFF);
    file[15] = char(height >> 8);
    file[16] = char(bits);
    // With a bottom-left origin the file starts with the bottom row, so the rows are written from
    // the last one up.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            file.append(std::size_t(bits / 8), char(value(x, y)));
    return file;
}

// Row and column weigh differently, so a flipped or transposed picture doesn't match. The sum
// wraps at 256: (100, 200) gives 500 & 255 = 244.
int Ramp(int x, int y) {
    return (x + 2 * y) & 0xFF;
}
// Stays within 0 to 6, so its pictures are nearly black.
int Dark(int x, int y) {
    return (x * y) % 7;
}

// Decides both the Targa type of a layer's own files and how the expected display pixels are
// packed.
enum class Kind { Grey, Rgb };

// Holds one layer's importer, path and picture as pointers to members, so a single test body can
// drive each layer.
struct LayerCase {
    const char* name;
    bool (TerrainLayers::*import)(const std::string&);
    std::string TerrainLayers::*path;
    const Bitmap16* (TerrainLayers::*surface)() const;
    const char* defaultPath;
    Kind kind;
    int side; // 0: any size
    // A size the layer has to refuse; not used where side is 0.
    int badWidth, badHeight;
    const char* badMessage;
};

// The height layer is listed twice: 512 x 256 is wrong in one direction, 1024 x 1024 is square but
// too large.
const LayerCase kLayerCases[] = {
    {"height", &TerrainLayers::ImportHeightMap, &TerrainLayers::heightMapPath,
     &TerrainLayers::HeightSurface, kDefaultHeightMapPath, Kind::Grey, 512, 512, 256,
     "Heightmap aspects are invalid (512 x 256)!"},
    {"height", &TerrainLayers::ImportHeightMap, &TerrainLayers::heightMapPath,
     &TerrainLayers::HeightSurface, kDefaultHeightMapPath, Kind::Grey, 512, 1024, 1024,
     "Heightmap aspects are invalid (1024 x 1024)!"},
    {"light", &TerrainLayers::ImportLightMap, &TerrainLayers::lightMapPath,
     &TerrainLayers::LightSurface, kDefaultLightMapPath, Kind::Rgb, 512, 256, 256,
     "New lightmap does not match map aspects!"},
    {"bump", &TerrainLayers::ImportBumpMap, &TerrainLayers::bumpMapPath,
     &TerrainLayers::BumpSurface, kDefaultBumpMapPath, Kind::Rgb, 0, 0, 0, nullptr},
    {"cloud", &TerrainLayers::ImportCloudMap, &TerrainLayers::cloudMapPath,
     &TerrainLayers::CloudSurface, kDefaultCloudMapPath, Kind::Grey, 128, 64, 64,
     "Cloudmap aspects are 64 x 64, must be 128 x 128!"},
};

class LayerImportTest : public ::testing::TestWithParam<LayerCase> {
protected:
    const LayerCase& c = GetParam();
    // A layer that takes any size is tried with 3 x 5, so mixing up width and height would show.
    int Side() const { return c.side ? c.side : 3; }
    int Height() const { return c.side ? c.side : 5; }
    // A file of the layer's own kind, or of the other kind.
    std::string File(int width, int height, int (*value)(int, int), bool ownKind = true) const {
        // With ownKind false the comparison turns round: a grey layer gets a 24-bit file and a
        // colour layer an 8-bit one. Type 2 is uncompressed true colour, type 3 uncompressed grey.
        const bool grey = (c.kind == Kind::Grey) == ownKind;
        return grey ? Tga(3, 8, width, height, value) : Tga(2, 24, width, height, value);
    }
    // What the display picture of the layer holds for a file value v.
    std::uint16_t Expected(int v) const {
        const auto b = std::uint8_t(v);
        return c.kind == Kind::Grey ? Display::PackRounded(b, b, b) : Display::Pack(b, b, b);
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on after a mismatch.
    void ExpectPicture(int (*value)(int, int), int width, int height) const {
        const Bitmap16* surface = (layers.*c.surface)();
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->width, width);
        ASSERT_EQ(surface->height, height);
        // Large pictures are sampled: 512 x 512 takes 103 x 103 reads instead of 262144. The step
        // depends on the width but applies to rows too, so 700 x 9 reads rows 0 and 5.
        const int step = width > 64 ? 5 : 1;
        for (int y = 0; y < height; y += step)
            for (int x = 0; x < width; x += step)
                ASSERT_EQ(surface->GetPixel(x, y), Expected(value(x, y))) << x << ", " << y;
    }
    bool Import(const std::string& path) { return (layers.*c.import)(path); }
    const std::string& Path() const { return layers.*c.path; }

    // Declared before the layers, so it exists before them and is destroyed after them; relative
    // names are looked up in it.
    test::TempDir temp;
    MessageRecorder messages;
    TerrainLayers layers;
};

TEST_P(LayerImportTest, ReadsTheGivenFileOrTheDefault) {
    // The two files hold different pictures, so the pixels show which one was read, independently
    // of the recorded path.
    temp.WriteFile(c.defaultPath, File(Side(), Height(), Dark));
    temp.WriteFile("maps/own.tga", File(Side(), Height(), Ramp));

    EXPECT_TRUE(Import(""));
    EXPECT_EQ(Path(), c.defaultPath);
    ExpectPicture(Dark, Side(), Height());

    const std::string own = temp.Path("maps/own.tga");
    EXPECT_TRUE(Import(own));
    EXPECT_EQ(Path(), own);
    ExpectPicture(Ramp, Side(), Height());
    // A path relative to the base directory is a data-file name.
    EXPECT_TRUE(Import("maps/own.tga"));
    EXPECT_EQ(Path(), "maps/own.tga");
    ExpectPicture(Ramp, Side(), Height());

    // A missing file, and a file of the other kind, read the default in their place.
    EXPECT_TRUE(Import(temp.Path("maps/missing.tga")));
    EXPECT_EQ(Path(), c.defaultPath);
    ExpectPicture(Dark, Side(), Height());
    // The size is right here, so only the pixel kind can make the import turn the file down.
    temp.WriteFile("maps/other.tga", File(Side(), Height(), Ramp, false));
    EXPECT_TRUE(Import(temp.Path("maps/other.tga")));
    EXPECT_EQ(Path(), c.defaultPath);
    ExpectPicture(Dark, Side(), Height());
    // Taking the default in place of a missing or unsuitable file raises no message.
    EXPECT_TRUE(messages.entries.empty());
}

// No default file is written in this test, so an import that can't use its file has nothing to
// fall back on and fails.
TEST_P(LayerImportTest, FailureKeepsThePreviousLayer) {
    // Nothing readable at all: the layer stays absent and its path empty.
    EXPECT_FALSE(Import(temp.Path("missing.tga")));
    EXPECT_EQ(Path(), "");
    EXPECT_EQ((layers.*c.surface)(), nullptr);

    temp.WriteFile("own.tga", File(Side(), Height(), Ramp));
    ASSERT_TRUE(Import(temp.Path("own.tga")));
    // The address is compared as well as the pixels: a refused import must leave the very same
    // picture object in place.
    const Bitmap16* before = (layers.*c.surface)();

    EXPECT_FALSE(Import(temp.Path("missing.tga")));
    EXPECT_EQ(Path(), temp.Path("own.tga"));
    EXPECT_EQ((layers.*c.surface)(), before);
    ExpectPicture(Ramp, Side(), Height());

    if (!c.side) {
        // Any size will do for this layer.
        temp.WriteFile("large.tga", File(700, 9, Dark));
        EXPECT_TRUE(Import(temp.Path("large.tga")));
        ExpectPicture(Dark, 700, 9);
        EXPECT_TRUE(messages.entries.empty());
        return;
    }
    temp.WriteFile("bad.tga", File(c.badWidth, c.badHeight, Dark));
    EXPECT_FALSE(Import(temp.Path("bad.tga")));
    // Exactly one entry, so the two failed imports of a missing file raised no message; only the
    // wrong size does.
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, c.badMessage);
    EXPECT_EQ(messages.entries[0].caption, "Moxel");
    EXPECT_EQ(Path(), temp.Path("own.tga"));
    EXPECT_EQ((layers.*c.surface)(), before);
    ExpectPicture(Ramp, Side(), Height());
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerImportTest, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) {
                             // Test names have to be unique and height occurs twice, so the index
                             // is added: height0, height1, light2 and so on.
                             return std::string(info.param.name) + std::to_string(info.index);
                         });

TEST(TerrainLayersTest, HeightMapAnswersHeightLookups) {
    test::TempDir temp;
    TerrainLayers layers;
    // Before any import there is no image, and a lookup answers 0.
    EXPECT_EQ(layers.HeightImage(), nullptr);
    EXPECT_EQ(layers.HeightAt(100, 100), 0);
    temp.WriteFile("h.tga", Tga(3, 8, 512, 512, Ramp));
    ASSERT_TRUE(layers.ImportHeightMap(temp.Path("h.tga")));
    ASSERT_NE(layers.HeightImage(), nullptr);
    // 500 m and 375 m are exactly column 40 and row 30, so the height is that pixel's own: 40 + 2
    // * 30 = 100.
    EXPECT_FLOAT_EQ(layers.HeightAt(kHeightCellSize * 40, kHeightCellSize * 30), Ramp(40, 30));
    const GroundPoint p = layers.MapToGround(40.0f / 512, 30.0f / 512);
    EXPECT_FLOAT_EQ(p.x, 500);
    EXPECT_FLOAT_EQ(p.y, Ramp(40, 30));
    EXPECT_FLOAT_EQ(p.z, 6400 - 375);
}

TEST(TerrainLayersTest, LightMapRenderedFollowsGenerationAndImport) {
    test::TempDir temp;
    MessageRecorder messages;
    TerrainLayers layers;
    EnvironmentSettings environment;

    // Without layers there is nothing to work on.
    EXPECT_FALSE(layers.GenerateLightMap(environment));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Failed to generate lightmap"});
    EXPECT_EQ(layers.lightMapRendered, 0);

    // Level ground has no slopes to shade and nothing to cast a shadow, so one sampled pixel is
    // enough below.
    temp.WriteFile("h.tga", Tga(3, 8, 512, 512, [](int, int) { return 0; }));
    temp.WriteFile("l.tga", Tga(2, 24, 512, 512, Ramp));
    ASSERT_TRUE(layers.ImportHeightMap(temp.Path("h.tga")));
    ASSERT_TRUE(layers.ImportLightMap(temp.Path("l.tga")));
    EXPECT_EQ(layers.lightMapRendered, 0);

    // Replaces the imported picture: pixel (100, 200) held 244 from Ramp and is expected to hold
    // 201 afterwards.
    EXPECT_TRUE(layers.GenerateLightMap(environment, nullptr, 2));
    EXPECT_EQ(layers.lightMapRendered, 1);
    // Flat ground under the default sun.
    EXPECT_EQ(layers.LightSurface()->GetPixel(100, 200), Display::Pack(201, 201, 201));
    // The path still names the imported file although the picture no longer comes from it;
    // lightMapRendered tells the two states apart.
    EXPECT_EQ(layers.lightMapPath, temp.Path("l.tga"));

    // A refused import keeps the generated picture and the flag; a taken one clears it.
    EXPECT_FALSE(layers.ImportLightMap(temp.Path("missing.tga")));
    // The import above had no default file to fall back on, so it failed as a whole and the flag
    // stays 1.
    EXPECT_EQ(layers.lightMapRendered, 1);
    EXPECT_TRUE(layers.ImportLightMap(temp.Path("l.tga")));
    EXPECT_EQ(layers.lightMapRendered, 0);
    // The file's own value, 244, so the import has put the old picture back in place of the
    // generated 201.
    const auto v = std::uint8_t(Ramp(100, 200));
    EXPECT_EQ(layers.LightSurface()->GetPixel(100, 200), Display::Pack(v, v, v));
}

} // namespace
} // namespace moxel
