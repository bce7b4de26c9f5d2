// A mission save under the faults a disk can put in its way: one target file that cannot be
// written (read-only, or a directory in its place) and a full disk. The save reports the
// failure with its message, and every file of the mission directory is afterwards either as
// it was before the save or as a complete save writes it; nothing else appears.
#include "DocumentTestSupport.h"

#include "support/FaultInjection.h"
#include "terrain/TextureMap.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace moxel::test {
namespace {

// The files of a save in the order it writes them, with the message their failure gives.
struct SaveStep {
    const char* suffix;
    const char* message; // none: the save ends without a message of its own
    bool scriptFile;     // reported, and the save goes on
};
const SaveStep kSaveSteps[] = {
    {".env", nullptr, false},
    {".mbx", nullptr, true},
    {".obn", nullptr, true},
    {".obd", nullptr, true},
    {".sct", nullptr, true},
    {".map", "Couldn't save map file", false},
    {"MiniMap.tga", "Couldn't save minimap image", false},
    {"MegaMap.tga", "Couldn't save megamap image", false},
    {"HeightMap.tga", "Failed to copy height map image", false},
    {"LightMap.tga", "Failed to copy light map image", false},
    {"BumpMap.tga", "Failed to copy bump map image", false},
    {"CloudMap.tga", "Failed to copy cloud map image", false},
    {".mis", "Couldn't save mission file", false},
    {".ses", "Couldn't save session config file", false},
    {".slp", "Couldn't save slope map file", false},
    {".prp", "Couldn't save prop file", false},
};

class FaultSave : public DocumentTest {
protected:
    // A multiplayer mission saved once (`original`), then changed in most of its files and
    // saved again (`saved`); the directory holds the original afterwards.
    void SaveTwice() {
        MapDocument& doc = Create();
        doc.mission.gameType = GameType::Multiplayer;
        missionDir = MissionDir("m");
        std::srand(1);
        ASSERT_TRUE(doc.SaveMission(missionDir, "m"));
        original = Snapshot(missionDir);
        doc.environment.fogNear = 120;
        doc.mission.maxSquads = 7;
        doc.textureMap->SelectTextureType(1);
        doc.textureMap->PaintAt(0.5f, 0.5f);
        doc.props->InsertProp(CurrentDatabase()->FindPropType("WALL"), GroundPoint{3200, 0, 3200});
        ASSERT_TRUE(Save().succeeded);
        saved = Snapshot(missionDir);
        for (const char* changed : {"m.env", "m.map", "mMiniMap.tga", "m.mis", "m.slp", "m.prp"})
            ASSERT_NE(original.at(changed), saved.at(changed)) << changed;
        Restore(missionDir, original);
    }
    bool SaveAgain() {
        std::srand(2); // the mission file begins with a random number
        return document->SaveMission(missionDir, "m");
    }
    WriteOutcome Save() {
        return RunWrite([&] { return SaveAgain(); });
    }
    // Every file as it was or as the complete save wrote it; nothing lost, nothing added.
    void ExpectNothingLost(const DirectorySnapshot& before) {
        const DirectorySnapshot after = Snapshot(missionDir);
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name)) << name << " is gone";
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            const auto complete = saved.find(name);
            EXPECT_TRUE((old != before.end() && old->second == bytes) ||
                        (complete != saved.end() && complete->second == bytes))
                << name << " is neither as it was nor as a save writes it";
        }
    }
    std::string ScriptFileMessage() const {
        return "Failed to save script file " + MissionFilePath(missionDir, "m", ".sct");
    }

    std::string missionDir;
    DirectorySnapshot original;
    DirectorySnapshot saved;
};

class FaultSaveOneFile : public FaultSave, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultSaveOneFile, ReportsItAndLosesNothing) {
    SaveTwice();
    // One file of each kind of step: the environment (no message), a text file of the
    // scripts (reported, the save goes on), the map, an interface picture, a layer copy, the
    // mission and session files and the last file.
    const std::string tried[] = {".env",         ".obd", ".map", "MiniMap.tga",
                                 "LightMap.tga", ".mis", ".ses", ".prp"};
    for (const SaveStep& step : kSaveSteps) {
        if (std::find(std::begin(tried), std::end(tried), step.suffix) == std::end(tried))
            continue;
        SCOPED_TRACE(step.suffix);
        Restore(missionDir, original);
        const std::string target = MissionFilePath(missionDir, "m", step.suffix);
        Arrange(GetParam(), target);
        const DirectorySnapshot before = Snapshot(missionDir);
        const WriteOutcome outcome = Save();
        Unarrange(GetParam(), target);
        std::vector<std::string> expected;
        if (step.scriptFile)
            expected.push_back(ScriptFileMessage());
        else if (step.message)
            expected.push_back(step.message);
        EXPECT_EQ(outcome.messages, expected);
        // A script file that fails is reported and the save goes on, but it still fails.
        EXPECT_FALSE(outcome.succeeded);
        ExpectNothingLost(before);
    }
}

TEST_F(FaultSave, FullDiskIsReportedAndLosesNothing) {
    SaveTwice();
    // Each limit stops the save at the first file larger than it (the script files give their
    // message and the save goes on, to fail at its end).
    for (rlim_t limit : {rlim_t(100), rlim_t(20000), rlim_t(100000), rlim_t(400000)}) {
        SCOPED_TRACE(limit);
        std::vector<std::string> expected;
        bool succeeds = true;
        bool scriptReported = false;
        for (const SaveStep& step : kSaveSteps) {
            if (saved.at(std::string("m") + step.suffix).size() <= limit)
                continue;
            if (step.scriptFile) {
                if (!scriptReported)
                    expected.push_back(ScriptFileMessage());
                scriptReported = true;
                succeeds = false;
                continue;
            }
            if (step.message)
                expected.push_back(step.message);
            succeeds = false;
            break;
        }
        Restore(missionDir, original);
        const WriteOutcome outcome = RunWriteOnFullDisk([&] { return SaveAgain(); }, limit);
        EXPECT_FALSE(outcome.childFailed);
        EXPECT_EQ(outcome.messages, expected);
        EXPECT_EQ(outcome.succeeded, succeeds);
        ExpectNothingLost(original);
    }
}

// The prop file's writer on its own.
class FaultPropFile : public DocumentTest, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultPropFile, ReportsAndLeavesTheDirectoryAsItWas) {
    MapDocument& doc = Create();
    doc.props->InsertProp(CurrentDatabase()->FindPropType("TREE"), GroundPoint{100, 0, 200});
    const std::string d = MissionDir("p");
    dir.WriteFile("p/p.prp", "old props");
    dir.WriteFile("p/p.map", "neighbour");
    Arrange(GetParam(), d + "/p.prp");
    const DirectorySnapshot before = Snapshot(d);
    const WriteOutcome outcome = RunWrite(
        GetParam(), [&] { return doc.props->SaveProps(d + "/p.prp"); }, 16);
    Unarrange(GetParam(), d + "/p.prp");
    EXPECT_FALSE(outcome.childFailed);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(Snapshot(d), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultPropFile, ::testing::ValuesIn(kAllFaults), FaultTestName);

INSTANTIATE_TEST_SUITE_P(Faults, FaultSaveOneFile,
                         ::testing::Values(Fault::ReadOnlyFile, Fault::DirectoryInTheWay),
                         FaultTestName);

} // namespace
} // namespace moxel::test
