/*
 * Checks the squad file model from both ends: how file text becomes rows, how rows become exact
 * file bytes, and what happens when either fails. LoadFile returns true on failure and leaves an
 * empty new list, while WriteFile returns true on success and leaves an existing file as it was
 * when it fails. Messages go to a recorder, so the tests can compare their exact text and number.
 * The last test works on the lists in memory alone.
 */
#include "squadfile/SquadFileModel.h"

#include "TestFiles.h"

#include "squadfile/MessageReporter.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace pelto {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Malformed content gives this one message, whatever is wrong with it and wherever it stands.
const std::string kErrors = "ERROR: Errors in sqd file.";

// One record in file form, lines joined with CR LF, without a line end after the last line.
std::string Record(const std::string& keywordLine, const std::string& ship = "-1",
                   const std::string& weapon = "DUMMYWEAP",
                   const std::string& equipment = "DUMMYEQU1") {
    // The ship is the second parameter, because cases change it most easily that way, but it is
    // the last line in the file: Record("SKIMMER_D", "2") gives SQUAD, SKIMMER_D, DUMMYWEAP,
    // DUMMYEQU1 and 2.
    return "SQUAD\r\n" + keywordLine + "\r\n" + weapon + "\r\n" + equipment + "\r\n" + ship;
}

// `fails` is the expected return value of LoadFile, so true means refused. The numbers after it
// are the state expected after the load, also for a refused file.
struct LoadCase {
    const char* title;
    std::string bytes;
    bool fails;
    int missionType;
    int singlePlayerTeam;
    int side1Count;
    int side2Count;
};

class LoadFileTest : public testing::TestWithParam<LoadCase> {};

// The model starts with a squad and with side 2 current, so a load that forgot to reset either
// would be noticed.
TEST_P(LoadFileTest, ReadsOrRefuses) {
    const LoadCase& c = GetParam();
    TempDir dir;
    std::string path = dir.File("case.sqd");
    WriteBytes(path, c.bytes);
    MessageRecorder messages;
    SquadFileModel model(messages);
    model.AddSquad(1, {"Line Troopers", "Balanced", "Default", "Default", "None"});
    model.currentTeam = 2;

    EXPECT_EQ(model.LoadFile(path), c.fails);
    if (c.fails)
        EXPECT_EQ(messages.messages, std::vector<std::string>{kErrors});
    else
        EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(model.missionType, c.missionType);
    EXPECT_EQ(model.singlePlayerTeam, c.singlePlayerTeam);
    EXPECT_EQ(model.currentTeam, 1);
    // LoadFile does not take over the path as the current file, not even after success.
    EXPECT_EQ(model.currentFile, "New");
    EXPECT_EQ(model.SquadCount(1), c.side1Count);
    EXPECT_EQ(model.SquadCount(2), c.side2Count);
}

// kB holds a side 1 keyword and kS a side 2 keyword. The cases below use them to see where a
// record ends up.
const std::string kB = Record("LINETROOP_B");
const std::string kS = Record("SKIMMER_D", "2");

// The keyword decides the side, not the section: SKIMMER_D under [BELMARIS] still counts for side
// 2. Only the character right after the underscore is the suffix, so BASTION_BX loads and
// BASTION_X does not. Records need at least one empty line between them. One bad record refuses
// the whole file, so EndsAfterWeaponLine gives counts of 0 and 0 although its first record is
// good. A single-player file may hold both sides; the first record then sets the player's side.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFileTest,
    testing::Values(
        LoadCase{"EmptyFileIsNew", "", false, 1, 1, 0, 0},
        LoadCase{"SinglePlayerSide1", kB + "\r\n\r\n" + kB, false, 1, 1, 2, 0},
        LoadCase{"SinglePlayerSide2", kS + "\r\n", false, 1, 2, 0, 1},
        LoadCase{"Multiplayer",
                 "[BELMARIS]\r\n\r\n" + kB + "\r\n\r\n[VEXIL]\r\n\r\n" + kS + "\r\n\r\n" + kS,
                 false, 2, 1, 1, 2},
        LoadCase{"Side2KeywordUnderBelmaris",
                 "[BELMARIS]\r\n\r\n" + kS + "\r\n\r\n[VEXIL]\r\n\r\n" + kS, false, 2, 1, 0, 2},
        LoadCase{"ExtraCharactersAfterSuffix", Record("BASTION_BX"), false, 1, 1, 1, 0},
        LoadCase{"UnknownSuffix", Record("BASTION_X"), true, 1, 1, 0, 0},
        LoadCase{"UnderscoreLast", Record("BASTION_"), true, 1, 1, 0, 0},
        LoadCase{"NoUnderscore", Record("BASTION"), true, 1, 1, 0, 0},
        LoadCase{"UnknownKeyword", Record("BASTIONS_B"), true, 1, 1, 0, 0},
        LoadCase{"LowerCaseKeyword", Record("bastion_B"), true, 1, 1, 0, 0},
        LoadCase{"DropShip3", Record("BASTION_B", "3"), true, 1, 1, 0, 0},
        LoadCase{"TwoEmptyLinesBetween", kB + "\r\n\r\n\r\n" + kS, false, 1, 1, 1, 1},
        LoadCase{"RecordsRunTogether", kB + "\r\n" + kS, true, 1, 1, 0, 0},
        LoadCase{"OnlyEmptyLines", "\r\n\r\n\r\n", true, 1, 1, 0, 0},
        LoadCase{"EndsAfterWeaponLine", kB + "\r\n\r\nSQUAD\r\nMULE_R\r\nDUMMYWEAP\r\n", true, 1, 1,
                 0, 0},
        LoadCase{"EndsAfterSquadLine", kB + "\r\n\r\nSQUAD", true, 1, 1, 0, 0},
        LoadCase{"TrailingEmptyLines", kB + "\r\n\r\n\r\n\r\n", false, 1, 1, 1, 0},
        LoadCase{"TrailingGarbage", kB + "\r\n\r\nJUNK", true, 1, 1, 0, 0},
        LoadCase{"LfLineEnds", "SQUAD\nHALO_O\nW\nE\n1\n", false, 1, 2, 0, 1},
        LoadCase{"LowerCaseSquadLine", "squad\r\nHALO_O\r\nW\r\nE\r\n1", true, 1, 1, 0, 0},
        LoadCase{"SectionNotFollowedBySquad", "[VEXIL]\r\n\r\nHALO_O\r\n", true, 1, 1, 0, 0}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.title); });

TEST(LoadFile, TranslatesValuesIntoShownNames) {
    TempDir dir;
    std::string path = dir.File("a.sqd");
    // Ships count from 0 in the file and from 1 on screen, so "0" becomes Ship 1. Both keywords
    // show as Recon Drone, and the VX one belongs to side 2. DUMMYWEAP and DUMMYEQU1 become
    // Default, while the lower-case "default" is ordinary text and stays as it is.
    WriteBytes(path, Record("VXRECONDRONE_R", "0", "DUMMYWEAP", "default") + "\r\n\r\n" +
                         Record("RECONDRONE_O", "1", "Railgun", "DUMMYEQU1"));
    MessageRecorder messages;
    SquadFileModel model(messages);
    ASSERT_FALSE(model.LoadFile(path));
    ASSERT_EQ(model.SquadCount(1), 1);
    ASSERT_EQ(model.SquadCount(2), 1);
    EXPECT_EQ(model.Squads(2)[0],
              (SquadRecord{"Recon Drone", "Recon/Speed", "Default", "default", "Ship 1"}));
    EXPECT_EQ(model.Squads(1)[0],
              (SquadRecord{"Recon Drone", "Offensive", "Railgun", "Default", "Ship 2"}));
    EXPECT_EQ(model.singlePlayerTeam, 2); // the side of the first record
}

// The model starts with a squad on side 2 and as multiplayer, so the checks at the end show that
// even a file that never opened resets it.
TEST(LoadFile, UnopenableFileIsReportedAndResets) {
    TempDir dir;
    MessageRecorder messages;
    SquadFileModel model(messages);
    model.AddSquad(2, {"Halo Flak Skiff", "Balanced", "Default", "Default", "None"});
    model.missionType = 2;
    EXPECT_TRUE(model.LoadFile(dir.File("missing.sqd")));
    EXPECT_TRUE(model.LoadFile(dir.path.string())); // a directory is no squad file
    // Nor is a named pipe; nothing writes to it, so waiting for it would never end.
    ASSERT_EQ(::mkfifo(dir.File("pipe.sqd").c_str(), 0600), 0);
    // The load must come back at once with an error. An ordinary blocking open for reading would
    // wait for a writer.
    EXPECT_TRUE(model.LoadFile(dir.File("pipe.sqd")));
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"ERROR: Cannot load file.", "ERROR: Cannot load file.",
                                        "ERROR: Cannot load file."}));
    EXPECT_EQ(model.SquadCount(2), 0);
    EXPECT_EQ(model.missionType, 1);
}

// The rows are chosen to differ where the file form does: Recon Drone is on both sides, and
// Default, "default" and named texts all occur. The same model is returned and nothing is cleared,
// so repeated calls add up.
SquadFileModel& Fill(SquadFileModel& model) {
    model.AddSquad(1, {"Line Troopers", "Balanced", "Default", "Default", "None"});
    model.AddSquad(1, {"Recon Drone", "Recon/Speed", "Default", "default", "Ship 3"});
    model.AddSquad(2, {"Recon Drone", "Offensive", "Plasma Lance", "Default", "Ship 1"});
    model.AddSquad(2, {"Wisp Repair Skiff", "Defensive", "Default", "Smoke", "Ship 2"});
    return model;
}

// Only side 2 is chosen, so the rows of side 1 must not appear in the file. An empty line stands
// between records but not after the last one, and Ship 1 is written as 0.
TEST(WriteFile, SinglePlayerFileIsByteExact) {
    TempDir dir;
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model);
    model.singlePlayerTeam = 2;
    ASSERT_TRUE(model.WriteFile(dir.File("sp.sqd")));
    EXPECT_EQ(ReadBytes(dir.File("sp.sqd")), "SQUAD\r\n"
                                             "VXRECONDRONE_O\r\n"
                                             "Plasma Lance\r\n"
                                             "DUMMYEQU1\r\n"
                                             "0\r\n"
                                             "\r\n"
                                             "SQUAD\r\n"
                                             "WISP_D\r\n"
                                             "DUMMYWEAP\r\n"
                                             "Smoke\r\n"
                                             "1\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

// Both sides are written, each under its section line, with the same squad name giving RECONDRONE
// on side 1 and VXRECONDRONE on side 2.
TEST(WriteFile, MultiplayerFileIsByteExactAndReadsBack) {
    TempDir dir;
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model);
    model.missionType = 2;
    std::string path = dir.File("mp.sqd");
    ASSERT_TRUE(model.WriteFile(path));
    EXPECT_EQ(ReadBytes(path), "[BELMARIS]\r\n"
                               "\r\n"
                               "SQUAD\r\n"
                               "LINETROOP_B\r\n"
                               "DUMMYWEAP\r\n"
                               "DUMMYEQU1\r\n"
                               "-1\r\n"
                               "\r\n"
                               "SQUAD\r\n"
                               "RECONDRONE_R\r\n"
                               "DUMMYWEAP\r\n"
                               "default\r\n"
                               "2\r\n"
                               "\r\n"
                               "[VEXIL]\r\n"
                               "\r\n"
                               "SQUAD\r\n"
                               "VXRECONDRONE_O\r\n"
                               "Plasma Lance\r\n"
                               "DUMMYEQU1\r\n"
                               "0\r\n"
                               "\r\n"
                               "SQUAD\r\n"
                               "WISP_D\r\n"
                               "DUMMYWEAP\r\n"
                               "Smoke\r\n"
                               "1\r\n");

    // Read into a fresh model, so the rows compared below can only come from the file.
    SquadFileModel again(messages);
    ASSERT_FALSE(again.LoadFile(path));
    EXPECT_EQ(again.missionType, 2);
    EXPECT_EQ(again.Squads(1), model.Squads(1));
    EXPECT_EQ(again.Squads(2), model.Squads(2));
    EXPECT_TRUE(messages.messages.empty());
}

// A single-player file needs squads only on the chosen side; a multiplayer file needs both,
// whatever side is chosen. Side 1 is checked first and the check stops there: {2, 1, 0, 0} lacks
// both sides but reports only Belmaris.
TEST(WriteFile, RefusesMissingSidesInOrder) {
    struct Case {
        int missionType, team, side1, side2;
        const char* message;
    } cases[] = {
        {1, 1, 0, 1, "ERROR: No Belmaris Squads"}, {1, 2, 1, 0, "ERROR: No Solvenar Squads"},
        {2, 1, 0, 0, "ERROR: No Belmaris Squads"}, {2, 2, 1, 0, "ERROR: No Solvenar Squads"},
        {2, 1, 0, 1, "ERROR: No Belmaris Squads"},
    };
    TempDir dir;
    std::string path = dir.File("old.sqd");
    for (const Case& c : cases) {
        // Written anew for each case, so the check at the end shows that this refusal left the old
        // file alone.
        WriteBytes(path, "old");
        MessageRecorder messages;
        SquadFileModel model(messages);
        model.missionType = c.missionType;
        model.singlePlayerTeam = c.team;
        for (int i = 0; i < c.side1; ++i)
            model.AddSquad(1, {"Mule Repair Truck", "Balanced", "Default", "Default", "None"});
        for (int i = 0; i < c.side2; ++i)
            model.AddSquad(2, {"Shade Infiltrators", "Balanced", "Default", "Default", "None"});
        EXPECT_FALSE(model.WriteFile(path));
        EXPECT_EQ(messages.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(ReadBytes(path), "old");
    }
}

// The first path lies in folders that do not exist and the second is itself a directory. Both fail
// with the same message, and the recorder shows one message for each attempt.
TEST(WriteFile, UncreatableFileIsReported) {
    TempDir dir;
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model);
    EXPECT_FALSE(model.WriteFile(dir.File("no/such/dir.sqd")));
    EXPECT_FALSE(model.WriteFile(dir.path.string()));
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"ERROR: Cannot write file.", "ERROR: Cannot write file."}));
}

// Runs in the death test's child: the file size limit makes the write come up short, as a
// full disk would.
void WriteUnderSizeLimit(const std::string& path) {
    // Without this the signal would end the child before WriteFile could return and report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    MessageRecorder messages;
    SquadFileModel model(messages);
    // Fill adds two rows to each side, so side 1 ends with forty records, far more than 100 bytes.
    for (int i = 0; i < 20; ++i)
        Fill(model);
    bool written = model.WriteFile(path);
    bool reported = messages.messages == std::vector<std::string>{"ERROR: Failed to write file."};
    // The exit code is all the parent sees, so 0 has to stand for both facts: the write failed and
    // exactly one message, the right one, was given. _Exit() leaves without running destructors or
    // exit handlers.
    std::_Exit(!written && reported ? 0 : 1);
}

// EXPECT_EXIT runs the call in a child process, so the size limit and the ignored signal do not
// reach the other tests.
TEST(WriteFileDeathTest, ShortWriteKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.File("keep.sqd");
    WriteBytes(path, "old contents");
    EXPECT_EXIT(WriteUnderSizeLimit(path), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

// Shows which texts come back unchanged and which do not. The equipment text DUMMYEQU1 is the
// file's own word for Default, so it is written as it stands and read back as Default. The
// lower-case "default" has no special meaning and survives.
TEST(WriteFile, SharedNamesAndDefaultTextSurviveAWriteAndARead) {
    TempDir dir;
    MessageRecorder messages;
    SquadFileModel model(messages);
    model.missionType = 2;
    model.AddSquad(1, {"Strike Drone", "Offensive", "Default", "DUMMYEQU1", "Ship 2"});
    model.AddSquad(2, {"Strike Drone", "Offensive", "default", "Default", "Ship 2"});
    std::string path = dir.File("rt.sqd");
    ASSERT_TRUE(model.WriteFile(path));
    std::string text = ReadBytes(path);
    // The line end in front matters: without it, STRIKEDRONE_O would also be found inside
    // VXSTRIKEDRONE_O.
    EXPECT_NE(text.find("\r\nSTRIKEDRONE_O\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nVXSTRIKEDRONE_O\r\ndefault\r\nDUMMYEQU1\r\n"), std::string::npos);

    // The same model is used again; loading clears it first, so row 0 on each side is the one read
    // from the file.
    ASSERT_FALSE(model.LoadFile(path));
    EXPECT_EQ(model.Squads(1)[0].squad, "Strike Drone");
    EXPECT_EQ(model.Squads(1)[0].specialEquipment, "Default"); // DUMMYEQU1 reads as Default
    EXPECT_EQ(model.Squads(2)[0].squad, "Strike Drone");
    EXPECT_EQ(model.Squads(2)[0].specialWeapon, "default");
}

TEST(WriteFile, ReplacesAnOldFileKeepingItsPermissions) {
    TempDir dir;
    std::string path = dir.File("perm.sqd");
    WriteBytes(path, "old");
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so losing the
    // old mode would show there.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model);
    ASSERT_TRUE(model.WriteFile(path));
    // rfind() with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this record.
    EXPECT_EQ(ReadBytes(path).rfind("SQUAD\r\nLINETROOP_B\r\n", 0), 0u);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// The new contents must reach the file behind the link. Putting a new file in the link's place
// would leave "old" in the target and turn the link into a plain file.
TEST(WriteFile, WritesThroughASymbolicLink) {
    TempDir dir;
    std::string target = dir.File("real.sqd");
    std::string link = dir.File("link.sqd");
    WriteBytes(target, "old");
    std::filesystem::create_symlink(target, link);
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model);
    ASSERT_TRUE(model.WriteFile(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target).rfind("SQUAD\r\nLINETROOP_B\r\n", 0), 0u);
}

// An insert may use the position just past the last row; replacing, removing and moving need rows
// that exist. In an empty list an insert at 1 therefore fails and one at 0 works.
TEST(SquadFileModel, ListEditsCheckTheirPositions) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    SquadRecord a{"Line Troopers", "Balanced", "Default", "Default", "None"};
    SquadRecord b = a, c = a;
    b.squad = "Breacher Squad";
    c.squad = "Scout Buggy";
    EXPECT_FALSE(model.AddSquad(3, a));
    EXPECT_FALSE(model.InsertSquad(1, 1, a));
    EXPECT_TRUE(model.InsertSquad(1, 0, a));
    EXPECT_TRUE(model.AddSquad(1, b));
    EXPECT_TRUE(model.InsertSquad(1, 1, c)); // a c b
    // The target counts after the row is taken out: removing a from a c b leaves c b, and position
    // 2 is then the end.
    EXPECT_TRUE(model.MoveSquad(1, 0, 2));   // c b a
    EXPECT_EQ(model.Squads(1), (std::vector<SquadRecord>{c, b, a}));
    // With three rows the last index is 2, so 3 is refused both as a move target and for a
    // removal. Side 2 is still empty and has no row 0 to replace.
    EXPECT_FALSE(model.MoveSquad(1, 0, 3));
    EXPECT_FALSE(model.RemoveSquad(1, 3));
    EXPECT_FALSE(model.ReplaceSquad(2, 0, a));
    EXPECT_TRUE(model.RemoveSquad(1, 1));
    EXPECT_EQ(model.Squads(1), (std::vector<SquadRecord>{c, a}));
    EXPECT_EQ(model.SquadCount(1), 2);
    // A side that does not exist gives an empty list instead of an error.
    EXPECT_TRUE(model.Squads(7).empty());
}

} // namespace
} // namespace pelto
