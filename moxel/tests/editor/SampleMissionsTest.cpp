// The sample missions of the demo data, opened as the editor opens them: every settings dialog
// confirmed as it opens accepts its values without a word and changes nothing, and saving the
// mission again writes the same files (no object moves to the snapping grid on the way).

#include "document/DocumentOperations.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "editor/SettingsDialogs.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace moxel::test {
namespace {

using Kind = ScriptedUserInterface::Kind;

// The bytes of every file of a directory. The first line of a text file names the path it was
// written under, and a mission file begins with a random number; both are left out.
std::map<std::string, std::string> MissionFiles(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string extension = entry.path().extension().string();
        if (extension == ".mis")
            bytes.erase(0, 4);
        else if (extension != ".map" && extension != ".slp" && extension != ".tga")
            bytes.erase(0, bytes.find('\n') + 1);
        files[name] = bytes;
    }
    return files;
}

class SampleMissionsTest : public EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleMissionsTest, SettingsDialogsConfirmUnchangedAndASaveMovesNothing) {
    const std::string name = GetParam();
    const std::string directory = DemoDataDirectory() + "/missions/" + name;
    ui.files = {directory + "/" + name + ".map"};
    RunCommand(CommandId::FileOpen, state, ui);
    ASSERT_TRUE(state.document);

    bool accepted[3] = {false, false, false};
    ui.environmentDialog = [&](EnvironmentDialogRequest& request) {
        EnvironmentDialogModel model(*request.document, ui);
        return accepted[0] = model.Accept(model.Fields());
    };
    ui.sessionDialog = [&](SessionDialogRequest& request) {
        SessionDialogModel model(request, ui);
        return accepted[2] = model.Accept(model.Fields());
    };
    ui.missionDialog = [&](MissionDialogRequest& request) {
        MissionDialogModel model(request, ui);
        // A multiplayer mission's session, through the dialog's own button as well.
        if (MissionDialogModel::SessionButtonEnabled(model.Fields().gameType) &&
            !model.EditSession())
            return false;
        return accepted[1] = model.Accept(model.Fields());
    };
    RunCommand(CommandId::Environment, state, ui);
    RunCommand(CommandId::MissionConfig, state, ui);
    const bool multiplayer = state.document->mission.gameType == GameType::Multiplayer;
    RunCommand(CommandId::Session, state, ui);
    EXPECT_TRUE(accepted[0]);
    EXPECT_TRUE(accepted[1]);
    EXPECT_EQ(accepted[2], multiplayer);
    std::vector<Kind> asked = {Kind::OpenFile, Kind::Environment, Kind::Mission};
    if (multiplayer)
        asked.insert(asked.end(), {Kind::Session, Kind::Session});
    EXPECT_EQ(ui.Kinds(), asked) << testing::PrintToString(ui.Texts());

    const std::string again = Scratch(name);
    std::filesystem::create_directories(again);
    ASSERT_TRUE(SaveMapDocument(*state.document, MapLocation{again, name}));
    const auto saved = MissionFiles(again), original = MissionFiles(directory);
    ASSERT_EQ(saved.size(), original.size());
    for (const auto& [file, bytes] : original)
        EXPECT_TRUE(saved.count(file) && saved.at(file) == bytes) << file;
}

INSTANTIATE_TEST_SUITE_P(Demo, SampleMissionsTest, ::testing::Values("dawnbreak", "ridgeline"));

} // namespace
} // namespace moxel::test
