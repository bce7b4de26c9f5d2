#include "refdata/TextureFamily.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace moxel {
namespace {

using test::TempDir;

struct Rgb {
    std::uint8_t r, g, b;
};

// An uncompressed 24-bit Targa file of the pixels given top row first.
std::string Tga24(int width, int height, const std::vector<Rgb>& topDown) {
    std::string s(18, '\0');
    s[2] = 2;
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = 24;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& p = topDown[std::size_t(y * width + x)];
            s += char(p.b);
            s += char(p.g);
            s += char(p.r);
        }
    }
    return s;
}

// Family file lines, joined with CR LF.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

// Writes the textures B1-B5 of each base name as 2 x 2 pictures of one colour.
void WriteTextures(const TempDir& dir, std::initializer_list<const char*> bases,
                   const std::string& root = "") {
    for (const char* base : bases) {
        for (int n = 1; n <= 5; ++n) {
            const std::uint8_t shade = std::uint8_t(40 * n);
            dir.WriteFile(root + "textures/" + base + std::to_string(n) + ".tga",
                          Tga24(2, 2, std::vector<Rgb>(4, Rgb{shade, 100, 200})));
        }
    }
}

void WriteFamily(const TempDir& dir, const std::string& name, const std::string& text) {
    dir.WriteFile("moxeldata/texturefamilies/" + name + ".fam", text);
}

// A family of four types:  A <-> B (base AB),  A -> C only (AC),  B <-> D (BD, B's side
// written with the second set), and D lists nothing else.
const char* const kFourTypes[] = {
    "// four kinds of ground",
    "<TYPES>",
    "A",
    "B",
    "C",
    "D",
    "</TYPES>",
    "<TYPE>",
    "A",
    "<RELATIONS>",
    "B",
    "AB",
    "C",
    "AC",
    "</RELATIONS>",
    "<TYPE>",
    "B",
    "<RELATIONS>",
    "A",
    "AB1",
    "D",
    "BD1",
    "</RELATIONS>",
    "<TYPE>",
    "D",
    "<RELATIONS>",
    "B",
    "BD",
    "</RELATIONS>",
};

std::string FourTypesFile() {
    std::string s;
    for (const char* l : kFourTypes)
        s += std::string(l) + "\r\n";
    return s;
}

class TextureFamilyTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTextures(dir, {"AB", "AC", "BD"});
        WriteFamily(dir, "FOUR", FourTypesFile());
        ASSERT_TRUE(LoadTextureFamily(set, "FOUR"));
        ASSERT_TRUE(messages.entries.empty()) << messages.Texts()[0];
        a = FindType(set, 0);
        b = FindType(set, 1);
        c = FindType(set, 2);
        d = FindType(set, 3);
    }

    TempDir dir;
    MessageRecorder messages;
    TextureFamilySet set;
    const TextureType* a = nullptr;
    const TextureType* b = nullptr;
    const TextureType* c = nullptr;
    const TextureType* d = nullptr;
};

TEST_F(TextureFamilyTest, TypesAndRelationsFollowTheFile) {
    EXPECT_EQ(set.name, "FOUR");
    ASSERT_EQ(set.TypeCount(), 4);
    EXPECT_EQ(FindType(set, 4), nullptr);
    EXPECT_EQ(FindType(set, -1), nullptr);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(d->index, 3);
    EXPECT_EQ(a->relations, (std::vector<const TextureType*>{b, c}));
    EXPECT_EQ(b->relations, (std::vector<const TextureType*>{a, d}));
    EXPECT_TRUE(c->relations.empty());
    EXPECT_EQ(RelationIndex(a, c), 1);
    EXPECT_EQ(RelationIndex(b, c), -1);
    EXPECT_EQ(RelationIndex(nullptr, a), -1);
    for (const auto& type : set.types)
        EXPECT_EQ(type->blocks.size(), type->relations.size());
}

TEST_F(TextureFamilyTest, TilesFollowTheTwoTables) {
    struct Case {
        const TextureType* owner;
        const TextureType* partner;
        const char* names[9];
        std::uint8_t rotations[9];
    };
    const Case cases[] = {
        // base name as written: the first set
        {a,
         b,
         {"AB3", "AB4", "AB3", "AB4", "AB1", "AB4", "AB3", "AB4", "AB3"},
         {1, 1, 2, 0, 0, 2, 0, 3, 3}},
        // base name ending in 1: that character goes, and the second set is used
        {b,
         a,
         {"AB5", "AB4", "AB5", "AB4", "AB2", "AB4", "AB5", "AB4", "AB5"},
         {1, 3, 2, 2, 0, 0, 0, 1, 3}},
    };
    for (const Case& k : cases) {
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(k.owner->name + " tile " + std::to_string(i));
            const TextureTile* t = TileOf(k.owner, i, k.partner);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->index, i);
            EXPECT_EQ(t->name, k.names[i - 1]);
            EXPECT_EQ(t->rotation, k.rotations[i - 1]);
            EXPECT_EQ(t->owner, k.owner);
            EXPECT_EQ(t->partner, i == 5 ? k.owner : k.partner);
            EXPECT_NE(t->Image(), nullptr);
        }
    }
    EXPECT_EQ(TileOf(a, 0, b), nullptr);
    EXPECT_EQ(TileOf(a, 10, b), nullptr);
}

TEST_F(TextureFamilyTest, PureTilesAndFirstBlocks) {
    const TextureTile* pure = TileOf(a, 5, nullptr);
    const TextureTile* pureInC = TileOf(a, 5, c);
    ASSERT_NE(pure, nullptr);
    ASSERT_NE(pureInC, nullptr);
    // Each block has its own centre.
    EXPECT_NE(pure, pureInC);
    EXPECT_EQ(pure, TileOf(a, 5, b));
    for (const TextureTile* t : {pure, pureInC}) {
        EXPECT_EQ(t->owner, a);
        EXPECT_EQ(t->partner, a);
    }
    EXPECT_EQ(DefaultTile(set), pure);
    EXPECT_EQ(TileOf(c, 5, nullptr), nullptr); // C has no section
    EXPECT_EQ(TileOf(nullptr, 5, nullptr), nullptr);

    TextureFamilySet empty;
    EXPECT_EQ(DefaultTile(empty), nullptr);
}

TEST_F(TextureFamilyTest, RelationsAreOneDirectional) {
    ASSERT_NE(TileOf(a, 2, c), nullptr);
    EXPECT_EQ(TileOf(c, 2, a), nullptr);
    EXPECT_EQ(TileOf(d, 2, a), nullptr);
    EXPECT_EQ(TileOf(a, 2, d), nullptr);
}

TEST_F(TextureFamilyTest, TileOfPartnerIndex) {
    EXPECT_EQ(TileOfPartnerIndex(a, 5, 0), TileOf(a, 5, nullptr));
    EXPECT_EQ(TileOfPartnerIndex(a, 3, 0), TileOf(a, 3, b)); // own index: the first block
    EXPECT_EQ(TileOfPartnerIndex(a, 7, 2), TileOf(a, 7, c));
    EXPECT_EQ(TileOfPartnerIndex(b, 9, 3), TileOf(b, 9, d));
    EXPECT_EQ(TileOfPartnerIndex(a, 7, 3), nullptr);
    EXPECT_EQ(TileOfPartnerIndex(a, 7, 200), nullptr);
    EXPECT_EQ(TileOfPartnerIndex(a, 12, 1), nullptr);
    EXPECT_EQ(TileOfPartnerIndex(c, 5, 2), nullptr); // no blocks at all
    EXPECT_EQ(TileOfPartnerIndex(nullptr, 5, 0), nullptr);
}

TEST_F(TextureFamilyTest, Compatibility) {
    EXPECT_TRUE(IsCompatible(a, TileOf(a, 1, b)));        // owned by A
    EXPECT_TRUE(IsCompatible(a, TileOf(b, 1, a)));        // blends into A
    EXPECT_TRUE(IsCompatible(a, TileOf(b, 5, nullptr)));  // pure tile of a relation
    EXPECT_FALSE(IsCompatible(a, TileOf(d, 5, nullptr))); // D is no relation of A
    EXPECT_FALSE(IsCompatible(a, TileOf(b, 1, d)));       // B toward D
    EXPECT_FALSE(IsCompatible(c, TileOf(a, 5, nullptr))); // only A lists C
    EXPECT_FALSE(IsCompatible(a, nullptr));
    EXPECT_FALSE(IsCompatible(nullptr, TileOf(a, 5, nullptr)));
}

TEST_F(TextureFamilyTest, Bridging) {
    // Painting A beside D's ground: B lists D, so B bridges.
    EXPECT_EQ(FindBridgeType(a, TileOf(d, 5, nullptr)), TileOf(b, 5, nullptr));
    // A tile of B toward D: B is a relation of A, so the far side is D, bridged by B.
    EXPECT_EQ(FindBridgeType(a, TileOf(b, 2, d)), TileOf(b, 5, nullptr));
    // D beside A's ground: D's only relation B lists A.
    EXPECT_EQ(FindBridgeType(d, TileOf(a, 5, nullptr)), TileOf(b, 5, nullptr));
    // C has no relations; A's relation C has no tiles of its own and cannot bridge.
    EXPECT_EQ(FindBridgeType(c, TileOf(d, 5, nullptr)), nullptr);
    EXPECT_EQ(FindBridgeType(a, nullptr), nullptr);

    // The relation with the most relations of its own: B (2) before C (0).
    EXPECT_EQ(DefaultBridgeType(a), TileOf(b, 5, nullptr));
    EXPECT_EQ(DefaultBridgeType(d), TileOf(b, 5, nullptr));
    EXPECT_EQ(DefaultBridgeType(c), nullptr);
    EXPECT_EQ(DefaultBridgeType(nullptr), nullptr);
}

TEST_F(TextureFamilyTest, ReloadReplacesTheTypesAndAFailedOpenKeepsThem) {
    EXPECT_FALSE(LoadTextureFamily(set, "MISSING"));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Could not open texture family file MISSING!"});
    EXPECT_EQ(set.name, "FOUR");
    EXPECT_EQ(set.TypeCount(), 4);

    WriteFamily(dir, "TWO", Lines({"<TYPES>", "X", "Y", "</TYPES>"}));
    ASSERT_TRUE(LoadTextureFamily(set, "TWO"));
    EXPECT_EQ(set.name, "TWO");
    ASSERT_EQ(set.TypeCount(), 2);
    EXPECT_EQ(FindType(set, 1)->name, "Y");
    EXPECT_EQ(DefaultTile(set), nullptr);
}

TEST(TextureFamily, ElevenTypesKeepTheFirstNine) {
    TempDir dir;
    MessageRecorder messages;
    const std::string types =
        Lines({"<TYPES>", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "</TYPES>"});
    WriteFamily(dir, "ELEVEN", types + Lines({"<TYPE>", "I", "<RELATIONS>", "</RELATIONS>"}));
    TextureFamilySet set;
    ASSERT_TRUE(LoadTextureFamily(set, "ELEVEN"));
    ASSERT_EQ(set.TypeCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(FindType(set, i)->index, i);
        EXPECT_EQ(FindType(set, i)->name, std::string(1, char('A' + i)));
    }
    EXPECT_TRUE(messages.entries.empty());

    WriteFamily(dir, "ELEVEN", types + Lines({"<TYPE>", "J", "<RELATIONS>", "</RELATIONS>"}));
    EXPECT_FALSE(LoadTextureFamily(set, "ELEVEN"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not find texture J!"});
    EXPECT_EQ(set.TypeCount(), 9); // what was read stays
}

TEST(TextureFamily, MessagesAndResults) {
    struct Case {
        const char* label;
        std::string text;
        bool loads;
        std::vector<std::string> messages;
    };
    const std::string types = Lines({"<TYPES>", "A", "B", "</TYPES>"});
    const Case cases[] = {
        {"no types list", Lines({"A", "B"}), false, {}},
        {"types list not closed", Lines({"<TYPES>", "A", "B"}), false, {}},
        {"empty family", Lines({"<TYPES>", "</TYPES>"}), true, {}},
        {"lines between sections", types + Lines({"junk", "</TYPE>"}), true, {}},
        {"unknown type",
         types + Lines({"<TYPE>", "Z", "<RELATIONS>", "</RELATIONS>"}),
         false,
         {"Could not find texture Z!"}},
        {"names compared exactly",
         types + Lines({"<TYPE>", "a"}),
         false,
         {"Could not find texture a!"}},
        {"no relations tag", types + Lines({"<TYPE>", "A", "B", "AB"}), false, {}},
        {"unknown partner",
         types + Lines({"<TYPE>", "A", "<RELATIONS>", "Q", "AQ"}),
         false,
         {"Could not find texture Q in relation with A!"}},
        {"relations not closed",
         types + Lines({"<TYPE>", "A", "<RELATIONS>", "B", "AB"}),
         false,
         {"Could not find </RELATIONS> tag"}},
        {"base name cut off",
         types + Lines({"<TYPE>", "A", "<RELATIONS>", "B"}),
         false,
         {"Could not find </RELATIONS> tag"}},
        {"repeated partner",
         types + Lines({"<TYPE>", "A", "<RELATIONS>", "B", "AB", "B", "XX", "</RELATIONS>"}),
         true,
         {"Too many relations for texture A, ignoring B"}},
        {"missing textures",
         types + Lines({"<TYPE>", "B", "<RELATIONS>", "A", "NO1", "</RELATIONS>"}),
         true,
         {"Failed to load textures/NO5.tga", "Failed to load textures/NO4.tga",
          "Failed to load textures/NO5.tga", "Failed to load textures/NO4.tga",
          "Failed to load textures/NO2.tga", "Failed to load textures/NO4.tga",
          "Failed to load textures/NO5.tga", "Failed to load textures/NO4.tga",
          "Failed to load textures/NO5.tga"}},
    };
    TempDir dir;
    WriteTextures(dir, {"AB"});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        WriteFamily(dir, "F", k.text);
        MessageRecorder messages;
        TextureFamilySet set;
        EXPECT_EQ(LoadTextureFamily(set, "F"), k.loads);
        EXPECT_EQ(messages.Texts(), k.messages);
        for (const auto& type : set.types)
            EXPECT_EQ(type->blocks.size(), type->relations.size());
    }
}

TEST(TextureFamily, RelationsBeyondTenAreIgnored) {
    // Nine types and a self relation give ten distinct partners at most; repeats push past.
    TempDir dir;
    MessageRecorder messages;
    std::string text = Lines({"<TYPES>"});
    for (char t = 'A'; t <= 'I'; ++t)
        text += std::string(1, t) + "\r\n";
    text += Lines({"</TYPES>", "<TYPE>", "A", "<RELATIONS>"});
    for (char t = 'A'; t <= 'I'; ++t)
        text += std::string(1, t) + "\r\nT\r\n";
    text += Lines({"C", "T", "I", "T", "</RELATIONS>"});
    WriteFamily(dir, "MANY", text);
    WriteTextures(dir, {"T"});
    TextureFamilySet set;
    ASSERT_TRUE(LoadTextureFamily(set, "MANY"));
    const TextureType* a = FindType(set, 0);
    EXPECT_EQ(a->relations.size(), 9u);
    EXPECT_EQ(a->blocks.size(), 9u);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Too many relations for texture A, ignoring C",
                                        "Too many relations for texture A, ignoring I"}));
    // A relation of a type with itself: every tile of the block belongs to and blends into A.
    EXPECT_EQ(TileOf(a, 3, a)->partner, a);
}

TEST(TextureFamily, FamiliesAndTexturesComeFromArchives) {
    TempDir dir;
    WriteTextures(dir, {"P"}, "src/");
    dir.WriteFile("src/moxeldata/texturefamilies/PACKED.FAM",
                  Lines({"<TYPES>", "A", "</TYPES>", "<TYPE>", "A", "<RELATIONS>", "A", "P",
                         "</RELATIONS>"}));
    std::string error;
    ASSERT_TRUE(PackDirectory(dir.Path("src"), dir.Path("moxeldata.sdf"),
                              SdfPackOptions{7, true, true}, error))
        << error;
    ASSERT_TRUE(MountArchive("moxeldata.sdf"));
    MessageRecorder messages;
    TextureFamilySet set;
    EXPECT_TRUE(LoadTextureFamily(set, "PACKED"));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_NE(DefaultTile(set)->Image(), nullptr);
}

TEST(TextureTile, LoadTurnsThePicture) {
    TempDir dir;
    const Rgb p = {255, 0, 0}, q = {0, 255, 0}, r = {0, 0, 255}, s = {255, 255, 255};
    dir.WriteFile("textures/QUAD.tga", Tga24(2, 2, {p, q, r, s}));
    struct Case {
        std::uint8_t turns;
        std::vector<Rgb> expected;
    };
    // Rows (p, q) and (r, s) turned clockwise once are (r, p) and (s, q).
    const Case cases[] = {
        {0, {p, q, r, s}}, {1, {r, p, s, q}}, {2, {s, r, q, p}}, {3, {q, s, p, r}}};
    for (const Case& k : cases) {
        TextureTile tile;
        ASSERT_TRUE(tile.Load("QUAD", k.turns));
        EXPECT_EQ(tile.name, "QUAD");
        EXPECT_EQ(tile.rotation, k.turns);
        ASSERT_NE(tile.Image(), nullptr);
        for (int i = 0; i < 4; ++i) {
            const Rgb& e = k.expected[std::size_t(i)];
            EXPECT_EQ(tile.Image()->pixels[i], Display::Pack(e.r, e.g, e.b)) << int(k.turns) << i;
        }
    }
}

// Every tile of a family load (which reads each picture once, converts the pictures on the
// worker threads and turns a tile when it is first asked for) is the tile that loading its
// texture alone makes: same picture in the same turn, same colour key. Sides of 64 take the
// turns by 8 x 8 blocks, 17 the plain ones.
TEST(TextureFamily, TilesMatchTilesLoadedOneByOne) {
    for (const int side : {17, 64}) {
        SCOPED_TRACE(side);
        const std::size_t count = std::size_t(side) * std::size_t(side);
        TempDir dir;
        for (const char* base : {"AB", "AC", "BD"}) {
            for (int n = 1; n <= 5; ++n) {
                std::vector<Rgb> pixels;
                for (int i = 0; i < side * side; ++i)
                    pixels.push_back(Rgb{std::uint8_t(i * 7 + n), std::uint8_t(i / 3 + base[1]),
                                         std::uint8_t(i * 13)});
                dir.WriteFile(std::string("textures/") + base + std::to_string(n) + ".tga",
                              Tga24(side, side, pixels));
            }
        }
        WriteFamily(dir, "FOUR", FourTypesFile());
        MessageRecorder messages;
        TextureFamilySet set;
        ASSERT_TRUE(LoadTextureFamily(set, "FOUR"));
        int tiles = 0;
        for (const auto& type : set.types) {
            for (const TileBlock& block : type->blocks) {
                for (const auto& tile : block) {
                    SCOPED_TRACE(tile->name + " " + std::to_string(tile->rotation));
                    TextureTile alone;
                    ASSERT_TRUE(alone.Load(tile->name, tile->rotation));
                    ASSERT_TRUE(tile->Image());
                    EXPECT_EQ(tile->Image()->colourKey, alone.Image()->colourKey);
                    EXPECT_EQ(std::vector<std::uint16_t>(tile->Image()->pixels,
                                                         tile->Image()->pixels + count),
                              std::vector<std::uint16_t>(alone.Image()->pixels,
                                                         alone.Image()->pixels + count));
                    ++tiles;
                }
            }
        }
        EXPECT_EQ(tiles, 5 * 9);
        EXPECT_TRUE(messages.entries.empty());
    }
}

TEST(TextureTile, ScaledCopyIsMadeOncePerZoom) {
    TempDir dir;
    dir.WriteFile("textures/FOUR.tga", Tga24(4, 4, std::vector<Rgb>(16, Rgb{200, 100, 50})));
    TextureTile tile;
    ASSERT_TRUE(tile.Load("FOUR", 0));
    EXPECT_EQ(tile.scaledZoom, -1.0f);
    EXPECT_EQ(tile.scaledImage, nullptr);

    ASSERT_TRUE(tile.PrepareScaled(2.0f, 32));
    const Bitmap16* first = tile.scaledImage.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 32);
    EXPECT_EQ(first->height, 32);
    EXPECT_EQ(first->GetPixel(31, 31), Display::Pack(200, 100, 50));
    EXPECT_EQ(tile.scaledZoom, 2.0f);
    // Marking the copy shows that the second call keeps it rather than making it again.
    tile.scaledImage->pixels[0] = 0x1234;
    ASSERT_TRUE(tile.PrepareScaled(2.0f, 32));
    EXPECT_EQ(tile.scaledImage.get(), first);
    EXPECT_EQ(tile.scaledImage->pixels[0], 0x1234);

    ASSERT_TRUE(tile.PrepareScaled(1.0f, 16));
    EXPECT_EQ(tile.scaledImage->width, 16);
    EXPECT_EQ(tile.scaledImage->pixels[0], Display::Pack(200, 100, 50));
    EXPECT_EQ(tile.scaledZoom, 1.0f);

    EXPECT_FALSE(tile.PrepareScaled(3.0f, 0));
    EXPECT_EQ(tile.scaledImage, nullptr);
    EXPECT_EQ(tile.scaledZoom, -1.0f);
}

TEST(TextureTile, TileWithoutPictureScalesToBlack) {
    TempDir dir;
    MessageRecorder messages;
    TextureTile tile;
    EXPECT_FALSE(tile.Load("GONE", 2));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to load textures/GONE.tga"});
    EXPECT_EQ(tile.name, "GONE");
    EXPECT_EQ(tile.rotation, 2);
    EXPECT_EQ(tile.Image(), nullptr);
    ASSERT_TRUE(tile.PrepareScaled(1.0f, 8));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(tile.scaledImage->pixels[i], 0);
}

} // namespace
} // namespace moxel
