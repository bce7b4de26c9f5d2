/*
 * Checks the texture map's file format and its reader and writer from both ends: bytes the writer
 * produces are compared with a hand-built image, and hand-built files are fed to the reader. A map
 * needs a family on disk first, then either a selection and a reset, or a read, which brings in
 * the family named in the file. The tests then look at cells, family, messages and the global
 * LoadedFileVersion. Failure cases matter as much as good ones, because a refused read must leave
 * the previous map usable and a refused save must leave no file.
 */
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "support/TempDir.h"
#include "terrain/TextureMap.h"
#include "terrain/TextureMapTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace moxel {
namespace {

using test::CellBytes;

class TextureMapFileTest : public ::testing::Test {
protected:
    // LoadedFileVersion is a global that reads overwrite, so it is reset before and after each
    // test to keep one test's value from reaching another.
    void SetUp() override { ResetLoadedFileVersion(); }
    void TearDown() override { ResetLoadedFileVersion(); }

    // Members are built in this order and destroyed in reverse, so the directory and the message
    // recorder both outlive the map.
    test::TempDir temp;
    MessageRecorder messages; // the families have no pictures
    TextureMap map;
};

// The pair family's map with B painted at cell (64, 64), as the writer must lay it out.
std::string ExpectedPairMap() {
    std::string s;
    test::PutField(s, "Moxel Version 3.601");
    // The two dimensions, 128 each, as four-byte little-endian values. The explicit length 8 is
    // needed because the text holds zero bytes that would otherwise end it at the first one.
    s += std::string("\x80\0\0\0\x80\0\0\0", 8);
    std::string cells(128 * 128, '\0');
    // Names: ab1 (0), ba3 (1), ba4 (2), ba1 (3); rotation in the top two bits.
    const std::uint8_t square[3][3] = {{0x41, 0x42, 0x81}, {0x02, 0x03, 0x82}, {0x01, 0xC2, 0xC1}};
    // Names are numbered by first use, row by row, so the field's ab1 is 0 and the square's first
    // cell makes ba3 number 1. That cell is 0x41: rotation 1 in the top bits, name 1 in the low
    // six.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cells[std::size_t((63 + i) * 128 + 63 + j)] = char(square[i][j]);
    s += cells;
    s += char(4);
    for (const char* name : {"ab1", "ba3", "ba4", "ba1"})
        test::PutField(s, name);
    test::PutField(s, "PAIR");
    // After the names and the family come three bytes per cell: owner type, partner type and tile
    // number 1 to 9. A pure tile has its own type as partner and tile 5.
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            const bool inSquare = c >= 63 && c <= 65 && r >= 63 && r <= 65;
            // Numbers the square's cells 1 to 9 row by row: (63, 63) gives 1, the centre (64, 64)
            // gives 3 + 2 = 5, and (65, 65) gives 6 + 3 = 9.
            const int pos = 3 * (r - 63) + (c - 62);
            if (!inSquare)
                s += std::string("\0\0\5", 3);
            else if (pos == 5)
                s += std::string("\1\1\5", 3);
            else
                s += std::string("\1\0", 2) + char(pos);
        }
    }
    return s;
}

TEST_F(TextureMapFileTest, WritesTheLayoutAndReadsItBack) {
    test::WritePairFamily(temp);
    ASSERT_TRUE(map.SelectTextureFamily("PAIR"));
    ASSERT_TRUE(map.ResetTextureMap(128, 128));
    map.SelectTextureType(1);
    // 64.5 / 128 is the centre of cell 64, and the default brush of 3 covers cells 63 to 65 both
    // ways.
    map.PaintAt(64.5f / 128, 64.5f / 128);
    ASSERT_TRUE(map.WriteMapFile("m.map"));
    const std::string written = temp.ReadFile("m.map");
    EXPECT_EQ(written.size(), MapFileSize(128, 128, 4));
    // Spells the size out, 67075 bytes, so that an error in MapFileSize cannot hide by being
    // shared with the writer.
    EXPECT_EQ(written.size(), 255u + 8 + 16384 + 1 + 255 * 4 + 255 + 49152);
    EXPECT_EQ(written, ExpectedPairMap());

    // Read into another map (whose family is replaced) and written again: the same bytes.
    test::WriteTrioFamily(temp);
    TextureMap other;
    ASSERT_TRUE(other.SelectTextureFamily("TRIO"));
    ASSERT_TRUE(other.ResetTextureMap(128, 128));
    const std::uint64_t beforeRead = other.CellsGeneration();
    // A value that differs from the file's, so the check below fails unless the read really sets
    // it.
    LoadedFileVersion = "Moxel Version 3.202";
    ASSERT_TRUE(other.ReadMapFile(temp.Path("m.map"))); // missions are read by full path
    EXPECT_EQ(LoadedFileVersion, "Moxel Version 3.601");
    EXPECT_EQ(other.FamilySet()->name, "PAIR");
    EXPECT_EQ(other.CellTile(63, 63)->name, "ba3");
    EXPECT_EQ(other.CurrentTile(), other.CellTile(0, 0));
    // The family was replaced, so tiles remembered from before are gone; the changed generation is
    // how holders of such pointers can tell.
    EXPECT_NE(other.CellsGeneration(), beforeRead);
    EXPECT_TRUE(other.IsCellChanged(0, 0));
    ASSERT_TRUE(other.WriteMapFile("again.map"));
    EXPECT_EQ(temp.ReadFile("again.map"), written);

    EXPECT_FALSE(map.WriteMapFile(""));
    EXPECT_FALSE(map.WriteMapFile("no-dir/m.map"));
}

TEST_F(TextureMapFileTest, CellsTheFamilyLacksGetTheDefaultTile) {
    test::WritePairFamily(temp);
    temp.WriteFile("odd.map", test::MapFileBytes(
                                  "PAIR",
                                  [](int c, int) {
                                      // The case depends on the column alone, so each column
                                      // repeats one kind of cell down the map and any row can be
                                      // checked.
                                      switch (c) {
                                      case 0:
                                          return CellBytes{9, 9, 5}; // no type 9
                                      case 1:
                                          return CellBytes{1, 7, 2}; // no relation to 7
                                      case 2:
                                          return CellBytes{1, 0, 0}; // no tile 0
                                      case 3:
                                          return CellBytes{1, 0, 10}; // no tile 10
                                      case 4:
                                          return CellBytes{1, 0, 2};
                                      default:
                                          return CellBytes{1, 1, 5};
                                      }
                                  },
                                  "Moxel Version 3.300"));
    ASSERT_TRUE(map.ReadMapFile("odd.map"));
    EXPECT_EQ(LoadedFileVersion, "Moxel Version 3.300");
    const TextureTile* fallback = DefaultTile(*map.FamilySet());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(map.CellTile(c, 7), fallback) << c;
    // Columns 4 and 5 are valid: bad cells beside them neither fail the read nor disturb their
    // neighbours.
    EXPECT_EQ(map.CellTile(4, 7)->name, "ba4");
    EXPECT_EQ(map.CellTile(5, 7)->name, "ba1");
}

// Taking the loaded family as it stands leaves what a fresh load leaves: the same messages
// at the same point, the same cells, no scaled copies, the cells reset first. Another family
// is loaded as ever.
TEST_F(TextureMapFileTest, TheLoadedFamilyCanBeTakenAsItStands) {
    test::WritePairFamily(temp);
    test::WriteTrioFamily(temp);
    const auto cells = [](int c, int r) {
        // Mixes pure tiles of type 1 with its tiles 1 to 9 toward type 0: cell (0, 0) is pure,
        // while (1, 0) gets tile 1 + 1 % 9 = 2.
        return (c + r) % 3 == 0 ? CellBytes{1, 1, 5} : CellBytes{1, 0, std::uint8_t(1 + c % 9)};
    };
    temp.WriteFile("pair.map", test::MapFileBytes("PAIR", cells));
    temp.WriteFile("trio.map", test::MapFileBytes("TRIO", cells));

    TextureMap fresh;
    ASSERT_TRUE(fresh.SelectTextureFamily("PAIR"));
    // Selecting the family has already reported its missing pictures; clearing here leaves just
    // the messages of the read itself.
    messages.Clear();
    ASSERT_TRUE(fresh.ReadMapFile("pair.map"));
    const std::vector<std::string> loadMessages = messages.Texts();
    ASSERT_EQ(loadMessages.size(), 18u); // the nine pictures of each of two blocks are missing

    ASSERT_TRUE(map.SelectTextureFamily("PAIR"));
    ASSERT_TRUE(map.ResetTextureMap(128, 128));
    map.PrepareCellImages(2.0f, 8);
    const std::uint64_t beforeRead = map.CellsGeneration();
    const TextureFamilySet* loaded = map.FamilySet();
    messages.Clear();
    ASSERT_TRUE(map.ReadMapFile("pair.map", true));
    // The same object, not merely an equal one: the family was not loaded again.
    EXPECT_EQ(map.FamilySet(), loaded);
    EXPECT_EQ(messages.Texts(), loadMessages);
    EXPECT_NE(map.CellsGeneration(), beforeRead);
    EXPECT_EQ(map.CurrentTile(), DefaultTile(*map.FamilySet()));
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            const TextureTile* a = map.CellTile(c, r);
            const TextureTile* b = fresh.CellTile(c, r);
            ASSERT_TRUE(a && b);
            // The two maps own separate tile objects, so tiles are compared by their contents and
            // not by pointer.
            ASSERT_EQ(a->name, b->name);
            ASSERT_EQ(a->rotation, b->rotation);
            ASSERT_EQ(a->index, b->index);
            ASSERT_EQ(a->owner->index, b->owner->index);
            ASSERT_EQ(a->partner->index, b->partner->index);
            ASSERT_TRUE(map.IsCellChanged(c, r));
            ASSERT_EQ(map.CellScaledImage(c, r), nullptr);
        }
    }

    messages.Clear();
    ASSERT_TRUE(map.ReadMapFile("trio.map", true));
    EXPECT_NE(map.FamilySet(), loaded);
    EXPECT_EQ(map.FamilySet()->name, "TRIO");
    // Nine messages for each of TRIO's four blocks: the flag does not prevent a load when the file
    // names another family.
    EXPECT_EQ(messages.entries.size(), 36u);
}

TEST_F(TextureMapFileTest, DamagedOrMissingFilesLeaveTheMapAsItWas) {
    test::WritePairFamily(temp);
    ASSERT_TRUE(map.SelectTextureFamily("PAIR"));
    ASSERT_TRUE(map.ResetTextureMap(128, 128));
    map.SelectTextureType(1);
    map.PaintAt(0.5f, 0.5f);
    // Kept as a pointer, so the later comparisons also show that the family's tiles were not
    // replaced by a failed read.
    const TextureTile* painted = map.CellTile(64, 64);

    // Type 0 everywhere, so a read that was applied in part before failing would show at the
    // painted cell, which is type 1.
    const std::string whole = test::MapFileBytes("PAIR", [](int, int) {
        return CellBytes{0, 0, 5};
    });
    std::string moreNames = whole; // claims 200 names the file does not hold
    // This is the name count, after the version, the dimensions and the cell bytes. 200 names need
    // 200 * 255 = 51000 more bytes than the file has.
    moreNames[255 + 8 + 16384] = char(200);
    // One byte short at the end, cut inside the 255-byte version field, empty, and a count that
    // does not fit the length.
    const std::string cases[] = {whole.substr(0, whole.size() - 1), whole.substr(0, 100), "",
                                 moreNames};
    for (const std::string& bytes : cases) {
        temp.WriteFile("bad.map", bytes);
        messages.Clear();
        EXPECT_FALSE(map.ReadMapFile("bad.map"));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Map file bad.map is damaged"});
        EXPECT_EQ(map.CellTile(64, 64), painted);
        EXPECT_EQ(map.FamilySet()->name, "PAIR");
        EXPECT_EQ(LoadedFileVersion, EditorVersion);
    }

    messages.Clear();
    // An empty name or an absent file fails silently; the damage message is kept for files that
    // could be opened.
    EXPECT_FALSE(map.ReadMapFile(""));
    EXPECT_FALSE(map.ReadMapFile("missing.map"));
    EXPECT_TRUE(messages.Texts().empty());

    // An unknown family: the loader's message, then the reader's.
    temp.WriteFile("other.map", test::MapFileBytes("NOSUCH", [](int, int) {
                       return CellBytes{0, 0, 5};
                   }));
    EXPECT_FALSE(map.ReadMapFile("other.map"));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Could not open texture family file NOSUCH!",
                                        "Could not open texture family file NOSUCH!"}));
    EXPECT_EQ(map.CellTile(64, 64), painted);

    // A family name field without its terminator is read as 254 characters.
    messages.Clear();
    std::string unterminated = test::MapFileBytes("", [](int, int) { return CellBytes{0, 0, 5}; });
    // The file lists no names, so the family field follows the count byte directly. All 255 bytes
    // are filled, leaving no zero to end the name.
    unterminated.replace(255 + 8 + 16384 + 1, 255, std::string(255, 'F'));
    temp.WriteFile("long.map", unterminated);
    EXPECT_FALSE(map.ReadMapFile("long.map"));
    // Must stop the test on failure, since the next check indexes the second message.
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[1],
              "Could not open texture family file " + std::string(254, 'F') + "!");
}

// Nine types, each related to the next three, with a base name per relation: 27 blocks of
// three textures (x1 centre, x3 corners, x4 edges), 81 names in all.
void WriteManyFamily(const test::TempDir& temp) {
    std::vector<std::string> types;
    std::vector<test::FamilyRelation> relations;
    for (int t = 0; t < 9; ++t)
        types.push_back("T" + std::to_string(t));
    for (int t = 0; t < 9; ++t) {
        for (int r = 1; r <= 3; ++r) {
            // Wraps round the nine types: type 8 is related to 0, 1 and 2, giving base names such
            // as t8p0q.
            const int p = (t + r) % 9;
            relations.push_back(
                {types[t], types[p], "t" + std::to_string(t) + "p" + std::to_string(p) + "q"});
        }
    }
    test::WriteFamily(temp, "MANY", types, relations);
}

// Cell i (row by row) of the first `used` shows the i-th texture: type i / 9, its relation
// (i / 3) % 3, tile 5, 1 or 2; the rest shows the default tile, texture 0.
std::string ManyTexturesMap(int used) {
    return test::MapFileBytes("MANY", [used](int c, int r) {
        const int i = r * 128 + c;
        if (i >= used)
            return CellBytes{0, 1, 5};
        const int t = i / 9;
        // Cell 13 is type 1 with relation (13 / 3) % 3 = 1, so its partner is (1 + 1 + 1) % 9 = 3,
        // and its tile is tiles[1] = 1.
        const int partner = (t + 1 + (i / 3) % 3) % 9;
        const std::uint8_t tiles[3] = {5, 1, 2};
        return CellBytes{std::uint8_t(t), std::uint8_t(partner), tiles[i % 3]};
    });
}

TEST_F(TextureMapFileTest, AtMostSixtyFourTexturesAreWritten) {
    WriteManyFamily(temp);
    temp.WriteFile("64.map", ManyTexturesMap(64));
    ASSERT_TRUE(map.ReadMapFile("64.map"));
    ASSERT_TRUE(map.WriteMapFile("out64.map"));
    const std::string out = temp.ReadFile("out64.map");
    ASSERT_EQ(out.size(), MapFileSize(128, 128, 64));
    EXPECT_EQ(std::uint8_t(out[255 + 8 + 16384]), 64);
    // The last texture gets index 63, the highest that fits in the six bits left beside the
    // rotation; a 65th has no index to take.
    EXPECT_EQ(std::uint8_t(out[255 + 8 + 63]) & 0x3F, 63);

    temp.WriteFile("65.map", ManyTexturesMap(65));
    ASSERT_TRUE(map.ReadMapFile("65.map"));
    // Reading reports the missing pictures, so these are dropped to leave the writer's message
    // alone.
    messages.Clear();
    EXPECT_FALSE(map.WriteMapFile("out65.map"));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "The texture map uses more than 64 different textures and cannot be saved"});
    EXPECT_FALSE(temp.Exists("out65.map"));
}

} // namespace
} // namespace moxel
