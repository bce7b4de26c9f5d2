// Database::Load as a whole: order, messages and fatal steps; the process-wide instance; the
// archives of a game directory; the summary.

#include "RefdataTestSupport.h"

#include "datafiles/ArchiveTestSupport.h"
#include "refdata/DatabaseSummary.h"
#include "refdata/GameArchives.h"
#include "refdata/ObjectTree.h"

namespace moxel::test {
namespace {

// Keeps list order, so comparing the result checks the sequence of loading as well as the
// contents.
std::vector<std::string> EntityNames(const Database& db) {
    std::vector<std::string> names;
    for (const auto& t : db.EntityTypes())
        names.push_back(t->name);
    return names;
}

TEST_F(RefdataTest, LoadFillsEveryListInOrder) {
    WriteMinimalData();
    // Empty files are enough here, because these four lists are built from file names. A texture
    // family loses its extension (GRASS.FAM is listed as GRASS), while the voice, soundtrack and
    // movie names keep theirs.
    dir.WriteFile("sound/voice/HELLO.MPD", "");
    dir.WriteFile("moxeldata/texturefamilies/GRASS.FAM", "");
    dir.WriteFile("sound/soundtrack/THEME.MPD", "");
    dir.WriteFile("movie/briefing/CHIEF.CUT", "");
    ObjectTree tree;
    std::string skyModel;
    // The tree and the sky string have to be handed over before Load, which fills both along with
    // the lists.
    db.SetObjectTree(&tree);
    db.SetSkyModelTarget(&skyModel);
    ASSERT_TRUE(db.Load());
    EXPECT_TRUE(messages.entries.empty());

    EXPECT_EQ(EntityNames(db), (std::vector<std::string>{"TANK01", "AFFECTED", "AFFECTOR"}));
    const EntityType* affected = db.FindEntityType("AFFECTED");
    // The lower-case query is deliberate: the type is registered as AFFECTOR and must still be
    // found.
    const EntityType* affector = db.FindEntityType("affector");
    ASSERT_TRUE(affected && affector);
    EXPECT_EQ(std::make_tuple(affected->entityClass, affected->force, affected->branch),
              std::make_tuple(3, 3, 7));
    EXPECT_EQ(std::make_tuple(affector->entityClass, affector->force, affector->branch),
              std::make_tuple(4, 4, 8));
    EXPECT_EQ(affector->radius, 0);
    EXPECT_EQ(affector->size, Size3{});
    EXPECT_EQ(db.FirstEntityType(), db.FindEntityType("TANK01"));
    EXPECT_EQ(db.IndexOfEntityType(affector), 2);
    EXPECT_EQ(db.IndexOfEntityType(nullptr), -1);

    // Weapons come after the entity files, so they have users and the types no weapon.
    ASSERT_EQ(db.Weapons().size(), 1u);
    EXPECT_EQ(db.Weapons()[0]->users,
              (std::vector<const EntityType*>{db.FindEntityType("TANK01")}));
    EXPECT_EQ(db.FindEntityType("TANK01")->defaultWeapon, nullptr);

    EXPECT_EQ(db.PropTypes().size(), 1u);
    EXPECT_EQ(db.SkyNames(), (std::vector<std::string>{"CLEAR"}));
    EXPECT_EQ(skyModel, "CLEAR");
    EXPECT_EQ(db.VoiceFiles(), (std::vector<std::string>{"HELLO.MPD"}));
    EXPECT_EQ(db.TextureFamilies(), (std::vector<std::string>{"GRASS"}));
    EXPECT_EQ(db.Soundtracks(), (std::vector<std::string>{"THEME.MPD"}));
    EXPECT_EQ(db.SpeakerMovies(), (std::vector<std::string>{"CHIEF.CUT"}));

    VectorTextList list;
    // Unlike the tree checked below, this flat list includes the two special types.
    db.FillEntityTypeList(list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"TANK01", "AFFECTED", "AFFECTOR"}));

    // The special types are never offered in the tree.
    ASSERT_EQ(tree.Category(0, 1)->children.size(), 1u);
    EXPECT_EQ(tree.Category(0, 1)->children[0]->entityType, db.FindEntityType("TANK01"));
    // Looking at one category would miss a special type filed elsewhere, so the children of all
    // categories are added up; a total of 1 leaves room for TANK01 alone.
    std::size_t shown = 0;
    for (int f = 0; f < ObjectTree::kFactionCount; ++f)
        for (int b = 0; b < ObjectTree::kCategoryCount; ++b)
            shown += tree.Category(f, b)->children.size();
    EXPECT_EQ(shown, 1u);
}

TEST_F(RefdataTest, FaultyDataSetShowsItsMessagesInOrder) {
    // TANK01 is the one entity file written, so GHOST in the weapons table below has no type to
    // refer to.
    dir.WriteFile("entfiles/TANK01.ENT", EntityFile());
    // The last block has no name: an empty line is no line, so only the end of the file
    // leaves it empty.
    dir.WriteFile("managementdata/weapons.txt", CrLfText(R"(BEGIN WEAPON
-
LASER
Unit
GHOST
Unit
TANK01
BEGIN MOVER
-
BEAM
BEGIN WEAPON
-
LASER
Unit
TANK01
BEGIN WEAPON
-
GUN
BEGIN WEAPON
-
GUN
BEGIN WEAPON
-
)"));
    // The spelling TRUE is refused with a message, but the load carries on to the skies and still
    // succeeds.
    dir.WriteFile("moxeldata/props.txt", CrLf({"PROP", "ROCK", "TRUE", "0", "1", "1", "1", "1"}));
    // An empty skies file gives a warning and the load succeeds; a missing one is fatal, as the
    // last FatalCase shows.
    dir.WriteFile("moxeldata/skies.txt", "");
    ASSERT_TRUE(db.Load());
    // The messages follow the order of the steps: weapons, props, skies. Within the weapons step
    // the complaints about single blocks come first, then one message for all repeated names.
    // LASER and GUN each occur twice in the table and are each named once.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "Weapon LASER had non-registered user GHOST",
                  "Weapon '' had either empty name, empty mover name 'BEAM', or no users (0)",
                  "Non Unique Weapon Typenames\n\nLASER\nGUN",
                  "Database::LoadPropData(): Invalid boolean value read: TRUE",
                  "Warning! No sky models loaded!",
              }));
    for (const auto& e : messages.entries)
        EXPECT_EQ(e.caption, "Moxel");
}

// Each case changes one file of the minimal data set and leaves the other pointer null. A
// "replaced" file may also be an extra one, as BAD.ENT is; contents matters only when replaced is
// set.
struct FatalCase {
    const char* label;
    const char* removed;  // file of the minimal data set left out, or null
    const char* replaced; // file written instead of the minimal one
    std::string contents;
    const char* message;
    // The count shows how far the entity step got. BAD.ENT fails before anything is listed, giving
    // 0. TANK01 with an unknown force is already in the list when it is refused, giving 1.
    // Failures in later steps leave the full 3: TANK01, AFFECTED and AFFECTOR.
    std::size_t entityTypes; // entity types loaded before the load ended
};

class FatalLoadTest : public RefdataTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalLoadTest, EndsTheLoadWithItsMessage) {
    const FatalCase& c = GetParam();
    SCOPED_TRACE(c.label);
    WriteMinimalData();
    // Gives the voice step something to find, so that an empty voice list afterwards proves the
    // step did not run.
    dir.WriteFile("sound/voice/HELLO.MPD", "");
    if (c.removed)
        std::filesystem::remove(dir.Path(c.removed));
    if (c.replaced)
        dir.WriteFile(c.replaced, c.contents);
    EXPECT_FALSE(db.Load());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(db.EntityTypes().size(), c.entityTypes);
    // Nothing after the failed step was loaded.
    EXPECT_TRUE(db.VoiceFiles().empty());
    EXPECT_TRUE(db.SkyNames().empty());
}

// Test names may hold only letters, digits and underscores, so the index makes the name (Step0 to
// Step4) and the label with its spaces goes to SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(
    Steps, FatalLoadTest,
    ::testing::Values(FatalCase{"entity file lacking a key", nullptr, "entfiles/BAD.ENT",
                                CrLf({"Class", "Squad"}), "Error loading entity data", 0},
                      FatalCase{"entity of an unknown force", nullptr, "entfiles/TANK01.ENT",
                                EntityFile("Nobody"), "Error loading entity data", 1},
                      FatalCase{"no weapons table", "managementdata/weapons.txt", nullptr, "",
                                "Error loading weapon data", 3},
                      FatalCase{"no props list", "moxeldata/props.txt", nullptr, "",
                                "Error loading prop data", 3},
                      FatalCase{"no skies list", "moxeldata/skies.txt", nullptr, "",
                                "Error loading sky data", 3}),
    [](const auto& info) { return "Step" + std::to_string(info.index); });

TEST_F(RefdataTest, EntityTypesRegisterUnderForceAndBranch) {
    ObjectTree tree;
    db.SetObjectTree(&tree);
    // The third and fourth arguments are force and branch, the last is the slope modifier.
    EXPECT_TRUE(db.AddEntityType("B", 0, 1, 5, 0, nullptr, 0, {}, 0));
    EXPECT_TRUE(db.AddEntityType("a", 0, 1, 5, 0, nullptr, 0, {}, 2));
    // Forces 3 and 4 accept branch 9, though force 0 refuses branch 6 below.
    EXPECT_TRUE(db.AddEntityType("SPECIAL", 0, 3, 9, 0, nullptr, 0, {}, 0));
    EXPECT_FALSE(db.AddEntityType("BADFORCE", 0, 2, 0, 0, nullptr, 0, {}, 0));
    EXPECT_FALSE(db.AddEntityType("BADBRANCH", 0, 0, 6, 0, nullptr, 0, {}, 0));
    EXPECT_FALSE(db.AddEntityType("NEGATIVE", 0, -1, 0, 0, nullptr, 0, {}, 0));
    // All six calls count, including the three that returned false: a refused type stays in the
    // list, and the caller learns of the refusal from the return value alone.
    EXPECT_EQ(db.EntityTypes().size(), 6u);
    const ObjectTreeNode* building = tree.Category(1, 5);
    ASSERT_EQ(building->children.size(), 2u);
    // Siblings are sorted without regard to letter case: "a" was added after "B" and would also
    // follow it in byte order. A slope modifier of 0 adds no suffix to the text.
    EXPECT_EQ(building->children[0]->text, "a (Slope Modifier 2)");
    EXPECT_EQ(building->children[1]->text, "B");

    // Without a tree the same values are refused, so a load fails alike.
    Database bare;
    EXPECT_TRUE(bare.AddEntityType("B", 0, 1, 5, 0, nullptr, 0, {}, 0));
    EXPECT_TRUE(bare.AddEntityType("SPECIAL", 0, 4, 9, 0, nullptr, 0, {}, 0));
    EXPECT_FALSE(bare.AddEntityType("BADFORCE", 0, 5, 0, 0, nullptr, 0, {}, 0));
    EXPECT_TRUE(bare.AddPropType("ROCK", false, 0, 0, {}));
}

// Every object of a mission file finds its type and weapon by name: the first of that name in
// list order, in any case of ASCII letters (other bytes are compared as they are).
TEST_F(RefdataTest, FindsTheFirstOfANameInAnyLetterCase) {
    // The three lists receive these names in the same order, so one index serves for types, props
    // and weapons alike.
    const char* names[] = {"Tank", "TANK", "tank2", "", "\xC4rmel", "\xE4rmel"};
    for (const char* name : names) {
        ASSERT_TRUE(db.AddEntityType(name, 0, 0, 1, 0, nullptr, 0, {}, 0));
        ASSERT_TRUE(db.AddPropType(name, false, 0, 1, {}));
        ASSERT_TRUE(db.AddWeapon(name, "M", {}));
    }
    // A seventh weapon that repeats the first name exactly. Lookups still return index 0, and it
    // alone counts as repeated, since "TANK" differs as written.
    ASSERT_TRUE(db.AddWeapon("Tank", "M", {}));
    struct Case {
        const char* query;
        int found; // index into names, -1 for none
    } cases[] = {{"tAnK", 0}, {"TANK", 0},     {"Tank2", 2},    {"tank ", -1},
                 {"", 3},     {"\xC4RMEL", 4}, {"\xE4rmel", 5}, {"\xC4rmel2", -1}};
    // "TANK" gives 0 although entry 1 matches it exactly, because the first match in list order
    // wins. The trailing space in "tank " is not trimmed, and an empty query finds the entry with
    // the empty name.
    for (const Case& c : cases) {
        const int i = c.found;
        EXPECT_EQ(db.FindEntityType(c.query), i < 0 ? nullptr : db.EntityTypes()[i].get())
            << c.query;
        EXPECT_EQ(db.FindPropType(c.query), i < 0 ? nullptr : db.PropTypes()[i].get()) << c.query;
        EXPECT_EQ(db.FindWeapon(c.query), i < 0 ? nullptr : db.Weapons()[i].get()) << c.query;
    }
    // Repetition is of the name as written.
    EXPECT_EQ(db.RepeatedWeapons(), std::vector<const Weapon*>{db.Weapons().back().get()});
}

TEST(DatabaseInstanceTest, CreateOnceDestroyAlways) {
    // The instance belongs to the whole process, so one left by an earlier test is cleared first.
    DestroyDatabase();
    EXPECT_EQ(CurrentDatabase(), nullptr);
    ASSERT_TRUE(CreateDatabase());
    Database* first = CurrentDatabase();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CreateDatabase());
    EXPECT_EQ(CurrentDatabase(), first);
    DestroyDatabase();
    EXPECT_EQ(CurrentDatabase(), nullptr);
    // Destroying when there is no instance must be harmless.
    DestroyDatabase();
}

TEST_F(RefdataTest, GameArchivesMountInOrderAndLaterOnesWin) {
    PackFiles(dir, "data0.sdf", {{"moxeldata/skies.txt", CrLf({"SKY", "DATA0"})}});
    PackFiles(dir, "moxeldata.sdf", {{"moxeldata/skies.txt", CrLf({"SKY", "MOXEL"})}});
    // Other archives of the game may be absent without a message: graphics.sdf, which the next
    // test writes as a broken file, is not written here.
    ASSERT_TRUE(MountGameArchives());
    ASSERT_TRUE(db.LoadSkyData());
    EXPECT_EQ(db.SkyNames(), (std::vector<std::string>{"MOXEL"}));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(RefdataTest, GameArchiveThatDoesNotMountStopsTheStartUp) {
    PackFiles(dir, "data0.sdf", {{"A.TXT", "a"}});
    dir.WriteFile("graphics.sdf", "not an archive");
    PackFiles(dir, "moxeldata.sdf", {{"B.TXT", "b"}});
    EXPECT_FALSE(MountGameArchives());
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Failed to access datafile graphics.sdf"}));
    // graphics.sdf comes between the other two in the mounting order. The archive mounted before
    // the failure stays mounted, and the one after it is not reached.
    EXPECT_TRUE(ArchiveHasFile("A.TXT"));
    EXPECT_FALSE(ArchiveHasFile("B.TXT"));
}

TEST_F(RefdataTest, SummaryListsWhatWasLoaded) {
    WriteMinimalData();
    dir.WriteFile("moxeldata/texturefamilies/GRASS.FAM", "");
    ObjectTree tree;
    std::string skyModel;
    db.SetObjectTree(&tree);
    db.SetSkyModelTarget(&skyModel);
    ASSERT_TRUE(db.Load());
    DatabaseSummaryOptions options;
    options.tree = &tree;
    options.skyModel = &skyModel;
    // The callback's text goes under the family's name, indented by the summary itself.
    options.familyDetails = [](const std::string& name) { return "types of " + name + "\n"; };
    std::string summary = DescribeDatabase(db, options);
    // Each fragment is searched for on its own, so order is checked only within a fragment.
    // Infantry followed directly by Tank shows that a category without types still gets its line.
    for (const char* line : {
             "entity types: 3\n",
             "  TANK01: class 0 (SQUAD), force 0 (BELMARIS), branch 1 (TANK), team 2, radius 64 m, "
             "footprint 0 x 0 x 0, slope modifier 0\n",
             "  AFFECTOR: class 4, force 4, branch 8, team 0,",
             "weapons: 1\n  LASER (BEAM): users TANK01\n",
             "prop types: 1\n  TREE (Collision true, Slope Modifier 0): radius 6.4 m, footprint "
             "6.25 x 6.25 x 6.25\n",
             "skies: 1\n  CLEAR\nenvironment sky model: CLEAR\n",
             "texture families: 1\n  GRASS\n    types of GRASS\n",
             "speaker movies: 0\n",
             "  Belmaris\n    Infantry\n    Tank\n      TANK01\n",
             "  Special\n    DropZone\n",
         })
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\nin\n" << summary;
}

} // namespace
} // namespace moxel::test
