// Prop types, sky names and the media name lists.

#include "RefdataTestSupport.h"

#include "datafiles/ArchiveTestSupport.h"
#include "refdata/ObjectTree.h"

namespace moxel::test {
namespace {

std::string Prop(const char* name, const char* collision, const char* slope = "0",
                 const char* radius = "64", const char* x = "1", const char* y = "2",
                 const char* z = "3") {
    return CrLf({"PROP", name, collision, slope, radius, x, y, z});
}

TEST_F(RefdataTest, PropRecordsAmongOtherLines) {
    dir.WriteFile("moxeldata/props.txt",
                  CrLf({"// props", "VERSION", "2", "prop", "LOWER", "true"}) +
                      Prop("ROCK", "true", "300", "6400", "3.0", "6.25", "6.26") +
                      CrLf({"junk", "PROPS"}) + Prop("BUSH", "TRUE", "2") + Prop("STUMP", "false") +
                      Prop("REED", "yes"));
    ASSERT_TRUE(db.LoadPropData());
    ASSERT_EQ(db.PropTypes().size(), 4u);
    const PropType& rock = *db.PropTypes()[0];
    EXPECT_EQ(rock.name, "ROCK");
    EXPECT_TRUE(rock.collision);
    EXPECT_EQ(rock.slopeModifier, 44);
    EXPECT_FLOAT_EQ(rock.radius, 1.0f);
    EXPECT_EQ(rock.size, (Size3{6.25f, 6.25f, 12.5f}));
    EXPECT_EQ(rock.Description(), "ROCK (Collision true, Slope Modifier 44)");
    // An unreadable flag keeps the flag of the prop before.
    EXPECT_TRUE(db.PropTypes()[1]->collision);
    EXPECT_FALSE(db.PropTypes()[2]->collision);
    EXPECT_FALSE(db.PropTypes()[3]->collision);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    "Database::LoadPropData(): Invalid boolean value read: TRUE",
                                    "Database::LoadPropData(): Invalid boolean value read: yes"}));
}

TEST_F(RefdataTest, PropFlagBeforeAnyValidFlagIsFalse) {
    dir.WriteFile("moxeldata/props.txt", Prop("ROCK", "1"));
    ASSERT_TRUE(db.LoadPropData());
    ASSERT_EQ(db.PropTypes().size(), 1u);
    EXPECT_FALSE(db.PropTypes()[0]->collision);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    "Database::LoadPropData(): Invalid boolean value read: 1"}));
}

TEST_F(RefdataTest, PropLookupsAndList) {
    dir.WriteFile("moxeldata/props.txt", Prop("ROCK", "true") + Prop("Tree", "false", "3"));
    ASSERT_TRUE(db.LoadPropData());
    const PropType* rock = db.PropTypes()[0].get();
    const PropType* tree = db.PropTypes()[1].get();
    EXPECT_EQ(db.FindPropType("rock"), rock);
    EXPECT_EQ(db.FindPropType("ROCK (Collision true, Slope Modifier 0)"), nullptr);
    EXPECT_EQ(db.FindPropTypeByDescription("TREE (COLLISION FALSE, SLOPE MODIFIER 3)"), tree);
    EXPECT_EQ(db.FindPropTypeByDescription("Tree"), nullptr);
    EXPECT_EQ(db.IndexOfPropType(tree), 1);
    EXPECT_EQ(db.IndexOfPropType(nullptr), -1);
    VectorTextList list;
    db.FillPropTypeList(list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"ROCK (Collision true, Slope Modifier 0)",
                                                    "Tree (Collision false, Slope Modifier 3)"}));
}

TEST_F(RefdataTest, PropsGoUnderThePropRootSorted) {
    ObjectTree tree;
    db.SetObjectTree(&tree);
    dir.WriteFile("moxeldata/props.txt",
                  Prop("tree", "true") + Prop("BUSH", "true") + Prop("Rock", "false"));
    ASSERT_TRUE(db.LoadPropData());
    std::vector<std::string> texts;
    for (const auto& n : tree.PropRoot()->children) {
        texts.push_back(n->text);
        EXPECT_EQ(n->propType, db.FindPropTypeByDescription(n->text));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"BUSH (Collision true, Slope Modifier 0)",
                                               "Rock (Collision false, Slope Modifier 0)",
                                               "tree (Collision true, Slope Modifier 0)"}));
}

TEST_F(RefdataTest, PropFileMissingFails) {
    EXPECT_FALSE(db.LoadPropData());
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(RefdataTest, SkiesAndTheEnvironmentSkyModel) {
    std::string skyModel = "OLD";
    db.SetSkyModelTarget(&skyModel);
    EXPECT_FALSE(db.LoadSkyData());
    EXPECT_EQ(skyModel, "OLD");

    dir.WriteFile("moxeldata/skies.txt", CrLf({"SKY", "A", "sky", "C", "SKY", "B"}));
    ASSERT_TRUE(db.LoadSkyData());
    EXPECT_EQ(db.SkyNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(skyModel, "A");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(db.IndexOfSky("B"), 1);
    EXPECT_EQ(db.IndexOfSky("b"), -1);
    VectorTextList list;
    db.FillSkyList(list);
    EXPECT_EQ(list.items, db.SkyNames());
}

TEST_F(RefdataTest, NoSkiesOnlyWarns) {
    std::string skyModel = "OLD";
    db.SetSkyModelTarget(&skyModel);
    dir.WriteFile("moxeldata/skies.txt", CrLf({"// none yet", "CLOUDY"}));
    EXPECT_TRUE(db.LoadSkyData());
    EXPECT_TRUE(db.SkyNames().empty());
    EXPECT_EQ(skyModel, "OLD");
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Warning! No sky models loaded!"}));
}

TEST_F(RefdataTest, NameListsFromDiskAndArchives) {
    PackFiles(dir, "data0.sdf",
              {{"sound/voice/BOOM.MPD", "a"},
               {"sound/voice/ZAP.MPD", "b"},
               {"moxeldata/texturefamilies/SAND.FAM", "c"}});
    ASSERT_TRUE(MountArchive("data0.sdf"));
    dir.WriteFile("sound/voice/boom.mpd", "disk");
    dir.WriteFile("sound/voice/X.MPD.BAK", "");
    dir.WriteFile("sound/voice/readme.txt", "");
    dir.WriteFile("sound/voice/OLD.MPD/KEEP", "");
    dir.WriteFile("moxeldata/texturefamilies/TREES.FAM", "");

    std::vector<std::string> voices;
    ASSERT_TRUE(db.ListDataFiles("sound/voice", "mpd", voices, true));
    std::sort(voices.begin(), voices.end() - 1); // disk order is the enumeration's
    EXPECT_EQ(voices, (std::vector<std::string>{"BOOM.MPD", "X.MPD.BAK", "ZAP.MPD"}));

    std::vector<std::string> families;
    ASSERT_TRUE(db.ListDataFiles("moxeldata/texturefamilies", "fam", families, false));
    EXPECT_EQ(families, (std::vector<std::string>{"TREES", "SAND"}));

    std::vector<std::string> none = {"KEPT"};
    EXPECT_TRUE(db.ListDataFiles("movie/briefing", "cut", none, true));
    EXPECT_EQ(none, (std::vector<std::string>{"KEPT"}));
}

TEST_F(RefdataTest, NameListIndexIsExact) {
    dir.WriteFile("sound/soundtrack/THEME.MPD", "");
    dir.WriteFile("movie/briefing/CHIEF.CUT", "");
    dir.WriteFile("sound/voice/HELLO.MPD", "");
    dir.WriteFile("moxeldata/texturefamilies/GRASS.FAM", "");
    WriteMinimalData();
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(db.IndexOfSoundtrack("THEME.MPD"), 0);
    EXPECT_EQ(db.IndexOfSoundtrack("theme.mpd"), -1);
    EXPECT_EQ(db.IndexOfSpeakerMovie("CHIEF.CUT"), 0);
    EXPECT_EQ(db.IndexOfVoiceFile("HELLO.MPD"), 0);
    EXPECT_EQ(db.IndexOfTextureFamily("GRASS"), 0);
    EXPECT_EQ(db.IndexOfTextureFamily("GRASS.FAM"), -1);
    VectorTextList list;
    db.FillSoundtrackList(list);
    db.FillSpeakerMovieList(list);
    db.FillVoiceFileList(list);
    db.FillTextureFamilyList(list);
    EXPECT_EQ(list.items,
              (std::vector<std::string>{"THEME.MPD", "CHIEF.CUT", "HELLO.MPD", "GRASS"}));
}

} // namespace
} // namespace moxel::test
