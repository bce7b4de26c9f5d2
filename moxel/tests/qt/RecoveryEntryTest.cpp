// Crash recovery of the program as started: its own main in a child process (tests/entry)
// edits the sample mission, autosaves and is killed with SIGKILL; a second one finds the copy
// at start-up, opens it and saves it. What it saved is what the first would have saved.

#include "datafiles/TextRecords.h"
#include "editor/AppState.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "editor/ToolPanelController.h"
#include "scripting/ScriptContainer.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace moxel {
namespace {

namespace fs = std::filesystem;
using Files = test::DirectorySnapshot;

class RecoveryEntry : public test::EditorTest {
protected:
    RecoveryEntry() {
        mission = Scratch("maps/dawnbreak");
        config = Scratch("config");
        data = Scratch("data");
        recovery = data + "/Local AppWizard-Generated Applications/Moxel/recovery";
        // An autosave twice a second, and nothing remembered from elsewhere.
        fs::create_directories(config + "/Local AppWizard-Generated Applications");
        std::ofstream(config + "/Local AppWizard-Generated Applications/Moxel.conf")
            << "[Autosave]\nIntervalMinutes=0.0084\n";
    }
    void FreshMission() {
        fs::remove_all(mission);
        fs::create_directories(Scratch("maps"));
        fs::copy(test::DemoDataDirectory() + "/missions/dawnbreak", mission);
    }
    // Starts the driven program in the round; its output goes to `output`.
    pid_t Start(const char* round, const std::string& output) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            ::setenv("MOXEL_DRIVE", round, 1);
            ::alarm(60); // a round waiting for what never comes ends instead
            const std::string map = mission + "/dawnbreak.map";
            ::execl(MOXEL_DRIVEN, MOXEL_DRIVEN, "--data", test::DemoDataDirectory().c_str(),
                    map.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    }
    // A complete copy: a folder with its info, which appears only once all of it is written.
    bool CopyWritten() const {
        std::error_code ec;
        for (fs::directory_iterator it(recovery, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory() && fs::exists(it->path() / "info"))
                return true;
        return false;
    }

    std::string mission, config, data, recovery;
};

TEST_F(RecoveryEntry, AKilledEditorsCopyIsOpenedAndSavedAsItWouldHaveSavedIt) {
    // What the edit saves when nothing goes wrong.
    FreshMission();
    ui.files = {mission + "/dawnbreak.map"};
    ASSERT_EQ(RunCommand(CommandId::FileOpen, state, ui), CommandOutcome::Done);
    ASSERT_TRUE(state.document);
    ToolPanelController(state, ui).DeleteScript(
        CurrentScriptContainer()->IndexOfScript(CurrentScriptContainer()->FindScript("INTRO")));
    ASSERT_TRUE(state.document->SaveMission(mission, "dawnbreak"));
    const Files expected = test::Snapshot(mission);
    ResetAppState();
    FreshMission();

    // The first editor edits and is killed once its autosave has written a copy.
    const pid_t editing = Start("edit", Scratch("edit.out"));
    ASSERT_GT(editing, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!CopyWritten() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(editing, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(editing, &status, 0), editing);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << missions.ReadFile("edit.out");
    ASSERT_TRUE(CopyWritten()) << missions.ReadFile("edit.out");
    EXPECT_EQ(test::Snapshot(mission),
              test::Snapshot(test::DemoDataDirectory() + "/missions/dawnbreak"))
        << "the mission's own files are untouched";

    // The next one finds the copy, opens it and saves it where the map lives.
    const pid_t recovering = Start("recover", Scratch("recover.out"));
    ASSERT_EQ(::waitpid(recovering, &status, 0), recovering);
    const std::string output = missions.ReadFile("recover.out");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("recovery copy: dawnbreak in " + mission + "\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("message: Are you sure you want to overwrite this map?\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(std::string("title: dawnbreak - ") + EditorVersion + "\n"),
              std::string::npos)
        << output;

    Files saved = test::Snapshot(mission);
    ASSERT_EQ(saved.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        // The mission file begins with a number the random generator gives every save anew.
        if (name == "dawnbreak.mis")
            EXPECT_EQ(saved[name].substr(4), bytes.substr(4)) << name;
        else
            EXPECT_TRUE(saved[name] == bytes) << name;
    }
    EXPECT_FALSE(CopyWritten()) << "a saved map has no copy left";
}

} // namespace
} // namespace moxel
