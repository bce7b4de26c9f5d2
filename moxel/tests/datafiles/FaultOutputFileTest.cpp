// The writer every file goes through, under the faults of a save: a target that cannot be
// written and a full disk leave the directory as it was.
#include "datafiles/OutputFile.h"
#include "support/FaultInjection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace moxel::test {
namespace {

class FaultOutputFile : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }
};

TEST_P(FaultOutputFile, LeavesTheDirectoryAsItWas) {
    TempDir dir;
    dir.WriteFile("m/keep.txt", "old");
    dir.WriteFile("m/other.txt", "other");
    Arrange(GetParam(), dir.Path("m/keep.txt"));
    const DirectorySnapshot before = Snapshot(dir.Path("m"));
    const std::string big(10000, 'x');
    const WriteOutcome outcome = RunWrite(
        GetParam(),
        [&] {
            return WriteWholeFile("m/keep.txt", big.data(), big.size(), OutputFile::Mode::Text);
        },
        1024);
    Unarrange(GetParam(), dir.Path("m/keep.txt"));
    EXPECT_FALSE(outcome.childFailed);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(Snapshot(dir.Path("m")), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultOutputFile, ::testing::ValuesIn(kAllFaults), FaultTestName);

} // namespace
} // namespace moxel::test
