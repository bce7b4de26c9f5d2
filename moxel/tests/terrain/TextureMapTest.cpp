#include "terrain/TextureMap.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "imaging/TgaFile.h"
#include "support/TempDir.h"
#include "terrain/TextureMapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace moxel {
namespace {

using test::CellBytes;

// Map point at the centre of a cell.
float At(int cell) {
    return (float(cell) + 0.5f) / 128.0f;
}

class TextureMapTest : public ::testing::Test {
protected:
    // A map of the family's default tile, as map creation makes it.
    void MakeMap(const std::string& family) {
        ASSERT_TRUE(map.SelectTextureFamily(family));
        ASSERT_TRUE(map.ResetTextureMap(128, 128));
    }
    const TextureType* Type(const std::string& name) const {
        for (const auto& t : map.FamilySet()->types) {
            if (t->name == name)
                return t.get();
        }
        return nullptr;
    }
    // The tile k of `owner` toward `partner` (the first block's pure tile for k = 5 and no
    // partner).
    const TextureTile* Tile(const std::string& owner, int k, const std::string& partner = "") {
        return TileOf(Type(owner), k, partner.empty() ? nullptr : Type(partner));
    }
    void SelectType(const std::string& name) { map.SelectTextureType(Type(name)->index); }
    // Every cell's tile, row by row.
    std::vector<const TextureTile*> Cells() const {
        std::vector<const TextureTile*> tiles;
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 128; ++c)
                tiles.push_back(map.CellTile(c, r));
        return tiles;
    }
    // Cells changed by the last paint, as a count, with the bounding columns and rows.
    struct Changed {
        int count = 0, c0 = 999, c1 = -1, r0 = 999, r1 = -1;
    };
    Changed ChangedCells() const {
        Changed c;
        for (int r = 0; r < 128; ++r) {
            for (int col = 0; col < 128; ++col) {
                if (!map.IsCellChanged(col, r))
                    continue;
                ++c.count;
                c.c0 = std::min(c.c0, col), c.c1 = std::max(c.c1, col);
                c.r0 = std::min(c.r0, r), c.r1 = std::max(c.r1, r);
            }
        }
        return c;
    }
    // Loads a hand-made map file of the family: pure tile of type `fill` everywhere, with
    // the exceptions `cell` gives.
    void LoadMap(const std::string& family, const std::function<CellBytes(int, int)>& cell) {
        temp.WriteFile("start.map", test::MapFileBytes(family, cell));
        ASSERT_TRUE(map.ReadMapFile("start.map"));
    }

    test::TempDir temp;
    MessageRecorder messages; // the families have no pictures
    TextureMap map;
};

TEST_F(TextureMapTest, PaintingTheSameTypeKeepsItsPureTile) {
    test::WritePairFamily(temp);
    MakeMap("PAIR");
    const TextureTile* pureA = Tile("A", 5);
    EXPECT_EQ(map.CurrentTile(), pureA);
    map.PaintAt(At(64), At(64));
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            ASSERT_EQ(map.CellTile(c, r), pureA);
            const bool inSquare = c >= 63 && c <= 65 && r >= 63 && r <= 65;
            ASSERT_EQ(map.IsCellChanged(c, r), inSquare) << c << "," << r;
        }
    }
}

TEST_F(TextureMapTest, PaintingIntoARelatedFieldPlacesTheTransitions) {
    test::WritePairFamily(temp);
    MakeMap("PAIR");
    SelectType("B");
    map.PaintAt(At(64), At(64));
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int pos = 3 * (i + 1) + (j + 2);
            const TextureTile* expected = pos == 5 ? Tile("B", 5) : Tile("B", pos, "A");
            EXPECT_EQ(map.CellTile(64 + j, 64 + i), expected) << pos;
        }
    }
    // The tiles take their textures and turns from the relation's base name.
    EXPECT_EQ(map.CellTile(63, 63)->name, "ba3");
    EXPECT_EQ(map.CellTile(63, 63)->rotation, 1);
    EXPECT_EQ(map.CellTile(65, 65)->rotation, 3);
    EXPECT_EQ(map.CellTile(64, 64)->name, "ba1");
    EXPECT_EQ(map.CellTile(62, 64), Tile("A", 5));
    EXPECT_EQ(ChangedCells().count, 9);
}

TEST_F(TextureMapTest, BridgesANeighbourWithoutTransition) {
    test::WriteTrioFamily(temp);
    // Pure B everywhere, with one cell of pure A (index 0) at (10, 10).
    const auto field = [](bool withA) {
        return [withA](int c, int r) {
            return withA && c == 10 && r == 10 ? CellBytes{0, 0, 5} : CellBytes{1, 1, 5};
        };
    };
    for (bool withA : {false, true}) {
        SCOPED_TRACE(withA);
        LoadMap("TRIO", field(withA));
        SelectType("C");
        map.PaintAt(At(11), At(10));
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const int pos = 3 * (i + 1) + (j + 2);
                const TextureTile* expected = pos == 5 ? Tile("C", 5) : Tile("C", pos, "B");
                EXPECT_EQ(map.CellTile(11 + j, 10 + i), expected) << pos;
            }
        }
        // The A cell got a patch of B around it first: the column west of the square was
        // painted too.
        for (int r = 9; r <= 11; ++r) {
            EXPECT_EQ(map.CellTile(9, r), Tile("B", 5));
            EXPECT_EQ(map.IsCellChanged(9, r), withA);
        }
        EXPECT_FALSE(map.IsCellChanged(8, 10));
        EXPECT_EQ(ChangedCells().count, withA ? 12 : 9);
    }
}

TEST_F(TextureMapTest, BrushSizesCoverTheirSquare) {
    test::WritePairFamily(temp);
    const struct {
        int size, first, last;
    } cases[] = {{2, -1, 0}, {3, -1, 1}, {4, -2, 1}, {5, -2, 2}, {64, -32, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        MakeMap("PAIR");
        SelectType("B");
        EXPECT_EQ(map.SetBrushSize(c.size), c.size);
        map.PaintAt(At(64), At(64));
        const Changed changed = ChangedCells();
        const int side = c.last - c.first + 1;
        EXPECT_EQ(changed.count, side * side);
        EXPECT_EQ(changed.c0, 64 + c.first);
        EXPECT_EQ(changed.c1, 64 + c.last);
        EXPECT_EQ(changed.r0, 64 + c.first);
        EXPECT_EQ(changed.r1, 64 + c.last);
        // Corners and edges of the square are transitions, the inside pure B.
        EXPECT_EQ(map.CellTile(64 + c.first, 64 + c.first), Tile("B", 1, "A"));
        EXPECT_EQ(map.CellTile(64 + c.last, 64 + c.last), Tile("B", 9, "A"));
        if (c.size > 2) {
            EXPECT_EQ(map.CellTile(64 + c.first, 64), Tile("B", 4, "A"));
            EXPECT_EQ(map.CellTile(64, 64), Tile("B", 5));
        }
    }
}

TEST_F(TextureMapTest, BrushSizeStaysWithinItsLimits) {
    EXPECT_EQ(map.BrushSize(), 3);
    EXPECT_EQ(map.ShrinkBrush(), 2);
    EXPECT_EQ(map.ShrinkBrush(), 2);
    EXPECT_EQ(map.SetBrushSize(63), 63);
    EXPECT_EQ(map.GrowBrush(), 64);
    EXPECT_EQ(map.GrowBrush(), 64);
    EXPECT_EQ(map.SetBrushSize(0), 2);
    EXPECT_EQ(map.SetBrushSize(100), 64);
    EXPECT_EQ(map.SetBrushSize(-5), 2);
}

TEST_F(TextureMapTest, PaintingAtTheEdgesKeepsToTheMap) {
    test::WritePairFamily(temp);
    MakeMap("PAIR");
    SelectType("B");
    map.PaintAt(1.0f, 1.0f);
    Changed changed = ChangedCells();
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(map.CellTile(127, 127), Tile("B", 1, "A"));

    map.PaintAt(0.0f, 0.0f);
    EXPECT_EQ(ChangedCells().count, 4);
    EXPECT_EQ(map.CellTile(0, 0), Tile("B", 5));
    EXPECT_EQ(map.CellTile(1, 0), Tile("B", 6, "A"));
    EXPECT_EQ(map.CellTile(0, 1), Tile("B", 8, "A"));
    EXPECT_EQ(map.CellTile(1, 1), Tile("B", 9, "A"));

    // Far outside, or not a number: nothing is painted.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [u, v] : {std::pair{5.0f, 0.5f}, {-1.0f, 0.5f}, {nan, 0.5f}, {0.5f, 1e30f}}) {
        map.PaintAt(u, v);
        EXPECT_EQ(ChangedCells().count, 0);
    }
    EXPECT_EQ(map.CellTile(-1, 0), nullptr);
    EXPECT_EQ(map.CellTile(0, 128), nullptr);
    EXPECT_FALSE(map.IsCellChanged(128, 0));
}

TEST_F(TextureMapTest, CellCodesPutBackTheTilesAlsoAfterTheFamilyLoadedAgain) {
    test::WritePairFamily(temp);
    test::WriteTrioFamily(temp);
    MakeMap("PAIR");
    const std::vector<const TextureTile*> before = map.Cells();
    const std::vector<std::uint16_t> codes = map.CellCodes();
    SelectType("B");
    map.PaintAt(At(20), At(20));
    ASSERT_EQ(map.CellTile(20, 20), Tile("B", 5));
    // Every tile painted has a code that names it again.
    for (const TextureTile* tile : map.Cells())
        EXPECT_EQ(map.TileForCode(map.TileCode(tile)), tile);
    ASSERT_TRUE(map.RestoreCellCodes(codes));
    EXPECT_EQ(map.Cells(), before);
    EXPECT_EQ(ChangedCells().count, 128 * 128);

    // One cell set by code marks only that cell.
    const std::uint16_t painted = map.TileCode(Tile("B", 5));
    ASSERT_TRUE(map.SetCellCodes({20 * 128 + 21}, {painted}));
    EXPECT_EQ(ChangedCells().count, 1);
    EXPECT_EQ(map.CellTile(21, 20), Tile("B", 5));
    EXPECT_FALSE(map.SetCellCodes({0, 128 * 128}, {painted, painted}));
    EXPECT_FALSE(map.SetCellCodes({0}, {}));
    EXPECT_EQ(map.CellTile(0, 0), before[0]) << "a cell outside refuses them all";
    EXPECT_FALSE(map.RestoreCellCodes(std::vector<std::uint16_t>(5, painted)));
    EXPECT_EQ(map.TileCode(nullptr), TextureMap::kNoTileCode);
    EXPECT_EQ(map.TileForCode(TextureMap::kNoTileCode), nullptr);

    // Another family and back: the tiles are new objects, the codes name the same ones.
    const std::vector<std::uint16_t> paintedCodes = map.CellCodes();
    ASSERT_TRUE(map.SelectTextureFamily("TRIO"));
    ASSERT_TRUE(map.SelectTextureFamily("PAIR"));
    ASSERT_TRUE(map.RestoreCellCodes(paintedCodes));
    EXPECT_EQ(map.CellTile(21, 20), Tile("B", 5));
    EXPECT_EQ(map.CellCodes(), paintedCodes);
}

TEST_F(TextureMapTest, TypesFamiliesAndResets) {
    TextureMap empty;
    EXPECT_FALSE(empty.ResetTextureMap(128, 128));
    EXPECT_EQ(empty.CellTile(0, 0), nullptr);
    EXPECT_EQ(empty.TypeImage(0), nullptr);

    test::WritePairFamily(temp);
    test::WriteTrioFamily(temp);
    MakeMap("PAIR");
    EXPECT_EQ(ChangedCells().count, 128 * 128);
    map.SelectTextureType(7); // no such type
    EXPECT_EQ(map.CurrentType(), 0);
    map.SelectTextureType(1);
    EXPECT_EQ(map.CurrentType(), 1);
    EXPECT_EQ(map.CurrentTile(), Tile("B", 5));
    map.PaintAt(0.5f, 0.5f);
    const std::uint64_t painted = map.CellsGeneration();

    // A family that does not load leaves everything as it was.
    EXPECT_FALSE(map.SelectTextureFamily("NOSUCH"));
    EXPECT_EQ(map.FamilySet()->name, "PAIR");
    EXPECT_EQ(map.CellTile(64, 64), Tile("B", 5));

    // Another family resets every cell to its default tile.
    ASSERT_TRUE(map.SelectTextureFamily("TRIO"));
    EXPECT_EQ(map.FamilySet()->name, "TRIO");
    EXPECT_EQ(map.CellTile(64, 64), Tile("A", 5));
    EXPECT_EQ(map.CellTile(64, 64)->name, "ab1");
    EXPECT_EQ(map.CurrentType(), 0);
    // Cells kept from before refer to tiles that are gone.
    EXPECT_NE(map.CellsGeneration(), painted);
}

TEST_F(TextureMapTest, CellAndTypeImages) {
    test::WritePairFamily(temp);
    // Only A's centre texture exists; the other tiles have no picture.
    auto picture = Bitmap16::Create(4, 4);
    picture->Fill(Display::Pack(200, 100, 0));
    picture->SetPixel(0, 0, Display::Pack(0, 0, 255));
    std::filesystem::create_directories(temp.Path("textures"));
    ASSERT_TRUE(WriteTga24(*picture, "textures/ab1.tga"));
    MakeMap("PAIR");

    const Bitmap16* image = map.CellImage(5, 5);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->GetPixel(0, 0), Display::Pack(0, 0, 255));
    EXPECT_EQ(map.TypeImage(0), image);
    EXPECT_EQ(map.TypeImage(1), nullptr); // B's pure tile has no picture
    EXPECT_EQ(map.TypeImage(5), nullptr);

    EXPECT_EQ(map.CellScaledImage(5, 5), nullptr);
    map.PrepareCellImages(1.0f, 8);
    const Bitmap16* scaled = map.CellScaledImage(5, 5);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width, 8);
    EXPECT_EQ(scaled->GetPixel(1, 1), Display::Pack(0, 0, 255));
    EXPECT_EQ(map.CellScaledImage(100, 7), scaled); // one copy per tile
    map.PrepareCellImages(1.0f, 8);
    EXPECT_EQ(map.CellScaledImage(5, 5), scaled);
    map.PrepareCellImages(2.0f, 16);
    EXPECT_EQ(map.CellScaledImage(5, 5)->width, 16);
}

// Family data the tables were not made for: relations written in one direction only, a
// type without relations, and a cycle in which every bridge needs another bridge. Painting
// must finish and leave only tiles of the family.
TEST_F(TextureMapTest, UnusualFamilyDataPaintsSafely) {
    test::WriteFamily(temp, "ODD", {"A", "B", "C", "Z"},
                      {{"A", "B", "ab"}, {"B", "C", "bc"}, {"C", "A", "ca"}});
    MakeMap("ODD");
    map.SelectTextureType(3); // Z has no tiles
    EXPECT_EQ(map.CurrentType(), 0);

    const auto familyTiles = [&] {
        std::set<const TextureTile*> tiles;
        for (const auto& t : map.FamilySet()->types)
            for (const auto& block : t->blocks)
                for (const auto& tile : block)
                    tiles.insert(tile.get());
        return tiles;
    }();
    for (int type : {1, 2, 0, 2, 1}) {
        map.SelectTextureType(type);
        for (int size : {3, 7, 64}) {
            map.SetBrushSize(size);
            for (int step = 0; step < 6; ++step)
                map.PaintAt(At(30 + 9 * step), At(40 + 5 * step));
        }
    }
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c)
            ASSERT_TRUE(familyTiles.count(map.CellTile(c, r))) << c << "," << r;
}

// Relations both ways, but D joins only C while A, B and C form a triangle: painting D over
// B's corner tiles toward A bridges without end. The guard refuses that paint whole: the map
// is as before it, no cell is marked changed; the next paint elsewhere paints as ever.
TEST_F(TextureMapTest, BridgingThatNeverEndsIsRefusedWhole) {
    test::WriteFamily(temp, "QUAD", {"A", "B", "C", "D"},
                      {{"A", "B", "ab"},
                       {"B", "A", "ba"},
                       {"B", "C", "bc"},
                       {"C", "B", "cb"},
                       {"C", "D", "cd"},
                       {"D", "C", "dc"},
                       {"A", "C", "ac"},
                       {"C", "A", "ca"}});
    MakeMap("QUAD");
    map.SetBrushSize(2);
    SelectType("B");
    map.PaintAt(At(64), At(64));
    EXPECT_FALSE(map.LastPaintRefused());
    const std::vector<const TextureTile*> before = Cells();
    SelectType("D");
    map.PaintAt(At(64), At(64));
    EXPECT_TRUE(map.LastPaintRefused());
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(ChangedCells().count, 0);
    map.PaintAt(At(20), At(20));
    EXPECT_FALSE(map.LastPaintRefused());
    EXPECT_GT(ChangedCells().count, 0);
    EXPECT_NE(Cells(), before);
}

// A texture family whose bridging never ends: two triangles of relations (GRASS, DIRT, SAND
// and GRASS, DIRT, ROCK) and MUD joining DIRT only. MUD painted with brush 7, then SAND with
// brush 3 beside it: DIRT next to a GRASS/SAND transition bridges with GRASS, GRASS next to
// MUD with DIRT, each before any cell is written, for ever. The second paint is refused, and
// the MUD patch and its surroundings stay as the first paint left them.
TEST_F(TextureMapTest, EndlessBridgingLeavesTheMapAsItWas) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"GRASS", "MEADOW"}, {"GRASS", "DIRT"}, {"GRASS", "SAND"}, {"GRASS", "ROCK"},
        {"DIRT", "MUD"},     {"DIRT", "ROCK"},  {"SAND", "DIRT"}};
    const std::vector<std::string> types = {"GRASS", "MEADOW", "DIRT", "SAND", "ROCK", "MUD"};
    std::vector<test::FamilyRelation> relations;
    for (const std::string& type : types)
        for (const auto& [a, b] : pairs)
            if (type == a || type == b)
                relations.push_back({type, type == a ? b : a, a + b + (type == a ? "" : "1")});
    test::WriteFamily(temp, "TEMPERATE", types, relations);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        MakeMap("TEMPERATE");
        SelectType("MUD");
        map.SetBrushSize(7);
        map.PaintAt(At(64), At(64));
        ASSERT_FALSE(map.LastPaintRefused());
        const std::vector<const TextureTile*> afterMud = Cells();
        for (int r = 62; r <= 66; ++r)
            for (int c = 62; c <= 66; ++c)
                ASSERT_EQ(map.CellTile(c, r), Tile("MUD", 5)) << c << "," << r;
        SelectType("SAND");
        map.SetBrushSize(3);
        map.PaintAt(At(67), At(64));
        EXPECT_TRUE(map.LastPaintRefused());
        EXPECT_EQ(Cells(), afterMud);
        EXPECT_EQ(ChangedCells().count, 0);
    }
}

} // namespace
} // namespace moxel
