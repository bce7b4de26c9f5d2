// Recovery copies of the sample mission: written while the map has unsaved changes and only
// then, kept locked by the editor that writes them, listed for a later editor once the first
// is gone, opened as the original map with its changes, and gone after a save or a discard.

#include "editor/Recovery.h"

#include "datafiles/TextRecords.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/DocumentCommands.h"
#include "editor/EditorTestSupport.h"
#include "editor/ToolPanelController.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "support/FaultInjection.h"
#include "terrain/TextureMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace moxel {
namespace {

namespace fs = std::filesystem;
using Kind = test::ScriptedUserInterface::Kind;

class Recovery : public test::EditorTest {
protected:
    Recovery() : panel(state, ui) {
        // The sample, copied where saving it again does no harm.
        fs::create_directories(Scratch("maps"));
        fs::copy(test::DemoDataDirectory() + "/missions/dawnbreak", Scratch("maps/dawnbreak"));
        store = std::make_unique<RecoveryStore>(Scratch("recovery"));
        state.recovery = store.get();
    }
    ~Recovery() override { state.recovery = nullptr; }

    void Open() {
        ui.files = {Scratch("maps/dawnbreak/dawnbreak.map")};
        ASSERT_EQ(RunCommand(CommandId::FileOpen, state, ui), CommandOutcome::Done);
        ASSERT_TRUE(state.document);
        ui.Clear();
    }
    // An edit of the history: the script INTRO goes.
    void DeleteIntro() {
        ScriptContainer& scripts = *CurrentScriptContainer();
        panel.DeleteScript(scripts.IndexOfScript(scripts.FindScript("INTRO")));
        ASSERT_TRUE(state.Modified());
    }
    void Autosave() {
        std::string error;
        ASSERT_TRUE(AutosaveMap(state, error)) << error;
    }
    // What a later editor finds once this one is gone as a crash leaves it: its copy stays.
    std::vector<RecoveryCopy> FoundByTheNextEditor() {
        state.recovery = nullptr;
        store.reset();
        state.DestroyDocument();
        state.editMode = EditMode::None;
        store = std::make_unique<RecoveryStore>(Scratch("recovery"));
        state.recovery = store.get();
        return store->Abandoned();
    }

    ToolPanelController panel;
    std::unique_ptr<RecoveryStore> store;
};

TEST_F(Recovery, ACopyIsWrittenOnlyWhileTheMapHasUnsavedChanges) {
    Open();
    Autosave();
    EXPECT_FALSE(store->HasCopy()) << "nothing to recover";
    DeleteIntro();
    Autosave();
    ASSERT_TRUE(store->HasCopy());
    // A complete mission, with the info beside it, in one folder.
    const std::vector<RecoveryCopy> listed = RecoveryStore(Scratch("recovery")).Abandoned();
    EXPECT_TRUE(listed.empty()) << "this editor still keeps its copy";
    std::size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(Scratch("recovery")))
        folders += entry.is_directory();
    EXPECT_EQ(folders, 1u);

    // Undone back to the map as loaded: nothing is left to recover.
    RunCommand(CommandId::EditUndo, state, ui);
    EXPECT_FALSE(state.Modified());
    Autosave();
    EXPECT_FALSE(store->HasCopy());
    EXPECT_TRUE(FoundByTheNextEditor().empty());
}

TEST_F(Recovery, AFailingCopyLeavesTheLastOneWhole) {
    Open();
    DeleteIntro();
    Autosave();
    const std::vector<RecoveryCopy> first = RecoveryStore(Scratch("recovery")).Abandoned();
    const test::DirectorySnapshot before = test::Snapshot(Scratch("recovery"));

    // Another edit, and a save that fails: without its texture map the mission cannot be
    // written.
    ScriptContainer& scripts = *CurrentScriptContainer();
    panel.DeleteScript(scripts.IndexOfScript(scripts.FindScript("VETERAN")));
    std::unique_ptr<TextureMap> textures = std::move(state.document->textureMap);
    std::string error;
    EXPECT_FALSE(AutosaveMap(state, error));
    EXPECT_FALSE(error.empty());
    state.document->textureMap = std::move(textures);
    EXPECT_EQ(test::Snapshot(Scratch("recovery")), before) << "no half-written copy is left";
    EXPECT_TRUE(ui.asked.empty()) << "the failure is not shown as a message box";

    Autosave();
    EXPECT_NE(test::Snapshot(Scratch("recovery")), before);
}

TEST_F(Recovery, TheNextEditorOpensTheCopyAsTheOriginalMapWithItsChanges) {
    Open();
    DeleteIntro();
    Autosave();
    const std::vector<RecoveryCopy> copies = FoundByTheNextEditor();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].MapName(), "dawnbreak");
    EXPECT_EQ(copies[0].original.directory, Scratch("maps/dawnbreak"));
    EXPECT_FALSE(copies[0].WrittenText().empty());

    ui.recoveryAnswers = {{RecoveryChoice::Open, 0}};
    OfferRecoveryCopies(state, ui);
    ASSERT_TRUE(state.document);
    EXPECT_EQ(ui.TextsOf(Kind::RecoveryCopies), std::vector<std::string>{"dawnbreak\n"});
    EXPECT_EQ(state.location.directory, Scratch("maps/dawnbreak"));
    EXPECT_EQ(state.location.name, "dawnbreak");
    EXPECT_EQ(window.Title(), std::string("dawnbreak - ") + EditorVersion);
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(CurrentScriptContainer()->FindScript("INTRO"), nullptr) << "with its change";
    EXPECT_TRUE(RecoveryStore(Scratch("recovery")).Abandoned().empty())
        << "the copy is this editor's now";
    EXPECT_EQ(SaveChangesQuestion(state), "Save changes to dawnbreak?");

    // Save writes into the original directory after the usual question; the copy goes.
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(SaveMap(state, ui));
    EXPECT_EQ(ui.asked.back().text, kOverwriteMapQuestion);
    EXPECT_FALSE(state.Modified());
    EXPECT_FALSE(store->HasCopy());
    const std::string script = missions.ReadFile("maps/dawnbreak/dawnbreak.sct");
    EXPECT_EQ(script.find("SCRIPT\nINTRO\n"), std::string::npos);
    // The layers read from the copy are those of the map's own directory now, so the next
    // save finds them.
    EXPECT_EQ(state.document->layers.heightMapPath,
              Scratch("maps/dawnbreak/dawnbreakHeightMap.tga"));
    ui.answers = {Answer::Yes};
    MarkModified();
    EXPECT_TRUE(SaveMap(state, ui));
    EXPECT_EQ(ui.TextsOf(Kind::Message), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(Scratch("recovery")) ||
                RecoveryStore(Scratch("recovery")).Abandoned().empty());
}

TEST_F(Recovery, ACopyOfAMapNeverSavedIsSavedWithSaveAs) {
    ASSERT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
    MarkModified();
    Autosave();
    const std::vector<RecoveryCopy> copies = FoundByTheNextEditor();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].MapName(), "Absolutely Untitled");
    ui.recoveryAnswers = {{RecoveryChoice::Open, 0}};
    OfferRecoveryCopies(state, ui);
    ASSERT_TRUE(state.document);
    EXPECT_TRUE(state.location.IsEmpty());
    EXPECT_EQ(window.Title(), std::string("Absolutely Untitled - ") + EditorVersion);
    ui.Clear();
    EXPECT_FALSE(SaveMap(state, ui)); // the save dialog, cancelled
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::SaveFile});
}

TEST_F(Recovery, KeptCopiesStayUntilDeletedFromTheList) {
    Open();
    DeleteIntro();
    Autosave();
    ASSERT_EQ(FoundByTheNextEditor().size(), 1u);

    OfferRecoveryCopies(state, ui); // nothing answered: keep them all
    EXPECT_FALSE(state.document);
    ASSERT_EQ(store->Abandoned().size(), 1u);

    // Delete asks first; No keeps the copy and shows the list again.
    ui.Clear();
    ui.recoveryAnswers = {{RecoveryChoice::Delete, 0}, {RecoveryChoice::Delete, 0}};
    ui.answers = {Answer::No, Answer::Yes};
    OfferRecoveryCopies(state, ui);
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::RecoveryCopies, Kind::YesNo,
                                             Kind::RecoveryCopies, Kind::YesNo}));
    EXPECT_EQ(ui.asked[1].text,
              "Delete the recovery copy of dawnbreak? Its unsaved changes will be lost.");
    EXPECT_EQ(ui.asked[1].caption, kRecoveryCaption);
    EXPECT_TRUE(store->Abandoned().empty());
    EXPECT_FALSE(state.document);
}

TEST_F(Recovery, ClosingAMapWhoseChangesAreDiscardedRemovesItsCopy) {
    Open();
    DeleteIntro();
    Autosave();
    ui.answers = {Answer::No}; // do not save
    EXPECT_TRUE(CloseMainWindow(state, ui));
    EXPECT_FALSE(store->HasCopy());
    EXPECT_TRUE(FoundByTheNextEditor().empty());
}

TEST_F(Recovery, ACopyWithDamagedInfoIsNotOffered) {
    Open();
    DeleteIntro();
    Autosave();
    FoundByTheNextEditor();
    const std::vector<RecoveryCopy> copies = store->Abandoned();
    ASSERT_EQ(copies.size(), 1u);
    const std::string info = copies[0].folder + "/info";
    std::string good;
    {
        std::ifstream in(info);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
    } damages[] = {
        {"no heading", replaced("Moxel recovery copy", "Something else")},
        {"no time", replaced("\ntime=", "\nwhen=")},
        {"a time that is no number", replaced("\ntime=", "\ntime=soon")},
        {"a name with a directory", replaced("\nname=dawnbreak", "\nname=../dawnbreak")},
        {"a relative directory", replaced("\ndirectory=/", "\ndirectory=")},
        {"a file that is not there", replaced("\nfile=dawnbreak", "\nfile=missing")},
        {"a line break in the directory", replaced("\ndirectory=/", "\ndirectory=/\r")},
    };
    for (const auto& damage : damages) {
        std::ofstream(info, std::ios::binary) << damage.text;
        EXPECT_TRUE(store->Abandoned().empty()) << damage.what;
    }
    std::ofstream(info, std::ios::binary) << good;
    EXPECT_EQ(store->Abandoned().size(), 1u);
}

} // namespace
} // namespace moxel
