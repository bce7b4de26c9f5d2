// The PNG writer under the faults of a save: it reports the failure and leaves the directory
// as it was, also when the disk fills in the middle of the picture.
#include "imaging/PngFile.h"
#include "support/FaultInjection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace moxel::test {
namespace {

class FaultPngWriter : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultPngWriter, ReportsAndLeavesTheDirectoryAsItWas) {
    TempDir dir;
    // Noise does not compress: the picture is far larger than the disk's room.
    const auto bitmap = Bitmap16::Create(512, 512);
    ASSERT_TRUE(bitmap);
    std::uint32_t seed = 1;
    for (int i = 0; i < 512 * 512; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bitmap->pixels[i] = std::uint16_t(seed >> 16);
    }
    std::filesystem::create_directories(dir.Path("d"));
    dir.WriteFile("d/pic.png", "old bytes");
    dir.WriteFile("d/neighbour.png", "neighbour");
    Arrange(GetParam(), dir.Path("d/pic.png"));
    const DirectorySnapshot before = Snapshot(dir.Path("d"));
    const WriteOutcome outcome = RunWrite(
        GetParam(), [&] { return WritePng(*bitmap, "d/pic.png"); }, 64 * 1024);
    Unarrange(GetParam(), dir.Path("d/pic.png"));
    EXPECT_FALSE(outcome.childFailed);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(Snapshot(dir.Path("d")), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultPngWriter, ::testing::ValuesIn(kAllFaults), FaultTestName);

} // namespace
} // namespace moxel::test
