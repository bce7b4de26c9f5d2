// Opening an archive member that inflates hugely: one compressed member of 64 MiB of zeros,
// read whole into a data file as the reference-data loaders read every member.

#include "bench/BenchSupport.h"
#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace moxel;

constexpr std::uint32_t kMemberSize = 64u << 20;

// A base directory with "huge.sdf" mounted, holding the compressed member "HUGE.BIN".
class HugeMemberArchive : public test::ScratchDirectory {
public:
    HugeMemberArchive() : ScratchDirectory("bench_datafiles") {
        const std::string source = Path() + "/src";
        std::filesystem::create_directories(source);
        std::ofstream(source + "/huge.bin") << '\x7f';
        std::filesystem::resize_file(source + "/huge.bin", kMemberSize);
        std::string error;
        if (!PackDirectory(source, Path() + "/huge.sdf", SdfPackOptions{7, true, true}, error))
            std::abort();
        SetBaseDirectory(Path());
        if (!ChangeToBaseDirectory() || !MountArchive("huge.sdf"))
            std::abort();
    }
    ~HugeMemberArchive() { UnmountAllArchives(); }
};

void BM_OpenInflatedMember(benchmark::State& state) {
    static HugeMemberArchive archive;
    for (auto _ : state) {
        DataFile file;
        if (!OpenDataFile(file, "HUGE.BIN") || file.size != kMemberSize)
            state.SkipWithError("the member does not open");
        benchmark::DoNotOptimize(file.contents.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kMemberSize);
}
BENCHMARK(BM_OpenInflatedMember)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
