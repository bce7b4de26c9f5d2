// The mission document as a whole: creation with its steps and messages, the files a save
// writes, reloading, old layouts, and the rules for each layer and picture.

#include "DocumentTestSupport.h"

#include "imaging/TgaFile.h"
#include "refdata/PropType.h"
#include "scripting/ActionValues.h"
#include "scripting/PropObject.h"
#include "scripting/actions/ActionAddEntity.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace moxel::test {
namespace {

// The window title of a map that has no name yet. Once a mission is saved or loaded, its name
// takes the place of the first two words, as in "hill - Moxel Version 3.601".
const std::string kUntitled = "Absolutely Untitled - Moxel Version 3.601";

// Names come out in the map's byte order, so expected lists must be written that way: '.' sorts
// before letters, which puts "hill.slp" ahead of "hillBriefingHeightMap.tga".
std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

// Puts a version string into the version field of a written .map file.
void SetMapVersion(const std::string& path, const char* version) {
    // Opening for both reading and writing keeps the existing contents, where writing alone would
    // truncate the file. Only the first kMapFileFieldSize bytes are replaced.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // The zero fill wipes what a longer, earlier version string would leave behind the new one.
    // The version must fit the field: a longer one would make the string grow and overwrite the
    // bytes that follow it.
    std::string field(kMapFileFieldSize, '\0');
    field.replace(0, std::strlen(version), version);
    file.write(field.data(), std::streamsize(field.size()));
}

TEST_F(DocumentTest, CreationGivesTheDefaultTerrainAndFreshScripts) {
    MapDocument& doc = Create();
    // The streamed text is evaluated only when the expectation fails, that is, when there is at
    // least one entry to index.
    EXPECT_TRUE(messages.entries.empty()) << messages.Texts()[0];
    EXPECT_EQ(window.titles, std::vector<std::string>{kUntitled});
    EXPECT_EQ(doc.layers.heightMapPath, kDefaultHeightMapPath);
    EXPECT_EQ(doc.layers.cloudMapPath, kDefaultCloudMapPath);
    EXPECT_EQ(doc.layers.lightMapRendered, 0);
    EXPECT_EQ(doc.environment.skyModel, "CLEAR");
    // An ASSERT rather than an EXPECT, because the next lines go through both pointers; a failure
    // here ends the test instead of crashing it.
    ASSERT_TRUE(doc.textureMap && doc.textureMap->FamilySet());
    EXPECT_EQ(doc.textureMap->FamilySet()->name, "GREEN");
    EXPECT_NE(doc.textureMap->CellTile(127, 127), nullptr);
    ASSERT_NE(doc.currentScript, nullptr);
    EXPECT_EQ(doc.currentScript->GetName(), "START");
    EXPECT_EQ(doc.toolPanel->ScriptNames(), std::vector<std::string>{"START"});
    EXPECT_EQ(doc.toolPanel->SelectedScript(), 0);
    EXPECT_EQ(doc.toolPanel->Families(), std::vector<std::string>{"GREEN"});
    EXPECT_EQ(doc.toolPanel->SelectedFamily(), 0);
    EXPECT_EQ(doc.toolPanel->Tree().Category(0, 1)->children.size(), 1u);
    // The document registers its own parts in global accessors, through which other code reaches
    // them. These two must point at this document's objects, not merely be set.
    EXPECT_EQ(ObjectSlopeMap(), doc.slopeMap.get());
    EXPECT_EQ(CurrentPropScriptReader(), doc.props.get());
    // The slope map is computed over the playfield: outside it every cell is impassable.
    EXPECT_EQ(doc.slopeMap->Cell(0, 0), kSlopeImpassable);
    EXPECT_EQ(doc.slopeMap->Cell(512, 512), kSlopeFlat);

    // The accessors outlive the document, so destroying it has to clear them. Otherwise the next
    // document would start beside pointers to destroyed objects.
    document.reset();
    EXPECT_EQ(CurrentDatabase(), nullptr);
    EXPECT_EQ(CurrentScriptContainer(), nullptr);
    EXPECT_EQ(ObjectSlopeMap(), nullptr);
    EXPECT_EQ(CurrentPropScriptReader(), nullptr);
}

TEST_F(DocumentTest, CreationStopsAtTheFirstFailingStep) {
    struct Case {
        const char* missingDefault; // null: the panel window fails
        const char* message;
    };
    const Case cases[] = {
        {"defaultheightmap.tga", "Failed to import default heightmap!"},
        {"defaultlightmap.tga", "Failed to import default lightmap!"},
        {"defaultbumpmap.tga", "Failed to import default bumpmap!"},
        {"defaultcloudmap.tga", "Failed to import default cloudmap!"},
        {nullptr, "Failed to create dialogbar!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Puts back the file that the previous turn removed, so that exactly one step can fail in
        // each turn.
        WriteGameData();
        if (c.missingDefault)
            std::filesystem::remove(
                dir.Path(std::string("moxeldata/defaultdata/") + c.missingDefault));
        // In the last case all default files are in place and only the panel refuses, which shows
        // that the panel step is reached after the imports have succeeded.
        window.panelCreates = c.missingDefault != nullptr;
        messages.Clear();
        EXPECT_EQ(CreateMapDocument(&window), nullptr);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(CurrentScriptContainer(), nullptr);
    }
    window.panelCreates = true;
    WriteGameData();
    messages.Clear();
    // A creation that succeeds first shows that the restored data is complete, so the failure
    // below comes from the removed height map alone.
    EXPECT_EQ(NewMapDocument(&window) != nullptr, true);
    std::filesystem::remove(dir.Path("moxeldata/defaultdata/defaultheightmap.tga"));
    messages.Clear();
    EXPECT_EQ(NewMapDocument(&window), nullptr);
    // Two messages, innermost first: entry 0 comes from the failing step, entry 1 from
    // NewMapDocument, which adds its own caption and the warning style. CreateMapDocument alone
    // gave only the first.
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[1].text, "Failed to create map!");
    EXPECT_EQ(messages.entries[1].caption, "New Map");
    EXPECT_TRUE(messages.entries[1].warning);
    EXPECT_FALSE(messages.entries[0].warning);
}

// A mission with a little of everything that is saved: a painted cell, a prop, an entity.
void Populate(MapDocument& doc) {
    doc.textureMap->SelectTextureType(1);
    doc.textureMap->PaintAt(0.5f, 0.5f);
    // The database is reached through the global accessor, so a document must be alive when this
    // runs; after a reset the accessor returns null.
    const Database& db = *CurrentDatabase();
    doc.props->InsertProp(db.FindPropType("TREE"), doc.layers.MapToGround(0.3f, 0.4f));
    doc.props->InsertProp(db.FindPropType("WALL"), doc.layers.MapToGround(0.6f, 0.6f));
    // ASSERT_TRUE returns only from this function. The failure is recorded, but the calling test
    // goes on with whatever has been added so far.
    ASSERT_TRUE(doc.currentScript->AddEntityAt(db.FindEntityType("TANK01"), MapPoint{0.5f, 0.5f}));
}

TEST_F(DocumentTest, SaveReloadSaveGivesTheSameFiles) {
    MapDocument& doc = Create();
    Populate(doc);
    const std::string d = MissionDir("hill");
    ASSERT_TRUE(doc.SaveMission(d, "hill")) << messages.Texts()[0];
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(window.titles.back(), "hill - Moxel Version 3.601");
    // The bytes are taken into memory now because the second save writes to the same directory.
    const auto first = Files(d);
    EXPECT_EQ(Names(first),
              (std::vector<std::string>{"hill.env", "hill.map", "hill.mbx", "hill.mis", "hill.obd",
                                        "hill.obn", "hill.prp", "hill.sct", "hill.slp",
                                        "hillBriefingHeightMap.tga", "hillBriefingMap.tga",
                                        "hillBumpMap.tga", "hillCloudMap.tga", "hillHeightMap.tga",
                                        "hillLightMap.tga", "hillMegaMap.tga", "hillMiniMap.tga"}));
    // A new map copies the default layers into the mission.
    EXPECT_EQ(first.at("hillHeightMap.tga"),
              dir.ReadFile("moxeldata/defaultdata/defaultheightmap.tga"));
    EXPECT_EQ(first.at("hillCloudMap.tga"),
              dir.ReadFile("moxeldata/defaultdata/defaultcloudmap.tga"));
    // Everything before the first record is the header. It holds the file's own path, so the same
    // props saved under another path give different bytes.
    EXPECT_EQ(first.at("hill.prp").substr(0, first.at("hill.prp").find("\tPROP")),
              "//" + d + "/hill.prp\r\n//Corvane Prop File\r\n//Moxel Version 3.601\r\n\r\n");

    // Reload puts a new document into `document`. The reference obtained from Create must not be
    // used after this, which is why the checks below go through `document`.
    ASSERT_TRUE(Reload(d, "hill")) << messages.Texts()[0];
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(window.titles.back(), "hill - Moxel Version 3.601");
    EXPECT_EQ(document->props->Count(), 2u);
    EXPECT_EQ(document->layers.heightMapPath, d + "/hillHeightMap.tga");
    // The one action is the entity added by Populate: placing an entity is stored as an action of
    // the current script.
    EXPECT_EQ(document->currentScript->ActionCount(), 1u);
    EXPECT_EQ(document->toolPanel->SelectedFamily(), 0);
    ASSERT_TRUE(document->SaveMission(d, "hill"));
    const auto second = Files(d);
    // The loop looks up each name with at(), which throws for a missing key, so the name lists
    // have to agree before it starts.
    ASSERT_EQ(Names(second), Names(first));
    for (const auto& [name, bytes] : first) {
        SCOPED_TRACE(name);
        // Two saves of the same mission differ in the first four bytes of this file, so only the
        // size and the rest are compared. Equal sizes are asserted first, to keep a length
        // difference from showing up as a difference in content.
        if (name == "hill.mis") {
            // Begins with a number from the random generator.
            ASSERT_EQ(bytes.size(), second.at(name).size());
            EXPECT_EQ(bytes.substr(4), second.at(name).substr(4));
        } else {
            // Compared inside EXPECT_TRUE so that a mismatch reports just the file name from the
            // trace; EXPECT_EQ would print both files, pictures included.
            EXPECT_TRUE(bytes == second.at(name));
        }
    }
}

// The game type decides whether a .ses file belongs to a mission. Without Multiplayer none is
// written, and the reload does not complain about its absence; with it, the same absence gives a
// message.
TEST_F(DocumentTest, SessionFileOnlyForMultiplayer) {
    MapDocument& doc = Create();
    const std::string d = MissionDir("duel");
    ASSERT_TRUE(doc.SaveMission(d, "duel"));
    EXPECT_FALSE(dir.Exists("duel/duel.ses"));
    ASSERT_TRUE(Reload(d, "duel"));
    EXPECT_TRUE(messages.entries.empty());

    document->mission.gameType = GameType::Multiplayer;
    // Any value other than 0 will do: 0 is what the field falls back to when the session file is
    // lost, so 250 can only have come from the file.
    document->session.scoreLimit = 250;
    ASSERT_TRUE(document->SaveMission(d, "duel"));
    // The save itself fills in this path from the mission name, "duel" giving
    // "multiplayer/missions/duel/duel". The test never sets it.
    EXPECT_EQ(document->session.mission, "multiplayer/missions/duel/duel");
    EXPECT_NE(dir.ReadFile("duel/duel.ses").find("multiplayer/missions/duel/duel"),
              std::string::npos);
    ASSERT_TRUE(Reload(d, "duel"));
    EXPECT_EQ(document->session.scoreLimit, 250);
    EXPECT_EQ(document->session.mission, "multiplayer/missions/duel/duel");

    // A lost session file costs its values, not the load.
    std::filesystem::remove(dir.Path("duel/duel.ses"));
    ASSERT_TRUE(Reload(d, "duel"));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Failed to load session config file, using default values"});
    EXPECT_EQ(document->session.scoreLimit, 0);
}

// Each file of the load missing, or a named pipe in its place (whose opening would wait for a
// writer for ever): the load takes either for a file that cannot be opened, with its message.
TEST_F(DocumentTest, LoadFailuresAndTheirMessages) {
    MapDocument& doc = Create();
    // Makes the save write m.ses too, so that the session file can take its turn among the cases.
    doc.mission.gameType = GameType::Multiplayer;
    const std::string d = MissionDir("m");
    ASSERT_TRUE(doc.SaveMission(d, "m"));
    // The loop opens documents of its own, and a document registers itself in global accessors, so
    // this one has to go first.
    document.reset();

    // The four script files are loaded as one set: whichever of them is missing, the message names
    // the .sct file.
    const std::string scriptMessage = "Failed to load script file " + d + "/m.sct";
    struct Case {
        const char* file;
        bool loads;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"m.map", false, {}},
        {"m.env", false, {}},
        {"m.sct", true, {scriptMessage}},
        {"m.mbx", true, {scriptMessage}},
        {"m.obn", true, {scriptMessage}},
        {"m.obd", true, {scriptMessage}},
        {"m.mis", true, {"Failed to load mission file, using default values"}},
        {"m.ses", true, {"Failed to load session config file, using default values"}},
        {"m.prp", false, {"Failed to load prop file"}},
        // Layers fall back to their defaults.
        {"mHeightMap.tga", true, {}},
        {"mCloudMap.tga", true, {}},
    };
    const auto saved = Files(d);
    for (const bool pipe : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (pipe ? " as a named pipe" : " missing"));
            for (const auto& [name, bytes] : saved) {
                // Removing comes before writing because the previous turn may have left a named
                // pipe under this name. Opening that for writing would wait for a reader instead
                // of restoring the file.
                std::filesystem::remove(d + "/" + name);
                dir.WriteFile("m/" + name, bytes);
            }
            // Also needed for the pipe cases, since mkfifo fails when the path already exists.
            std::filesystem::remove(d + "/" + c.file);
            if (pipe) {
                ASSERT_EQ(::mkfifo((d + "/" + c.file).c_str(), 0644), 0);
            }
            messages.Clear();
            // Cleared so that the title checked below was set by this turn's load and not by an
            // earlier one.
            window.titles.clear();
            auto opened = OpenMapDocument(&window, MapLocation{d, "m"});
            EXPECT_EQ(opened != nullptr, c.loads);
            std::vector<std::string> expected = c.texts;
            // OpenMapDocument adds this after the load's own messages. A missing m.prp therefore
            // gives two texts, while a missing m.map, which has none of its own, gives just this
            // one.
            if (!c.loads)
                expected.push_back("Failed to load map!!");
            EXPECT_EQ(messages.Texts(), expected);
            if (c.loads) {
                EXPECT_EQ(window.titles.back(), "m - Moxel Version 3.601");
            }
        }
    }
}

// The longest file of a mission is NAME followed by "BriefingHeightMap.tga": a name of 234
// characters fills a 255-character name limit and saves. A save also removes what killed
// saves left of its own files' temporaries, and only those.
TEST_F(DocumentTest, LongNamesSaveAndLeftoverTemporariesGo) {
    MapDocument& doc = Create();
    const std::string name(234, 'r');
    const std::string d = MissionDir(name);
    dir.WriteFile(name + "/." + name + ".map.moxel-tmp-k1LL3d", "left by a killed save");
    dir.WriteFile(name + "/." + name + "MiniMap.tga.moxel-tmp-0dd0dd", "and another");
    dir.WriteFile(name + "/notes.txt", "the designer's");
    ASSERT_TRUE(doc.SaveMission(d, name)) << messages.Texts()[0];
    EXPECT_TRUE(messages.entries.empty());
    const auto files = Files(d);
    // The 17 files of a mission without a session file, as listed in the round-trip test, plus
    // notes.txt, which the save must leave alone.
    EXPECT_EQ(files.size(), 18u);
    for (const auto& [file, bytes] : files)
        EXPECT_NE(file[0], '.') << file;
    ASSERT_TRUE(Reload(d, name));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(DocumentTest, OlderMissionsUseTheirOwnLayouts) {
    // The environment and scripts of a mission saved now, turned into the layouts of older
    // versions: "Easy" script files before 3.300, one more environment line before 3.224, and
    // no prop file needed before 3.500.
    MapDocument& doc = Create();
    // Three distinct values, so that a reader one line off is noticed. The origin also serves as
    // the mark by which "600.000000" is found in the environment text further down.
    doc.environment.playfieldOriginX = 600;
    doc.environment.playfieldOriginZ = 700;
    doc.environment.playfieldAspect = 4000;
    ASSERT_TRUE(doc.currentScript->AddEntityAt(CurrentDatabase()->FindEntityType("TANK01"),
                                               MapPoint{0.5f, 0.5f}));
    const std::string d = MissionDir("old");
    ASSERT_TRUE(doc.SaveMission(d, "old"));
    document.reset();
    const auto saved = Files(d);

    struct Case {
        const char* version;
        bool easyFiles;
        bool extraEnvironmentLine;
        bool propFile;
    };
    // The versions sit at the edges of the layout changes: 3.223 is the last with the extra line,
    // 3.224 the first without it, and 3.300 the first with plain script names. The prop file is
    // left in place once and removed twice, and none of the loads may give a message.
    const Case cases[] = {
        {Version::kV3223, true, true, true},
        {Version::kV3224, true, false, false},
        {Version::kV3300, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The previous turn also left the files of its own save and the renamed "Easy" ones. An
        // oldEasy.sct still lying there would break the check for 3.300, which expects none.
        std::filesystem::remove_all(d);
        for (const auto& [name, bytes] : saved)
            dir.WriteFile("old/" + name, bytes);
        SetMapVersion(d + "/old.map", c.version);
        if (c.easyFiles)
            for (const char* ext : {".sct", ".mbx", ".obn", ".obd"})
                std::filesystem::rename(d + "/old" + ext, d + "/oldEasy" + ext);
        if (c.extraEnvironmentLine) {
            std::string env = saved.at("old.env");
            const std::size_t origin = env.find("600.000000");
            ASSERT_NE(origin, std::string::npos);
            // A reader that did not skip the extra line for this version would take 12345 as the
            // origin and read each later value one line too early.
            env.insert(origin, "12345\r\n");
            dir.WriteFile("old/old.env", env);
        }
        if (!c.propFile)
            std::filesystem::remove(d + "/old.prp");
        messages.Clear();
        ASSERT_TRUE(Reload(d, "old")) << (messages.entries.empty() ? "" : messages.Texts()[0]);
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_EQ(LoadedFileVersion, c.version);
        EXPECT_EQ(document->environment.playfieldOriginX, 600);
        EXPECT_EQ(document->environment.playfieldAspect, 4000);
        EXPECT_EQ(document->currentScript->ActionCount(), 1u);

        // Saving writes the current layout under the plain names and leaves the old files.
        ASSERT_TRUE(document->SaveMission(d, "old"));
        EXPECT_TRUE(dir.Exists("old/old.sct"));
        EXPECT_EQ(dir.Exists("old/oldEasy.sct"), c.easyFiles);
        EXPECT_TRUE(dir.Exists("old/old.prp"));
        ASSERT_TRUE(Reload(d, "old"));
        // The save wrote the current version into the .map file, so this load picks the plain
        // names even where the "Easy" files still lie beside them.
        EXPECT_EQ(LoadedFileVersion, EditorVersion);
        EXPECT_EQ(document->currentScript->ActionCount(), 1u);
        EXPECT_EQ(document->environment.playfieldOriginZ, 700);
    }
}

TEST_F(DocumentTest, LayersAreCopiedOnlyFromElsewhere) {
    MapDocument& doc = Create();
    const std::string d = MissionDir("h");
    ASSERT_TRUE(doc.SaveMission(d, "h"));
    ASSERT_TRUE(Reload(d, "h"));
    // Read from its own place in the mission: saving copies nothing over it.
    const std::string marker = UniformTga(1, 512, 512, {7});
    // Written behind the document's back: the picture in memory is still the old one. If the
    // marker survives, the save neither copied a file here nor wrote the layer from memory.
    dir.WriteFile("h/hHeightMap.tga", marker);
    ASSERT_TRUE(document->SaveMission(d, "h"));
    EXPECT_EQ(dir.ReadFile("h/hHeightMap.tga"), marker);

    // Imported from another directory: copied.
    const std::string other = UniformTga(1, 512, 512, {30});
    dir.WriteFile("elsewhere/hills.tga", other);
    ASSERT_TRUE(document->ImportHeightMap(dir.Path("elsewhere/hills.tga")));
    ASSERT_TRUE(document->SaveMission(d, "h"));
    // The copy is byte for byte and takes the mission's own file name, whatever the imported file
    // was called.
    EXPECT_EQ(dir.ReadFile("h/hHeightMap.tga"), other);

    // A generated light map is written from memory; a later import is copied again.
    ASSERT_TRUE(document->GenerateLightMap(nullptr, 1));
    ASSERT_TRUE(document->SaveMission(d, "h"));
    const std::string generated = dir.ReadFile("h/hLightMap.tga");
    // The expected bytes come from writing the light surface in memory with WriteTga24, so the
    // comparison covers the picture and its file format together.
    ASSERT_TRUE(WriteTga24(*document->layers.LightSurface(), dir.Path("expected.tga")));
    EXPECT_EQ(generated, dir.ReadFile("expected.tga"));
    const std::string dim = UniformTga(3, 512, 512, {90, 90, 90});
    dir.WriteFile("elsewhere/dim.tga", dim);
    ASSERT_TRUE(document->ImportLightMap(dir.Path("elsewhere/dim.tga")));
    ASSERT_TRUE(document->SaveMission(d, "h"));
    EXPECT_EQ(dir.ReadFile("h/hLightMap.tga"), dim);

    // Without a cloud map nothing is written for it and the save succeeds.
    std::filesystem::remove(dir.Path("h/hCloudMap.tga"));
    document->layers.cloudMapPath.clear();
    ASSERT_TRUE(document->SaveMission(d, "h"));
    EXPECT_FALSE(dir.Exists("h/hCloudMap.tga"));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(DocumentTest, ArchivedDefaultLayerIsCopiedThroughTheDataFiles) {
    // The default height map only in the set-aside directory: the data file system finds it.
    const std::string bytes = dir.ReadFile("moxeldata/defaultdata/defaultheightmap.tga");
    dir.WriteFile("OLDCRAP/moxeldata/defaultdata/defaultheightmap.tga", bytes);
    std::filesystem::remove(dir.Path("moxeldata/defaultdata/defaultheightmap.tga"));
    MapDocument& doc = Create();
    // A plain copy from the default path would fail here, as no file exists there any more. The
    // save has to read the source through the same lookup that creation used.
    ASSERT_TRUE(doc.SaveMission(MissionDir("a"), "a"));
    EXPECT_EQ(dir.ReadFile("a/aHeightMap.tga"), bytes);
}

TEST_F(DocumentTest, BriefingPicturesAreWrittenOnce) {
    MapDocument& doc = Create();
    const std::string d = MissionDir("b");
    ASSERT_TRUE(doc.SaveMission(d, "b"));
    // These texts are not even pictures and must still survive the next save, so whatever a
    // designer puts in place of a briefing picture is kept.
    dir.WriteFile("b/bBriefingMap.tga", "kept");
    dir.WriteFile("b/bBriefingHeightMap.tga", "kept too");
    ASSERT_TRUE(doc.SaveMission(d, "b"));
    EXPECT_EQ(dir.ReadFile("b/bBriefingMap.tga"), "kept");
    EXPECT_EQ(dir.ReadFile("b/bBriefingHeightMap.tga"), "kept too");
}

TEST_F(DocumentTest, SaveStopsAtTheFirstFailure) {
    struct Case {
        const char* setUp;
        const char* message;
        const char* lastWritten; // written before the failure
        const char* notWritten;
    };
    // Together the cases fix the order of the save: .map, minimap, megamap, briefing map, briefing
    // height map, height map, and later .mis. Each border is added after its picture is written,
    // so a border failure leaves that picture behind.
    const Case cases[] = {
        {"alpha", "Couldn't save minimap image", "s.map", "sMiniMap.tga"},
        {"miniborder", "Couldn't add border to minimap image", "sMiniMap.tga", "sMegaMap.tga"},
        {"megaborder", "Couldn't add border to megamap image", "sMegaMap.tga", "sBriefingMap.tga"},
        {"heightsource", "Failed to copy height map image", "sBriefingHeightMap.tga",
         "sHeightMap.tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteGameData();
        MapDocument& doc = Create();
        // The fault is set up only after Create, on a document that came into being with complete
        // data; the height map path in particular can be changed only once the document exists.
        const std::string setUp = c.setUp;
        if (setUp == "alpha") // smaller than the minimap
            WriteDefault("minimapalpha.tga", UniformTga(1, 64, 64, {255}));
        if (setUp == "miniborder")
            std::filesystem::remove(dir.Path("moxeldata/defaultdata/minimapborder.tga"));
        if (setUp == "megaborder") // of another size
            WriteDefault("megamapborder.tga", UniformTga(4, 128, 128, {0, 0, 0, 0}));
        if (setUp == "heightsource")
            doc.layers.heightMapPath = dir.Path("gone.tga");
        // Each case saves into a directory of its own, such as "s-alpha", since files from an
        // earlier case would spoil the check for what was not written.
        const std::string d = dir.Path(std::string("s-") + c.setUp);
        std::filesystem::create_directories(d);
        messages.Clear();
        EXPECT_FALSE(SaveMapDocument(doc, MapLocation{d, "s"}));
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{c.message, "Failed to save map"}));
        EXPECT_TRUE(std::filesystem::exists(d + "/" + c.lastWritten));
        EXPECT_FALSE(std::filesystem::exists(d + "/" + c.notWritten));
        EXPECT_FALSE(std::filesystem::exists(d + "/s.mis"));
    }
}

// One message box more than a text table holds: the save would lose a text, so it fails
// before it writes any file of the mission.
TEST_F(DocumentTest, TextsBeyondTheTableLimitSaveNothing) {
    MapDocument& doc = Create();
    ActionValues values;
    values.SetText("Hold the ford.");
    // The bound is inclusive on purpose: indices 0 to 65536 make 65537 actions. They all carry the
    // same text, and the message still counts 65537, so equal texts are not merged.
    for (std::size_t i = 0; i <= TextTable::kMaxTexts; ++i)
        ASSERT_TRUE(doc.currentScript->NewAction(ActionType::MessageBox, values));
    const std::string d = MissionDir("t");
    EXPECT_FALSE(SaveMapDocument(doc, MapLocation{d, "t"}));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "Cannot save 65537 message box texts: a text table holds at most 65536 texts",
                  "Failed to save map"}));
    EXPECT_TRUE(Files(d).empty());
}

// Unlike the picture steps, which end the save at once, a script file failure is reported and
// remembered. The later files, w.prp among them, are still written, and only then does the save
// return false.
TEST_F(DocumentTest, ScriptFileFailureIsReportedSavingGoesOnAndTheSaveFails) {
    MapDocument& doc = Create();
    const std::string d = MissionDir("w");
    // A directory where the script file should go cannot be replaced by a file.
    std::filesystem::create_directories(d + "/w.sct");
    EXPECT_FALSE(SaveMapDocument(doc, MapLocation{d, "w"}));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Failed to save script file " + d + "/w.sct",
                                        "Failed to save map"}));
    // The scripts were not saved: the save fails, so that the editor still counts the map
    // as modified.
    EXPECT_TRUE(dir.Exists("w/w.prp"));
}

} // namespace
} // namespace moxel::test
