// The Targa writers on their own under the faults of a save: each reports the failure and
// leaves the directory as it was.
#include "imaging/TgaFile.h"
#include "support/FaultInjection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace moxel::test {
namespace {

class FaultTgaWriter : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultTgaWriter, ReportsAndLeavesTheDirectoryAsItWas) {
    TempDir dir;
    const auto bitmap = Bitmap16::Create(16, 16);
    const auto alpha = Image::Create8(16, 16);
    const auto image = Image::Create24(16, 16);
    ASSERT_TRUE(bitmap && alpha && image);
    // The combining writers read these files. They lie outside "d", so they are never part of the
    // snapshots.
    ASSERT_TRUE(WriteTga32(*bitmap, *alpha, "base32.tga"));
    ASSERT_TRUE(WriteTga24(*bitmap, "base24.tga"));
    const std::function<bool(const std::string&)> writers[] = {
        [&](const std::string& p) { return WriteTga24(*bitmap, p); },
        [&](const std::string& p) { return WriteTga32(*bitmap, *alpha, p); },
        [&](const std::string& p) { return WriteTga8(*bitmap, p); },
        [&](const std::string& p) { return WriteTgaImage(*image, p); },
        [&](const std::string& p) { return CombineTga32("base32.tga", "base32.tga", p); },
        [&](const std::string& p) { return CombineTga24("base24.tga", "base32.tga", p); },
    };
    int n = 0;
    for (const auto& write : writers) {
        SCOPED_TRACE(n++);
        std::filesystem::create_directories(dir.Path("d"));
        // The writer must first succeed without a fault; otherwise a later failure would prove
        // nothing about the fault.
        ASSERT_TRUE(write("d/fresh.tga"));
        std::filesystem::remove(dir.Path("d/fresh.tga"));
        dir.WriteFile("d/pic.tga", "old bytes");
        dir.WriteFile("d/neighbour.tga", "neighbour");
        Arrange(GetParam(), dir.Path("d/pic.tga"));
        // Taken after Arrange, so that whatever the arrangement itself changes belongs to the
        // starting state.
        const DirectorySnapshot before = Snapshot(dir.Path("d"));
        // Even at one byte per pixel a picture takes 16 * 16 = 256 bytes, well above the limit of
        // 64.
        const WriteOutcome outcome = RunWrite(
            GetParam(), [&] { return write("d/pic.tga"); }, 64);
        Unarrange(GetParam(), dir.Path("d/pic.tga"));
        EXPECT_FALSE(outcome.childFailed);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(Snapshot(dir.Path("d")), before);
        // Each writer starts with a new directory, untouched by the one before.
        std::filesystem::remove_all(dir.Path("d"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTgaWriter, ::testing::ValuesIn(kAllFaults), FaultTestName);

} // namespace
} // namespace moxel::test
