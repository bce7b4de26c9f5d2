// Where the editor finds the game when no directory is named: the working directory, the
// remembered one, or the person's choice, which must hold an archive.

#include "editor/GameDirectory.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

// The directories a case refers to, inside one scratch directory.
enum class Dir { None, Working, Game, Stale, Empty };

// One row of the table at the end of the file: the first four fields set up the directories and
// the scripted answer, the rest are what FindGameDirectory must return and ask. Rows are filled by
// position, so a field added or moved here means changing every row.
struct Case {
    const char* name;
    const char* workingFile; // written into the working directory; nullptr: none
    // None is passed on as an empty path, meaning nothing is remembered.
    Dir remembered;
    Dir answer; // the chooser's answer; None: cancelled
    GameDirectoryStatus status;
    // None expects an empty directory. That goes with Cancelled and Unusable, but also with Found
    // when the archive lies in the working directory, so status has to be read with it.
    Dir found;
    bool chosen;
    // Compared with the result's remembered flag. It is false when a directory was remembered but
    // not used, as in the stale row.
    bool fromMemory;
    // Kinds of prompt in the order they must appear; an empty list means the person is not asked
    // at all.
    std::vector<Kind> asked;
};

class FindsTheGame : public ::testing::TestWithParam<Case> {
protected:
    // Only "game" receives an archive. "stale" and "empty" are alike on disk and differ just in
    // the part a row gives them, as the remembered directory or as the answer.
    FindsTheGame() {
        for (const char* d : {"working", "game", "stale", "empty"})
            std::filesystem::create_directories(scratch.Path(d));
        // Archive names are matched without regard to letter case, as every look-up is.
        scratch.WriteFile("game/MoxelData.SDF", "not read");
    }
    // Inputs and expected results both go through this mapping, so they compare as equal strings.
    std::string PathOf(Dir d) const {
        switch (d) {
        case Dir::None:
            return "";
        case Dir::Working:
            return scratch.Path("working");
        case Dir::Game:
            return scratch.Path("game");
        case Dir::Stale:
            return scratch.Path("stale");
        case Dir::Empty:
            return scratch.Path("empty");
        }
        // Reached only by a value outside the enumerators; without it such a value would run off
        // the end of the function, which is undefined.
        return "";
    }

    test::TempDir scratch;
    test::ScriptedUserInterface ui;
};

// Runs once per row, each time with a new fixture, so files written for one row are not seen by
// the next.
TEST_P(FindsTheGame, AsItShould) {
    const Case& c = GetParam();
    // The check is needed because appending a null pointer to a std::string is undefined.
    if (c.workingFile)
        scratch.WriteFile(std::string("working/") + c.workingFile, "x");
    // An answer is queued even for rows that expect no prompt. Those rows answer Empty, which has
    // no archive, so a chooser opened by mistake could not pass for a correct find.
    if (c.answer == Dir::None)
        ui.directories.push_back(std::nullopt);
    else
        ui.directories.push_back(PathOf(c.answer));

    const GameDirectory game = FindGameDirectory(PathOf(Dir::Working), PathOf(c.remembered), ui);
    EXPECT_EQ(game.status, c.status);
    EXPECT_EQ(game.directory, PathOf(c.found));
    EXPECT_EQ(game.chosen, c.chosen);
    EXPECT_EQ(game.remembered, c.fromMemory);
    // Compares number and order of prompts. The loop below checks only prompts that were made, so
    // this line is what catches a missing one.
    EXPECT_EQ(ui.Kinds(), c.asked);
    for (const auto& asked : ui.asked) {
        // For a chooser prompt the caption field carries the directory it starts in.
        if (asked.kind == Kind::ChooseDirectory) {
            EXPECT_EQ(asked.text, "Choose the Corvane game directory");
            // A stale remembered directory is where the chooser starts.
            EXPECT_EQ(asked.caption,
                      PathOf(c.remembered == Dir::None ? Dir::Working : c.remembered));
        }
        if (asked.kind == Kind::Message) {
            EXPECT_EQ(asked.text, "Failed to access datafile moxeldata.sdf");
            EXPECT_EQ(asked.caption, "Moxel");
        }
    }
}

using S = GameDirectoryStatus;
// The rows follow the order of the search. In the first, the working directory holds DATA0.SDF and
// the remembered one is usable too, yet the result is Found with an empty directory and remembered
// false: the working directory wins. In "music.sdf/x" the slash makes music.sdf a directory, which
// must not count as an archive, so the chooser opens. An answer without an archive gives one
// message and Unusable, with no second chooser.
INSTANTIATE_TEST_SUITE_P(Launcher, FindsTheGame,
                         ::testing::Values(Case{"StartedInTheGameDirectory",
                                                "DATA0.SDF",
                                                Dir::Game,
                                                Dir::Empty,
                                                S::Found,
                                                Dir::None,
                                                false,
                                                false,
                                                {}},
                                           Case{"RememberedDirectory",
                                                nullptr,
                                                Dir::Game,
                                                Dir::Empty,
                                                S::Found,
                                                Dir::Game,
                                                false,
                                                true,
                                                {}},
                                           Case{"ChosenOnce",
                                                nullptr,
                                                Dir::None,
                                                Dir::Game,
                                                S::Found,
                                                Dir::Game,
                                                true,
                                                false,
                                                {Kind::ChooseDirectory}},
                                           Case{"RememberedOneLostItsArchives",
                                                nullptr,
                                                Dir::Stale,
                                                Dir::Game,
                                                S::Found,
                                                Dir::Game,
                                                true,
                                                false,
                                                {Kind::ChooseDirectory}},
                                           Case{"ADirectoryNamedLikeAnArchiveIsNone",
                                                "music.sdf/x",
                                                Dir::None,
                                                Dir::Game,
                                                S::Found,
                                                Dir::Game,
                                                true,
                                                false,
                                                {Kind::ChooseDirectory}},
                                           Case{"Cancelled",
                                                nullptr,
                                                Dir::None,
                                                Dir::None,
                                                S::Cancelled,
                                                Dir::None,
                                                false,
                                                false,
                                                {Kind::ChooseDirectory}},
                                           Case{"ChosenDirectoryWithoutArchives",
                                                nullptr,
                                                Dir::None,
                                                Dir::Empty,
                                                S::Unusable,
                                                Dir::None,
                                                false,
                                                false,
                                                {Kind::ChooseDirectory, Kind::Message}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores, so a row's name cannot hold spaces. The
                             // third row runs as Launcher/FindsTheGame.AsItShould/ChosenOnce.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace moxel
