/*
 * Generates the demo data once per suite into a temporary directory, then reads it back through
 * the loaders for archives, the reference database, texture families, images and missions. The
 * generator's catalogue states what should have been written, and the tests compare the loaded
 * result with it. Each test starts by entering the data directory and mounting its archives, which
 * is why paths in the test bodies are relative to the data root, and ends by destroying the
 * database and unmounting. Tests that write output put it in sibling directories of the data, so
 * the shared set stays as generated.
 */
#include "tool/DemoData.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "imaging/TgaFile.h"
#include "imaging/WorkerPool.h"
#include "refdata/Database.h"
#include "refdata/GameArchives.h"
#include "refdata/TextureFamily.h"
#include "support/TempDir.h"
#include "terrain/TextureMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace moxel::tool {
namespace {

using test::TempDir;

// Directories are recorded too, with "/" in place of contents, so an empty or left-over directory
// shows up as a difference. Keys are relative to the root with forward slashes, which lets trees
// under different roots be compared directly.
std::map<std::string, std::string> ReadTree(const TempDir& dir, const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path(root))) {
        const std::string relative =
            std::filesystem::relative(entry.path(), dir.Path(root)).generic_string();
        files[relative] = entry.is_regular_file() ? dir.ReadFile(root + "/" + relative) : "/";
    }
    return files;
}

// Takes a copy, so the caller's list keeps its order. It is for lists whose order is not part of
// the check; weapons, props and skies are compared unsorted, so for them the order counts as well.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// One data set for the whole suite: writing it is the slow part.
class DemoDataTest : public ::testing::Test {
protected:
    // A failure here is only recorded, and the flag carries it to SetUp, where it stops each test
    // before its body runs.
    static void SetUpTestSuite() {
        dir = new TempDir;
        std::string error;
        written = WriteDemoData(dir->Path("data"), DemoDataOptions{}, error);
        EXPECT_TRUE(written) << error;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    // The order matters: the base directory has to be set before changing to it, and the archives
    // are mounted from there. A fatal failure in this method makes googletest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(written);
        SetBaseDirectory(dir->Path("data"));
        ASSERT_TRUE(ChangeToBaseDirectory());
        ASSERT_TRUE(MountGameArchives());
    }
    // Runs after every test, including those that never create a database and those whose SetUp
    // stopped early.
    void TearDown() override {
        DestroyDatabase();
        UnmountAllArchives();
    }

    static TempDir* dir;
    static bool written;
    // Belongs to the fixture object, which googletest builds anew for each test, so no test sees
    // messages from an earlier one.
    MessageRecorder messages;
};

TempDir* DemoDataTest::dir = nullptr;
bool DemoDataTest::written = false;

// Names are compared before contents: the lookup with at() below would throw for a file that
// exists in the first tree only. Contents are compared inside EXPECT_TRUE so that a mismatch
// reports the file name instead of dumping binary data.
TEST_F(DemoDataTest, SameSeedWritesTheSameBytes) {
    std::string error;
    ASSERT_TRUE(WriteDemoData(dir->Path("again"), DemoDataOptions{}, error)) << error;
    const auto first = ReadTree(*dir, "data"), second = ReadTree(*dir, "again");
    std::vector<std::string> firstNames, secondNames;
    for (const auto& [name, bytes] : first)
        firstNames.push_back(name);
    for (const auto& [name, bytes] : second)
        secondNames.push_back(name);
    ASSERT_EQ(firstNames, secondNames); // and no scratch directory is left behind
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(bytes == second.at(name)) << name;
    for (const DemoArchive& a : DemoArchives())
        EXPECT_TRUE(first.count(a.name)) << a.name;

    // Another seed draws other pictures from the same catalogue.
    const std::vector<DemoFile> one = BuildDemoData(DemoDataOptions{1});
    // Both seeds must give the same paths in the same order, which is what allows the comparison
    // by index below.
    const std::vector<DemoFile> two = BuildDemoData(DemoDataOptions{2});
    ASSERT_EQ(one.size(), two.size());
    int differing = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].path, two[i].path);
        differing += one[i].bytes != two[i].bytes;
    }
    // Files that do not depend on the seed may be equal, so only a minimum is asked for: at least
    // 51 files must differ.
    EXPECT_GT(differing, 50);
}

TEST_F(DemoDataTest, ArchivesHaveTheirKindsAndPartOfTheDataIsLoose) {
    for (const DemoArchive& a : DemoArchives()) {
        const std::string bytes = dir->ReadFile("data/" + std::string(a.name));
        ASSERT_GE(bytes.size(), 4u) << a.name;
        EXPECT_EQ(bytes.substr(0, 3), "RYS");
        // The fourth byte packs the version with two flags, 0x40 for scrambled and 0x80 for
        // compressed; version 1 with both would be 0xC1. The cast is needed because char may be
        // signed, and a byte with the top bit set would then compare as negative.
        EXPECT_EQ(std::uint8_t(bytes[3]),
                  a.version | (a.scramble ? 0x40 : 0) | (a.compress ? 0x80 : 0));
    }
    // Encodes each archive as 1 for scrambled only, 2 for compressed only and 3 for both. All
    // three must occur; an archive with neither is allowed but not required.
    std::set<int> kinds;
    for (const DemoArchive& a : DemoArchives())
        kinds.insert((a.scramble ? 1 : 0) | (a.compress ? 2 : 0));
    EXPECT_TRUE(kinds.count(1) && kinds.count(2) && kinds.count(3));

    // Absent from the disk yet found as a data file means it comes out of a mounted archive.
    EXPECT_FALSE(FileExistsOnDisk("managementdata/weapons.txt"));
    EXPECT_TRUE(DataFileExists("managementdata/weapons.txt"));
    EXPECT_FALSE(FileExistsOnDisk("moxeldata/defaultdata/defaultheightmap.tga"));
    EXPECT_TRUE(FileExistsOnDisk("moxeldata/props.txt"));
    EXPECT_TRUE(FileExistsOnDisk("sound/voice/BEL_ACK_01.MPD"));
}

TEST_F(DemoDataTest, DatabaseLoadsEverythingWithoutAMessage) {
    ASSERT_TRUE(CreateDatabase());
    Database& db = *CurrentDatabase();
    std::string sky;
    // Handed over before Load, since the check further down expects loading to have put the first
    // sky of the catalogue here.
    db.SetSkyModelTarget(&sky);
    EXPECT_TRUE(db.Load());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});

    const DemoCatalogue& c = DemoDataCatalogue();
    std::vector<std::string> types;
    // Indexed by force, then branch. The two assertions on the branch below keep the second index
    // within its six entries.
    int perForceAndBranch[2][6] = {};
    bool footprint = false;
    for (const auto& t : db.EntityTypes()) {
        if (t->force > 1)
            continue; // the two special types
        types.push_back(t->name);
        ASSERT_GE(t->branch, 0);
        ASSERT_LE(t->branch, 5);
        ++perForceAndBranch[t->force][t->branch];
        footprint |= t->slopeModifier > 0 && t->size.x > 0 && t->size.z > 0;
    }
    EXPECT_EQ(Sorted(types), Sorted(c.entityTypes));
    // Two forces with six branches each, at least two types in every slot, so the data holds no
    // fewer than 24 ordinary entity types.
    for (const auto& force : perForceAndBranch)
        for (int count : force)
            EXPECT_GE(count, 2);
    EXPECT_TRUE(footprint);

    std::vector<std::string> weapons;
    for (const auto& w : db.Weapons()) {
        weapons.push_back(w->name);
        EXPECT_FALSE(w->users.empty()) << w->name;
    }
    EXPECT_EQ(weapons, c.weapons);
    EXPECT_TRUE(db.RepeatedWeapons().empty());

    std::vector<std::string> props;
    // Collects the distinct pairs of collision and positive slope modifier; four entries mean that
    // every combination occurs in some prop.
    std::set<std::pair<bool, bool>> propKinds;
    for (const auto& p : db.PropTypes()) {
        props.push_back(p->name);
        propKinds.insert({p->collision, p->slopeModifier > 0});
    }
    EXPECT_EQ(props, c.props);
    EXPECT_EQ(propKinds.size(), 4u); // with and without collision and slope modifier

    EXPECT_EQ(db.SkyNames(), c.skies);
    EXPECT_GE(c.skies.size(), 3u);
    EXPECT_EQ(sky, c.skies.front());
    EXPECT_EQ(Sorted(db.VoiceFiles()), Sorted(c.voiceFiles));
    EXPECT_EQ(Sorted(db.Soundtracks()), Sorted(c.soundtracks));
    EXPECT_EQ(Sorted(db.SpeakerMovies()), Sorted(c.speakerMovies));
    std::vector<std::string> families;
    for (const DemoFamily& f : c.families)
        families.push_back(f.name);
    EXPECT_EQ(Sorted(db.TextureFamilies()), Sorted(families));
    // The loose family comes first, so new maps start with it.
    EXPECT_EQ(db.TextureFamilies().front(), "TEMPERATE");
}

TEST_F(DemoDataTest, FamiliesLoadWithEveryTileAndBridgesAreNeeded) {
    // These add up over all families and are checked once at the end, so a single family need not
    // contain every situation.
    int oneWay = 0, unrelated = 0, directBridges = 0;
    for (const DemoFamily& f : DemoDataCatalogue().families) {
        SCOPED_TRACE(f.name);
        TextureFamilySet set;
        ASSERT_TRUE(LoadTextureFamily(set, f.name));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        ASSERT_EQ(set.TypeCount(), int(f.types.size()));
        EXPECT_GE(set.TypeCount(), 5);
        std::set<std::string> names;
        for (const auto& type : set.types) {
            // The index of a loaded type must be its position in the catalogue's list.
            EXPECT_EQ(type->name, f.types[type->index]);
            for (const TextureType* partner : type->relations) {
                for (int k = 1; k <= 9; ++k) {
                    const TextureTile* tile = TileOf(type.get(), k, partner);
                    ASSERT_NE(tile->Image(), nullptr) << tile->name;
                    EXPECT_EQ(tile->Image()->width, 128);
                    EXPECT_EQ(tile->Image()->height, 128);
                    // A set, so a tile name used by several relations counts once towards the
                    // limit of 64.
                    names.insert(tile->name);
                }
                oneWay += RelationIndex(partner, type.get()) < 0;
            }
            for (const auto& other : set.types) {
                // Both loops run over all types, so a pair without a transition is counted once
                // from each side: in a chain A, B, C the pair A and C adds 2.
                if (other != type && RelationIndex(type.get(), other.get()) < 0 &&
                    RelationIndex(other.get(), type.get()) < 0) {
                    ++unrelated;
                    // Painting one beside the other goes through a bridging type: one that
                    // borders both, or else the type's default bridge one step on.
                    const TextureTile* pure = TileOf(other.get(), 5, nullptr);
                    EXPECT_FALSE(IsCompatible(type.get(), pure));
                    const TextureTile* bridge = FindBridgeType(type.get(), pure);
                    directBridges += bridge != nullptr;
                    // A missing direct bridge is acceptable as long as the type has a default one;
                    // only the lack of both fails.
                    EXPECT_NE(bridge ? bridge : DefaultBridgeType(type.get()), nullptr)
                        << type->name << " beside " << other->name;
                }
            }
        }
        EXPECT_LE(names.size(), 64u); // what a map file can name
        // The relations go both ways and form a tree (see the strokes test below): every type
        // is reached from the first, over one relation fewer than there are types.
        std::set<const TextureType*> reached = {set.types.front().get()};
        std::size_t relations = 0;
        for (const auto& type : set.types)
            relations += type->relations.size();
        // Repeats until a pass adds nothing. The inner loop walks a copy of the set, so types
        // found in one pass are expanded in the next.
        for (bool grew = true; grew;) {
            grew = false;
            for (const TextureType* type : std::set<const TextureType*>(reached))
                for (const TextureType* partner : type->relations)
                    grew |= reached.insert(partner).second;
        }
        EXPECT_EQ(reached.size(), set.types.size());
        // Each link is listed by both of its types, hence the factor two: five types need 4 links,
        // which is 8 entries. Together with every type being reached, this count rules out cycles.
        EXPECT_EQ(relations, 2 * (set.types.size() - 1));
    }
    EXPECT_EQ(oneWay, 0);
    EXPECT_GE(unrelated, 4);
    EXPECT_GE(directBridges, 4);
}

// Ordinary strokes over every demo family never reach the guard against endless bridging: one
// type painted beside another at and around the edge of its square, with small and large
// brushes, and strokes of every type crossing each other on one map.
TEST_F(DemoDataTest, OrdinaryStrokesNeverReachTheBridgingGuard) {
    for (const DemoFamily& f : DemoDataCatalogue().families) {
        SCOPED_TRACE(f.name);
        TextureMap map;
        ASSERT_TRUE(map.SelectTextureFamily(f.name));
        const int types = int(f.types.size());
        // Type and brush are set before each dab, and the result is true when the map accepted it.
        const auto paint = [&map](int type, int brush, float u, float v) {
            map.SelectTextureType(type);
            map.SetBrushSize(brush);
            map.PaintAt(u, v);
            return !map.LastPaintRefused();
        };
        // Gives the middle of a cell in map coordinates from 0 to 1, for example 64.5 / 128 for
        // cell 64, so rounding cannot move a dab into the neighbouring cell.
        const auto at = [](int cell) { return (float(cell) + 0.5f) / 128.0f; };
        int refused = 0;
        for (int a = 0; a < types; ++a) {
            for (int b = 0; b < types; ++b) {
                for (int first : {3, 7}) {
                    for (int second : {2, 3}) {
                        // Moves the second dab from one cell inside the first brush's half width
                        // to two cells beyond it: 0 to 3 for brush 3 and 2 to 5 for brush 7. Odd
                        // offsets also shift it by one cell in the other direction.
                        for (int dx = first / 2 - 1; dx <= first / 2 + 2; ++dx) {
                            // A fresh map for each combination, so a refusal can only stem from
                            // this pair of dabs.
                            map.ResetTextureMap(128, 128);
                            paint(a, first, at(64), at(64));
                            refused += !paint(b, second, at(64 + dx), at(64 + dx % 2));
                        }
                    }
                }
            }
        }
        // Drags of every type and brush across what the earlier ones painted.
        map.ResetTextureMap(128, 128);
        // A small generator of its own with a fixed start, so each family gets a repeatable
        // sequence of draws on every platform. The low eight bits are dropped because they repeat
        // quickly in a generator that wraps at 2^32.
        std::uint32_t state = 7;
        const auto next = [&state](std::uint32_t range) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % range;
        };
        for (int stroke = 0; stroke < 120; ++stroke) {
            const int type = int(next(std::uint32_t(types)));
            const int brush = 2 + int(next(9));
            float u = at(32 + int(next(64))), v = at(32 + int(next(64)));
            // At most 4/256 per step, which is two cells. The twelfth dab lies eleven steps from
            // the start, so from start cells 32 to 95 the centres stay within cells 10 to 117, on
            // the map.
            const float du = (float(next(9)) - 4) / 256, dv = (float(next(9)) - 4) / 256;
            map.SelectTextureType(type);
            map.SetBrushSize(brush);
            for (int step = 0; step < 12; ++step, u += du, v += dv) {
                map.PaintAt(u, v);
                refused += map.LastPaintRefused();
            }
        }
        EXPECT_EQ(refused, 0);
    }
}

// Decoded pixels of a texture, top row first.
std::vector<std::uint8_t> Pixels(const std::string& name) {
    // Yields an empty vector when the texture cannot be read or is not 128 by 128. The pixels are
    // copied out because the image frees them on return.
    auto image = ReadTga24("textures/" + name + ".tga");
    if (!image || image->width != 128 || image->height != 128)
        return {};
    return std::vector<std::uint8_t>(image->pixels.get(), image->pixels.get() + image->ByteCount());
}

TEST_F(DemoDataTest, TilesJoinUpWhenTurnedAndPlacedSideBySide) {
    const std::string base = DemoDataCatalogue().families.front().relations.front().base;
    const auto pureA = Pixels(base + "1"), pureB = Pixels(base + "2");
    const auto cornerA = Pixels(base + "3"), edge = Pixels(base + "4");
    ASSERT_FALSE(pureA.empty());
    ASSERT_FALSE(edge.empty());
    // Three bytes per pixel, rows stored one after another: row 1, column 2 starts at byte (128 +
    // 2) * 3 = 390.
    auto at = [](const std::vector<std::uint8_t>& p, int row, int column) {
        const std::size_t i = std::size_t((row * 128 + column) * 3);
        return std::vector<std::uint8_t>(p.begin() + long(i), p.begin() + long(i) + 3);
    };
    // Following the comparison around, the pixels (0,0), (127,0), (127,127) and (0,127) must all
    // be equal, and likewise every other group of four.
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            // Pure ground looks the same after a quarter turn, so turned tiles have no seams.
            ASSERT_EQ(at(pureA, r, c), at(pureA, 127 - c, r)) << r << "," << c;
        }
    }
    for (int i = 0; i < 128; ++i) {
        // The edge tile is B on the left and A on the right, the boundary meeting the top and
        // bottom edges at their middle.
        EXPECT_EQ(at(edge, i, 0), at(pureB, i, 0));
        EXPECT_EQ(at(edge, i, 127), at(pureA, i, 127));
        for (int row : {0, 127}) {
            // Columns 52 to 75 are left out: there the boundary may wander around the middle,
            // 63.5, and either ground is acceptable.
            if (i < 52) {
                EXPECT_EQ(at(edge, row, i), at(pureB, row, i));
            }
            if (i > 75) {
                EXPECT_EQ(at(edge, row, i), at(pureA, row, i));
            }
        }
        // The corner holds A toward the top right, meeting the top and right edges at their
        // middle, and B along the left and bottom edges.
        EXPECT_EQ(at(cornerA, i, 0), at(pureB, i, 0));
        EXPECT_EQ(at(cornerA, 127, i), at(pureB, 127, i));
        // Checks B up to the start of the blend on the two edges the boundary crosses: columns 0
        // to 51 of the top row and rows 76 to 127 of the right column.
        if (i < 52) {
            EXPECT_EQ(at(cornerA, 0, i), at(pureB, 0, i));
            EXPECT_EQ(at(cornerA, 127 - i, 127), at(pureB, 127 - i, 127));
        }
    }
    EXPECT_EQ(at(cornerA, 0, 127), at(pureA, 0, 127));
}

TEST_F(DemoDataTest, DefaultImagesHaveTheirSizes) {
    struct Case {
        const char* name;
        int bits;
        int side; // 0: any size
    };
    const Case cases[] = {
        {"defaultheightmap.tga", 8, 512}, {"defaultlightmap.tga", 24, 512},
        {"defaultbumpmap.tga", 24, 0},    {"defaultcloudmap.tga", 8, 128},
        {"minimapalpha.tga", 8, 128},     {"minimapborder.tga", 32, 128},
        {"megamapborder.tga", 32, 352},
    };
    for (const Case& k : cases) {
        const std::string path = std::string("moxeldata/defaultdata/") + k.name;
        // The bit depth selects the reader, and the assertion below requires that reader to accept
        // the file.
        std::unique_ptr<Image> image = k.bits == 8    ? ReadTga8(path)
                                       : k.bits == 24 ? ReadTga24(path)
                                                      : ReadTga32(path);
        ASSERT_NE(image, nullptr) << k.name;
        EXPECT_EQ(image->width, image->height) << k.name;
        if (k.side) {
            EXPECT_EQ(image->width, k.side) << k.name;
        }
    }
    // Gently rolling: neither flat nor steep.
    auto heights = ReadTga8("moxeldata/defaultdata/defaultheightmap.tga");
    const auto [lo, hi] =
        std::minmax_element(heights->pixels.get(), heights->pixels.get() + heights->ByteCount());
    EXPECT_GT(*hi - *lo, 20);
    // Compares each pixel with its left neighbour, so slopes are measured along rows only.
    int steepest = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 1; x < 512; ++x)
            steepest = std::max(steepest, std::abs(int(*heights->PixelAt(x, y)) -
                                                   int(*heights->PixelAt(x - 1, y))));
    EXPECT_LE(steepest, 6); // metres per 12.5 m cell
}

// The pictures a mission's open packs, the tiles it turns and every file its save writes come
// out the same on one thread as spread over several.
TEST_F(DemoDataTest, OpenAndSaveOnOneThreadAndOnSeveralGiveTheSameBytes) {
    std::map<std::string, std::string> saved[2];
    const int threadCounts[2] = {1, 4};
    for (int k = 0; k < 2; ++k) {
        // Set before the document is created, so that loading and saving both run with this count.
        SetParallelThreadCount(threadCounts[k]);
        std::unique_ptr<MapDocument> document = CreateMapDocument(nullptr);
        ASSERT_TRUE(document);
        ASSERT_TRUE(document->LoadMission(dir->Path("data/missions/dawnbreak"), "dawnbreak"));
        // The same directory each time: the text files name their path.
        const std::string out = "saved";
        // Emptied first, or a file left by the first pass could hide that the second failed to
        // write it.
        std::filesystem::remove_all(dir->Path(out));
        std::filesystem::create_directories(dir->Path(out));
        std::srand(7); // the mission file's first value
        ASSERT_TRUE(document->SaveMission(dir->Path(out), "dawnbreak"));
        saved[k] = ReadTree(*dir, out);
    }
    SetParallelThreadCount(0);
    EXPECT_GE(saved[0].size(), 14u);
    // The count is tested before indexing because operator[] would insert a missing name and spoil
    // the size comparison that follows, which catches extra files in the second tree.
    for (const auto& [name, bytes] : saved[0])
        EXPECT_TRUE(saved[1].count(name) && saved[1][name] == bytes) << name;
    EXPECT_EQ(saved[0].size(), saved[1].size());
    EXPECT_TRUE(messages.entries.empty());
}

} // namespace
} // namespace moxel::tool
