// Entity files, the entity type records and their footprints.

#include "RefdataTestSupport.h"

#include "datafiles/ArchiveTestSupport.h"
#include "refdata/ObjectTree.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace moxel::test {
namespace {

// What a loaded entity file gives; the radius as stored, a fraction of the world.
struct Expected {
    int entityClass, force, branch, team;
    float radius;
    Size3 size;
    int slopeModifier;
};

struct EntityCase {
    const char* label;
    std::string file;
    std::optional<Expected> loaded; // none: the file is refused
};

std::vector<EntityCase> EntityCases() {
    return {
        {"all keys, slope modifier first",
         CrLf({"SlopeModifier", "4", "3.0", "6.25", "6.26", "Class", "Building", "Radius", "64",
               "DefaultTeam", "3", "Force", "Vexil", "Branch", "FixedGun"}),
         Expected{1, 1, 4, 3, 0.01f, {6.25f, 6.25f, 12.5f}, 4}},
        {"slope modifier after the fifth counted key is never read",
         EntityFile() + CrLf({"SlopeModifier", "4", "10", "10", "10"}),
         Expected{0, 0, 1, 2, 0.01f, {}, 0}},
        {"default weapon names no weapon while entities load",
         CrLf({"DefaultWeapon", "LASER"}) + EntityFile(), Expected{0, 0, 1, 2, 0.01f, {}, 0}},
        {"values ignore letter case, keys do not",
         CrLf({"Class", "squad", "Radius", "0", "DefaultTeam", "0", "Force", "BELMARIS", "Branch",
               "aerodyne"}),
         Expected{0, 0, 3, 0, 0, {}, 0}},
        {"a lower-case key is not a key",
         CrLf({"class", "Squad", "Radius", "1", "DefaultTeam", "0", "Force", "Belmaris", "Branch",
               "Tank"}),
         std::nullopt},
        {"a counted key counts each time",
         CrLf({"Class", "Squad", "Class", "Building", "Radius", "6400", "DefaultTeam", "7", "Force",
               "Vexil"}),
         Expected{1, 1, 0, 7, 1.0f, {}, 0}},
        {"four counted keys are not enough",
         CrLf({"Class", "Squad", "Radius", "1", "DefaultTeam", "0", "Force", "Belmaris"}),
         std::nullopt},
        {"unknown class is kept as 5",
         CrLf({"Class", "Robot", "Radius", "1", "DefaultTeam", "0", "Force", "Belmaris", "Branch",
               "Tank"}),
         Expected{5, 0, 1, 0, 1 / 6400.0f, {}, 0}},
        {"unknown force fails the registration", EntityFile("Nobody"), std::nullopt},
        {"unknown branch fails the registration", EntityFile("Belmaris", "Navy"), std::nullopt},
        {"slope modifier 300 is kept in eight bits, sizes in whole cells",
         CrLf({"SlopeModifier", "300", "0", "-3", "12.5"}) + EntityFile(),
         Expected{0, 0, 1, 2, 0.01f, {0, 0, 12.5f}, 44}},
        {"comments, blank lines and indentation are skipped",
         "// a tank\r\n\r\n   Class\r\n\tSquad // value\r\nRadius\r\n64\r\nDefaultTeam\r\n2\r\n"
         "Force\r\nBelmaris\r\n\r\nBranch\r\nTank",
         Expected{0, 0, 1, 2, 0.01f, {}, 0}},
        {"an empty file", "", std::nullopt},
    };
}

class EntityFileTest : public RefdataTest, public ::testing::WithParamInterface<EntityCase> {};

TEST_P(EntityFileTest, LoadsAsWritten) {
    const EntityCase& c = GetParam();
    SCOPED_TRACE(c.label);
    dir.WriteFile("entfiles/TANK01.ENT", c.file);
    ASSERT_EQ(db.LoadEntityFile("entfiles/TANK01.ENT"), c.loaded.has_value());
    EXPECT_TRUE(messages.entries.empty());
    if (!c.loaded)
        return;
    const Expected& e = *c.loaded;
    ASSERT_EQ(db.EntityTypes().size(), 1u);
    const EntityType& t = *db.EntityTypes()[0];
    EXPECT_EQ(t.name, "TANK01");
    EXPECT_EQ(t.entityClass, e.entityClass);
    EXPECT_EQ(t.force, e.force);
    EXPECT_EQ(t.branch, e.branch);
    EXPECT_EQ(t.defaultTeam, e.team);
    EXPECT_FLOAT_EQ(t.radius, e.radius);
    EXPECT_EQ(t.size, e.size);
    EXPECT_EQ(t.slopeModifier, e.slopeModifier);
    EXPECT_EQ(t.defaultWeapon, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntityFileTest, ::testing::ValuesIn(EntityCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RefdataTest, EntityTypeWithABadForceOrBranchStaysInTheList) {
    ObjectTree tree;
    db.SetObjectTree(&tree);
    dir.WriteFile("entfiles/A.ENT", EntityFile("Belmaris", "Navy"));
    EXPECT_FALSE(db.LoadEntityFile("entfiles/A.ENT"));
    ASSERT_EQ(db.EntityTypes().size(), 1u);
    EXPECT_EQ(db.EntityTypes()[0]->branch, kBranchTypeNotFound);
    for (int b = 0; b < ObjectTree::kCategoryCount; ++b)
        EXPECT_TRUE(tree.Category(0, b)->children.empty());
}

TEST_F(RefdataTest, DescriptionShowsTheStoredSlopeModifier) {
    dir.WriteFile("entfiles/TANK01.ENT",
                  CrLf({"SlopeModifier", "300", "1", "1", "1"}) + EntityFile());
    ASSERT_TRUE(db.LoadEntityFile("entfiles/TANK01.ENT"));
    EXPECT_EQ(db.EntityTypes()[0]->Description(), "TANK01 (Slope Modifier 44)");
    EXPECT_EQ(db.FindEntityTypeByDescription("tank01 (slope modifier 44)"),
              db.EntityTypes()[0].get());
    EXPECT_EQ(db.FindEntityTypeByDescription("TANK01"), nullptr);
}

TEST_F(RefdataTest, EntityNameComesFromThePath) {
    struct {
        const char* path;
        bool loads;
        const char* name;
    } cases[] = {
        {"entfiles/TANK01.ENT", true, "TANK01"}, {"entfiles/X.ENTRY", true, "X.E"},
        {"entfiles\\SUB\\B.ENT", true, "B"},     {"C.ENT", false, ""},
        {"entfiles/MISSING.ENT", false, ""},
    };
    dir.WriteFile("entfiles/TANK01.ENT", EntityFile());
    dir.WriteFile("entfiles/X.ENTRY", EntityFile());
    dir.WriteFile("entfiles/SUB/B.ENT", EntityFile());
    dir.WriteFile("C.ENT", EntityFile());
    for (const auto& c : cases) {
        std::size_t before = db.EntityTypes().size();
        EXPECT_EQ(db.LoadEntityFile(c.path), c.loads) << c.path;
        if (c.loads && db.EntityTypes().size() == before + 1)
            EXPECT_EQ(db.EntityTypes().back()->name, c.name);
        else
            EXPECT_EQ(db.EntityTypes().size(), before) << c.path;
    }
}

TEST_F(RefdataTest, EntityDataTakesEveryListedEntFileDiskFirst) {
    PackFiles(dir, "data0.sdf",
              {{"entfiles/ARCHIVED.ENT", EntityFile()}, {"entfiles/TANK01.ENT", "broken"}});
    ASSERT_TRUE(MountArchive("data0.sdf"));
    dir.WriteFile("entfiles/TANK01.ENT", EntityFile());
    dir.WriteFile("entfiles/X.ENTRY", EntityFile());
    dir.WriteFile("entfiles/notes.txt", "Class\r\n");
    dir.WriteFile("entfiles/DIR.ENT/INNER.ENT", EntityFile());
    ASSERT_TRUE(db.LoadEntityData());
    std::vector<std::string> names;
    for (const auto& t : db.EntityTypes())
        names.push_back(t->name);
    // Disk entries come in enumeration order; the archive's only member comes after them.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.back(), "ARCHIVED");
    EXPECT_NE(std::find(names.begin(), names.end(), "TANK01"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "X.E"), names.end());
}

TEST_F(RefdataTest, EntityDataStopsAtTheFirstBadFile) {
    EXPECT_TRUE(db.LoadEntityData()); // no "entfiles" at all
    EXPECT_TRUE(db.EntityTypes().empty());
    dir.WriteFile("entfiles/A.ENT", EntityFile());
    dir.WriteFile("entfiles/B.ENT", CrLf({"Class", "Squad"}));
    EXPECT_FALSE(db.LoadEntityData());
    EXPECT_TRUE(messages.entries.empty());
}

TEST(ObjectSizeTest, RoundsUpToWholeSlopeCells) {
    struct {
        float in, out;
    } cases[] = {{0, 0},         {3.0f, 6.25f}, {6.25f, 6.25f},  {6.26f, 12.5f},
                 {12.5f, 12.5f}, {-3.0f, 0},    {-6.3f, -6.25f}, {100.0f, 100.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundUpToSlopeCell(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isinf(RoundUpToSlopeCell(NarrowToFloat(1e300))));
    EXPECT_TRUE(std::isinf(NarrowToFloat(-1e300)));
}

TEST(ObjectSizeTest, QuarterTurnsExchangeXAndZ) {
    const Size3 size{1, 2, 3};
    const Size3 turned{3, 2, 1};
    struct {
        float angle;
        bool exchanged;
    } cases[] = {{0, false},   {44.9f, false}, {45, true},  {134.9f, true}, {135, false},
                 {224, false}, {225, true},    {314, true}, {315, false},   {359, false},
                 {360, false}, {405, true},    {-90, true}, {-180, false}};
    EntityType type;
    type.size = size;
    for (const auto& c : cases)
        EXPECT_EQ(type.Footprint(c.angle), c.exchanged ? turned : size) << c.angle;
}

} // namespace
} // namespace moxel::test
