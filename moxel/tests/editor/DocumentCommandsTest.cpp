// New, Open, Save, Save As, the imports, Generate Briefingmap and Export Texturemap over the
// demo data, with the questions they ask and the state they leave.

#include "editor/DocumentCommands.h"

#include "datafiles/TextRecords.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
namespace fs = std::filesystem;

// Runs the editor's document commands against the shared application state and checks what they
// asked, what they left in that state and what reached the disk. A test queues answers and file
// choices in `ui`, calls RunCommand or a function such as SaveMap directly, then reads the
// recorded questions from `ui.asked`. Answers must be queued before the command runs, and
// `ui.Clear()` between phases makes index 0 the first question of the new phase. The two helpers
// supply the usual starting points: an unsaved new map, or one already saved in its own directory.
class DocumentCommands : public test::EditorTest {
protected:
    // Yes to the question New asks over an open map.
    void New() {
        // The Yes goes in front of answers a test has already queued, so those stay for later
        // questions. Without an open map nothing is asked, and a Yes queued anyway would be left
        // to answer some later question.
        if (state.MapOpen())
            ui.answers.push_front(Answer::Yes);
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // after it.
        ASSERT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
        ASSERT_TRUE(state.document);
    }
    // A new map saved as `name` inside its own directory under the scratch directory.
    void NewSavedMap(const std::string& name) {
        New();
        fs::create_directories(Scratch("maps"));
        // The chosen path is maps/hill.map for "hill", while the save ends up in
        // maps/hill/hill.map, which is what MapFile returns.
        ui.files.push_back(Scratch("maps/" + name + ".map"));
        ASSERT_TRUE(SaveMapAs(state, ui));
        // Drops the questions asked on the way here, so that a test can count its own from zero.
        ui.Clear();
    }
    std::string MapFile(const std::string& name) const {
        return Scratch("maps/" + name + "/" + name + ".map");
    }
};

TEST_F(DocumentCommands, NewWithoutAMapAsksNothingAndOpensObjectEdit) {
    New();
    // The streamed text is evaluated when the check fails, and then at least one question exists
    // for front() to return.
    EXPECT_TRUE(ui.asked.empty()) << ui.Texts().front();
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_TRUE(state.location.IsEmpty());
    EXPECT_TRUE(state.ignoreNextClick);
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(window.Title(), std::string("Absolutely Untitled - ") + EditorVersion);
    EXPECT_GT(view.redraws, 0);
}

TEST_F(DocumentCommands, NewOverAnOpenMapAsksAndOnlyYesReplacesIt) {
    New();
    // The address identifies the document: after No it must be the same object. It would prove
    // nothing after Yes, since a new document could be given the address of the freed one.
    const MapDocument* first = state.document.get();
    MarkModified();
    ui.answers = {Answer::No};
    // New has already redrawn the view, so the check compares with this count instead of zero.
    // Answering No redraws too.
    const int redraws = view.redraws;
    RunCommand(CommandId::FileNew, state, ui);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].kind, Kind::YesNo);
    EXPECT_EQ(ui.asked[0].text, "All unsaved changes will be lost, are you sure?");
    EXPECT_EQ(ui.asked[0].caption, "New Map");
    EXPECT_EQ(ui.asked[0].icon, MessageIcon::Warning);
    EXPECT_EQ(state.document.get(), first);
    EXPECT_GT(view.redraws, redraws);

    ui.answers = {Answer::Yes};
    RunCommand(CommandId::FileNew, state, ui);
    // New asks its own Yes/No question even over a modified map, not the three-way one about
    // saving changes.
    EXPECT_EQ(ui.TextsOf(Kind::YesNoCancel).size(), 0u);
    ASSERT_TRUE(state.document);
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
}

TEST_F(DocumentCommands, SaveOfANewMapIsSaveAsAndCancelChangesNothing) {
    New();
    // New leaves this flag set. Clearing it makes the last check show that the cancelled save
    // dialog set it again.
    state.ignoreNextClick = false;
    // No file is queued, which the scripted dialog treats as Cancel.
    EXPECT_FALSE(SaveMap(state, ui));
    ASSERT_EQ(ui.asked.size(), 1u);
    const FileDialogRequest& request = ui.asked[0].file;
    EXPECT_EQ(ui.asked[0].kind, Kind::SaveFile);
    EXPECT_EQ(request.title, "Save Map");
    EXPECT_EQ(request.filter, "Moxel Map Files (*.map)|*.map||");
    EXPECT_EQ(request.proposedName, "");
    EXPECT_TRUE(request.confirmReplace);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(state.location.IsEmpty());
    EXPECT_TRUE(state.ignoreNextClick);
}

TEST_F(DocumentCommands, SaveAsMakesTheMapsDirectoryOrSavesIntoTheOneItIsIn) {
    NewSavedMap("hill");
    EXPECT_EQ(state.location.directory, Scratch("maps/hill"));
    EXPECT_EQ(state.location.name, "hill");
    EXPECT_TRUE(fs::exists(MapFile("hill")));
    EXPECT_TRUE(fs::exists(Scratch("maps/hill/hill.env")));
    EXPECT_EQ(window.Title(), std::string("hill - ") + EditorVersion);

    // Chosen again from the parent directory: the directory exists now.
    ui.files = {Scratch("maps/hill.map")};
    // The file goes but its directory stays, so the save must fail on the directory, and a map
    // file found afterwards could come from this save alone.
    fs::remove(MapFile("hill"));
    EXPECT_FALSE(SaveMapAs(state, ui));
    EXPECT_EQ(ui.Texts().back(), "Couldn't create directory");
    EXPECT_FALSE(fs::exists(MapFile("hill")));

    // Chosen from inside its own directory it saves there, with the proposed name.
    ui.Clear();
    // The directory already bears the map's name, so the location stays maps/hill and does not
    // become maps/hill/hill.
    ui.files = {MapFile("hill")};
    EXPECT_TRUE(SaveMapAs(state, ui));
    EXPECT_EQ(ui.asked[0].file.proposedName, "hill");
    EXPECT_EQ(state.location.directory, Scratch("maps/hill"));
    EXPECT_TRUE(fs::exists(MapFile("hill")));
}

TEST_F(DocumentCommands, SaveAsksBeforeItOverwrites) {
    NewSavedMap("hill");
    // With the file gone, its presence later tells whether a save wrote it. The overwrite question
    // still comes, so it does not depend on the file being there.
    fs::remove(MapFile("hill"));
    MarkModified();
    ui.answers = {Answer::No};
    EXPECT_FALSE(SaveMap(state, ui));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].text, "Are you sure you want to overwrite this map?");
    EXPECT_EQ(ui.asked[0].caption, "Save Map");
    EXPECT_EQ(ui.asked[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(fs::exists(MapFile("hill")));
    EXPECT_TRUE(state.Modified());

    ui.answers = {Answer::Yes};
    EXPECT_TRUE(SaveMap(state, ui));
    EXPECT_TRUE(fs::exists(MapFile("hill")));
    EXPECT_FALSE(state.Modified());
}

// A save that fails (here its script file cannot be written) leaves the map modified, so
// that closing it still offers to save it.
TEST_F(DocumentCommands, AFailedSaveLeavesTheMapModified) {
    NewSavedMap("hill");
    MarkModified();
    fs::remove(Scratch("maps/hill/hill.sct"));
    // A directory under the script file's name makes writing that file fail, even for a user whom
    // file permissions would not stop. The real file has to be removed first, or the directory
    // could not be created.
    fs::create_directories(Scratch("maps/hill/hill.sct"));
    // Agrees to the overwrite question, so that the false result comes from the write and not from
    // a refusal.
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(SaveMap(state, ui));
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(SaveChangesQuestion(state), "Save changes to hill?");
}

TEST_F(DocumentCommands, OpenLoadsTheChosenMapAndCancelKeepsEverything) {
    NewSavedMap("hill");
    // Replaces the saved map with an unsaved one, whose empty location shows below that the
    // cancelled Open did not touch it.
    New();
    ui.Clear();
    const MapDocument* before = state.document.get();
    RunCommand(CommandId::FileOpen, state, ui);
    ASSERT_EQ(ui.Kinds(), std::vector<Kind>{Kind::OpenFile});
    EXPECT_EQ(ui.asked[0].text, "Open Map");
    EXPECT_EQ(ui.asked[0].file.filter, "Moxel Map Files (*.map)|*.map||");
    EXPECT_EQ(state.document.get(), before);
    EXPECT_TRUE(state.location.IsEmpty());
    EXPECT_TRUE(state.ignoreNextClick);

    ui.files = {MapFile("hill")};
    // The cancelled Open has set the flag already; it is cleared to test the successful one
    // separately.
    state.ignoreNextClick = false;
    RunCommand(CommandId::FileOpen, state, ui);
    ASSERT_TRUE(state.document);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(state.location.directory, Scratch("maps/hill"));
    EXPECT_EQ(state.location.name, "hill");
    EXPECT_FALSE(state.Modified());
    EXPECT_TRUE(state.ignoreNextClick);
    EXPECT_EQ(window.Title(), std::string("hill - ") + EditorVersion);
}

TEST_F(DocumentCommands, AFailedOpenLeavesNoMap) {
    New();
    fs::create_directories(Scratch("broken"));
    missions.WriteFile("broken/broken.map", "not a map");
    ui.files = {Scratch("broken/broken.map")};
    RunCommand(CommandId::FileOpen, state, ui);
    EXPECT_EQ(ui.Texts().back(), "Failed to load map!!");
    // The map that was open before is gone as well: a failed load does not bring it back.
    EXPECT_FALSE(state.document);
    EXPECT_EQ(state.editMode, EditMode::None);
    // The location already names the file that failed to load, although no document is open.
    EXPECT_EQ(state.location.name, "broken");
    for (std::int32_t id :
         {CommandId::FileSave, CommandId::FileSaveAs, CommandId::GenerateBriefingmap})
        EXPECT_FALSE(IsCommandEnabled(state, id));
}

// Unsaved work: Open and closing the window ask before it is lost.
TEST_F(DocumentCommands, SaveChangesQuestionBeforeOpenAndClose) {
    New();
    // Nothing edited: nothing asked.
    EXPECT_TRUE(OfferToSaveChanges(state, ui));
    EXPECT_TRUE(ui.asked.empty());

    MarkModified();
    EXPECT_EQ(SaveChangesQuestion(state), "Save changes to the new map?");
    ui.answers = {Answer::Cancel};
    RunCommand(CommandId::FileOpen, state, ui);
    ASSERT_EQ(ui.Kinds(), std::vector<Kind>{Kind::YesNoCancel});
    EXPECT_EQ(ui.asked[0].caption, "Moxel");
    EXPECT_EQ(ui.asked[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(state.document);

    // Yes on a map never saved runs Save As; cancelling it cancels the Open.
    ui.Clear();
    // No file is queued for the Save As that follows, so it counts as cancelled and the Open
    // dialog never appears.
    ui.answers = {Answer::Yes};
    RunCommand(CommandId::FileOpen, state, ui);
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::YesNoCancel, Kind::SaveFile}));

    // No goes on to the file dialog.
    ui.Clear();
    // The Open dialog is cancelled in turn, so the map stays open and modified, which the closing
    // steps below rely on to be asked again.
    ui.answers = {Answer::No};
    RunCommand(CommandId::FileOpen, state, ui);
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::YesNoCancel, Kind::OpenFile}));
    ASSERT_TRUE(state.document);

    // Closing: Cancel keeps the map, a refused save too, No lets it go.
    ui.Clear();
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(CloseMainWindow(state, ui));
    EXPECT_TRUE(state.document);
    // Yes leads to Save As, which is cancelled for want of a queued file, so the window must stay
    // open.
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(CloseMainWindow(state, ui));
    EXPECT_TRUE(state.document);
    ui.answers = {Answer::No};
    EXPECT_TRUE(CloseMainWindow(state, ui));
    EXPECT_FALSE(state.document);
    EXPECT_EQ(state.editMode, EditMode::None);
}

TEST_F(DocumentCommands, YesSavesAsSaveDoesBeforeTheWindowCloses) {
    NewSavedMap("hill");
    fs::remove(MapFile("hill"));
    MarkModified();
    EXPECT_EQ(SaveChangesQuestion(state), "Save changes to hill?");
    // The first Yes answers the question about saving changes, the second the overwrite question
    // that Save itself asks.
    ui.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(CloseMainWindow(state, ui));
    EXPECT_EQ(ui.Texts(),
              (std::vector<std::string>{"Save changes to hill?",
                                        "Are you sure you want to overwrite this map?"}));
    EXPECT_TRUE(fs::exists(MapFile("hill")));
    EXPECT_FALSE(state.document);
}

// An uncompressed Targa picture of one colour: 8-bit grey or 24-bit.
std::string Targa(int size, int bitsPerPixel) {
    // The header is 18 bytes. Left at zero, it declares no identification text and no colour map.
    std::string tga(18, '\0');
    // Image type 3 is uncompressed grey, type 2 uncompressed true colour.
    tga[2] = bitsPerPixel == 8 ? 3 : 2;
    // Width and then height are stored low byte first: 512 is 0x0200 and gives the bytes 0 and 2,
    // while 16 gives 16 and 0.
    tga[12] = char(size & 0xFF);
    tga[13] = char(size >> 8);
    tga[14] = char(size & 0xFF);
    tga[15] = char(size >> 8);
    tga[16] = char(bitsPerPixel);
    // Converting the size first keeps the product in size_t. A 512 picture at 24 bits takes 512 *
    // 512 * 3 = 786432 bytes.
    tga.append(std::size_t(size) * size * (bitsPerPixel / 8), char(100));
    return tga;
}

TEST_F(DocumentCommands, ImportsReportFailureAndMarkTheMapChanged) {
    New();
    struct Case {
        std::int32_t id;
        const char* title;
        int bitsPerPixel;
        const char* failure;
    };
    const Case cases[] = {
        {CommandId::ImportHeightmap, "Import Height Map", 8, "Failed to import heightmap"},
        {CommandId::ImportLightmap, "Import Light Map", 24, "Failed to import lightmap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both pictures have the same format and differ in size alone, so the failure of the small
        // one is down to its 16 by 16 pixels.
        missions.WriteFile("small.tga", Targa(16, c.bitsPerPixel));
        missions.WriteFile("good.tga", Targa(512, c.bitsPerPixel));
        // The successful import of the previous round left the map modified; this gives the second
        // case an unmodified start.
        state.history.MarkSaved();
        ui.Clear();
        // The first run gets no file and is cancelled, the second gets the small picture.
        ui.files = {std::nullopt, Scratch("small.tga")};
        state.ignoreNextClick = false;
        RunCommand(c.id, state, ui);
        EXPECT_TRUE(state.ignoreNextClick);
        RunCommand(c.id, state, ui);
        // Two file dialogs and at least one failure message.
        ASSERT_GE(ui.asked.size(), 3u);
        EXPECT_EQ(ui.asked[0].text, c.title);
        EXPECT_EQ(ui.asked[0].file.filter, "Targa Files (*.tga)|*.tga||");
        EXPECT_EQ(ui.Texts().back(), c.failure);
        EXPECT_FALSE(state.Modified());

        ui.Clear();
        ui.files = {Scratch("good.tga")};
        RunCommand(c.id, state, ui);
        EXPECT_EQ(ui.TextsOf(Kind::Message), std::vector<std::string>{});
        EXPECT_TRUE(state.Modified());
    }
}

TEST_F(DocumentCommands, BriefingmapAsksOnlyForImagesThatExist) {
    New();
    RunCommand(CommandId::GenerateBriefingmap, state, ui);
    EXPECT_TRUE(ui.asked.empty());

    NewSavedMap("hill");
    const std::string texture = Scratch("maps/hill/hillBriefingMap.tga");
    const std::string height = Scratch("maps/hill/hillBriefingHeightMap.tga");
    ASSERT_TRUE(fs::exists(texture));
    ASSERT_TRUE(fs::exists(height));
    // Saving wrote both images. With the height image removed, one remains to ask about.
    fs::remove(height);
    ui.answers = {Answer::No};
    RunCommand(CommandId::GenerateBriefingmap, state, ui);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].caption, "Generate Briefing TextureMap");
    // No to the texture image ends the command, so the height image is not written either, though
    // nothing stood in its place.
    EXPECT_FALSE(fs::exists(height));
}

TEST_F(DocumentCommands, ExportWritesTheChosenFile) {
    New();
    ui.files = {Scratch("big.tga")};
    RunCommand(CommandId::ExportTexturemap, state, ui);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].text, "Export Texture Map");
    EXPECT_TRUE(ui.asked[0].file.confirmReplace);
    EXPECT_EQ(ui.asked[0].file.filter, "Targa Files (*.tga)|*.tga||");
    EXPECT_TRUE(fs::exists(Scratch("big.tga")));
    // Exporting writes a file but does not count as a change to the map.
    EXPECT_FALSE(state.Modified());
}

TEST_F(DocumentCommands, SettingsDialogsRedrawIgnoreTheNextClickAndMayChangeTheMap) {
    New();
    ui.environmentDialog = [&](EnvironmentDialogRequest& r) {
        EXPECT_EQ(r.document, state.document.get());
        // Generate Light wrote the sun into the environment, then Cancel.
        r.document->environment.sunDirection = 90;
        return false;
    };
    ui.missionDialog = [&](MissionDialogRequest& r) {
        EXPECT_EQ(r.mission, &state.document->mission);
        EXPECT_EQ(r.session, &state.document->session);
        r.mission->gameType = GameType::Multiplayer;
        return true;
    };
    ui.sessionDialog = [](SessionDialogRequest&) { return false; };

    state.ignoreNextClick = false;
    // On a new map this command opens no dialog. The same command does so further down, once the
    // mission dialog has made the game type Multiplayer, so the order of these runs matters.
    RunCommand(CommandId::Session, state, ui);
    EXPECT_TRUE(ui.asked.empty());
    const int redraws = view.redraws;
    RunCommand(CommandId::Environment, state, ui);
    EXPECT_TRUE(state.ignoreNextClick);
    EXPECT_GT(view.redraws, redraws);
    // The dialog returned false, yet the map counts as modified because the sun direction was
    // written before the cancel.
    EXPECT_TRUE(state.Modified());

    // Clears the change made by the environment dialog, so that the next check sees the mission
    // dialog's own.
    state.history.MarkSaved();
    RunCommand(CommandId::MissionConfig, state, ui);
    EXPECT_TRUE(state.Modified());
    state.history.MarkSaved();
    EXPECT_EQ(RunCommand(CommandId::Session, state, ui), CommandOutcome::Done);
    EXPECT_FALSE(state.Modified());
    // Session appears once although the command ran twice, since the first run showed nothing.
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::Environment, Kind::Mission, Kind::Session}));
}

} // namespace
} // namespace moxel
