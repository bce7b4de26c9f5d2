// The terrain's writers on their own (.map, .slp and the three settings files) under the
// faults of a save: each reports the failure and leaves the mission directory as it was.
#include "TextureMapTestSupport.h"

#include "support/FaultInjection.h"
#include "support/TempDir.h"
#include "terrain/EnvironmentSettings.h"
#include "terrain/Mission.h"
#include "terrain/SessionSettings.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"

#include <gtest/gtest.h>

#include <functional>

namespace moxel::test {
namespace {

// The path handed to write is relative, so it resolves against the temporary base directory that
// TempDir has made current.
struct Writer {
    const char* file;
    std::function<bool(const std::string& path)> write;
};

class FaultTerrainWriter : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultTerrainWriter, ReportsAndLeavesTheDirectoryAsItWas) {
    TempDir dir;
    WritePairFamily(dir);
    TextureMap textureMap;
    ASSERT_TRUE(textureMap.SelectTextureFamily("PAIR"));
    ASSERT_TRUE(textureMap.ResetTextureMap(kTextureMapSide, kTextureMapSide));
    const std::unique_ptr<SlopeMap> slopeMap = CreateSlopeMap();
    ASSERT_TRUE(slopeMap);
    const EnvironmentSettings environment;
    SessionSettings session;
    ResetSession(session);
    Mission mission;
    mission.Reset();
    // The closures hold the map, slope map, settings and mission by reference, so these must
    // outlive the array.
    const Writer writers[] = {
        {"m.map", [&](const std::string& p) { return textureMap.WriteMapFile(p); }},
        {"m.slp", [&](const std::string& p) { return slopeMap->WriteSlopeFile(p); }},
        {"m.env", [&](const std::string& p) { return SaveEnvironment(environment, p); }},
        {"m.ses", [&](const std::string& p) { return SaveSession(session, p); }},
        {"m.mis", [&](const std::string& p) { return mission.Save(p); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.file);
        const std::string path = std::string("d/") + w.file;
        // Each writes a complete file where nothing is in its way.
        std::filesystem::create_directories(dir.Path("d"));
        // A write with no fault in place has to succeed first; otherwise the failure expected
        // below could come from a broken writer or directory instead of the fault.
        ASSERT_TRUE(w.write("d/fresh"));
        std::filesystem::remove(dir.Path("d/fresh"));
        // The old target and its neighbour both enter the snapshot, so a truncated target, a
        // leftover temporary file or a damaged neighbour shows up as a difference.
        dir.WriteFile(path, "old bytes");
        dir.WriteFile("d/neighbour.txt", "neighbour");
        Arrange(GetParam(), dir.Path(path));
        // Taken with the fault already arranged but compared after Unarrange, so the test relies
        // on Unarrange undoing nothing that a snapshot records.
        const DirectorySnapshot before = Snapshot(dir.Path("d"));
        const WriteOutcome outcome = RunWrite(
            GetParam(), [&] { return w.write(path); }, 8);
        Unarrange(GetParam(), dir.Path(path));
        EXPECT_FALSE(outcome.childFailed);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(Snapshot(dir.Path("d")), before);
        // Gives the next writer an empty directory, free of this writer's files.
        std::filesystem::remove_all(dir.Path("d"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTerrainWriter, ::testing::ValuesIn(kAllFaults),
                         FaultTestName);

} // namespace
} // namespace moxel::test
