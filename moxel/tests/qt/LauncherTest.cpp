// The program started from a desktop launcher: in a directory without the game's archives it
// asks for the game directory once, remembers it and starts there from then on. Each start
// is a child process with its own working directory and settings, as a real start is; its
// chooser is answered through the scripted user interface.

#include "qt/Launcher.h"

#include "ChildProcess.h"
#include "QtTestSupport.h"

#include "datafiles/DataArchive.h"

#include <QDir>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::ChildSays;

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::ChooseDirectory:
        return "chooser";
    case Kind::Message:
        return "message";
    case Kind::About:
        return "about";
    default:
        return "other";
    }
}

// The child: the program's launch in the working directory it was given, the chooser answered
// with $MOXEL_CHILD_ANSWER when set, "--data $MOXEL_CHILD_DATA" when set.
TEST(DISABLED_Child, Launch) {
    test::ScriptedUserInterface ui;
    test::PdfPrintDialogs print("print.pdf");
    if (const char* answer = std::getenv("MOXEL_CHILD_ANSWER"))
        ui.directories.push_back(std::string(answer));
    QStringList arguments{"moxel"};
    if (const char* data = std::getenv("MOXEL_CHILD_DATA"))
        arguments << "--data" << data;
    LaunchResult launched = LaunchEditor(arguments, ui, print);
    ChildSays("exit " + std::to_string(launched.exitCode));
    ChildSays(std::string("window ") + (launched.started.window ? "yes" : "no"));
    if (launched.started.window) {
        ChildSays("base " + BaseDirectory());
        ChildSays(std::string("archive ") + (DataFileExists("readme.txt") ? "mounted" : "no"));
    }
    for (const auto& asked : ui.asked)
        ChildSays(std::string("asked ") + KindName(asked.kind) + " " + asked.text);
    launched.started.window.reset();
    ResetAppState();
    DestroyDisplay();
    UnmountAllArchives();
}

class Launcher : public ::testing::Test {
protected:
    Launcher() {
        for (const char* d : {"working", "game/source", "empty", "home"})
            std::filesystem::create_directories(scratch.Path(d));
        scratch.WriteFile("game/source/readme.txt", "the game");
        std::string error;
        EXPECT_TRUE(PackDirectory(scratch.Path("game/source"), scratch.Path("game/moxeldata.sdf"),
                                  SdfPackOptions{}, error))
            << error;
        game = std::filesystem::canonical(scratch.Path("game")).string();
    }
    // One start of the program in `directory`, with the settings of $HOME.
    QStringList Start(const std::string& directory, const char* answer = nullptr,
                      const char* data = nullptr, int expectedExit = 0) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(scratch.Path("home")));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(scratch.Path("home/config")));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("MOXEL_CHILD_ANSWER");
        environment.remove("MOXEL_CHILD_DATA");
        if (answer)
            environment.insert("MOXEL_CHILD_ANSWER", answer);
        if (data)
            environment.insert("MOXEL_CHILD_DATA", data);
        const test::ChildRun run = test::RunChildTest(
            "DISABLED_Child.Launch", QString::fromStdString(directory), environment);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.lines.contains("exit " + QString::number(expectedExit)))
            << run.output.toStdString();
        return run.lines;
    }
    QString Base(const std::string& directory) const {
        return "base " + QString::fromStdString(directory);
    }

    test::TempDir scratch;
    std::string game;
};

TEST_F(Launcher, AsksOnceThenStartsOnTheRememberedDirectory) {
    const std::string working = scratch.Path("working");
    const QString chooser = "asked chooser Choose the Corvane game directory";
    EXPECT_EQ(Start(working, game.c_str()),
              (QStringList{"exit 0", "window yes", Base(game), "archive mounted", chooser,
                           "asked about "}));
    // Started again from the launcher: no question.
    EXPECT_EQ(Start(working),
              (QStringList{"exit 0", "window yes", Base(game), "archive mounted", "asked about "}));
    // --data still wins over the remembered directory.
    const std::string empty = std::filesystem::canonical(scratch.Path("empty")).string();
    EXPECT_EQ(Start(working, nullptr, empty.c_str()),
              (QStringList{"exit 0", "window yes", Base(empty), "archive no", "asked about "}));
}

TEST_F(Launcher, ADirectoryWithoutArchivesEndsTheStartAndIsNotRemembered) {
    const std::string working = scratch.Path("working");
    const QString chooser = "asked chooser Choose the Corvane game directory";
    EXPECT_EQ(Start(working, scratch.Path("empty").c_str(), nullptr, 1),
              (QStringList{"exit 1", "window no", chooser,
                           "asked message Failed to access datafile moxeldata.sdf"}));
    // Cancelled: the program ends without a window.
    EXPECT_EQ(Start(working, nullptr, nullptr, 1), (QStringList{"exit 1", "window no", chooser}));
}

TEST_F(Launcher, StartedInTheGameDirectoryItAsksNothing) {
    EXPECT_EQ(Start(game),
              (QStringList{"exit 0", "window yes", Base(game), "archive mounted", "asked about "}));
}

} // namespace
} // namespace moxel
