// The slope map computed over the default playfield of a rough height map, and painting the
// texture map with brushes of 3, 16 and 64 cells over a family of three related types.

#include "bench/BenchSupport.h"
#include "datafiles/BaseDirectory.h"
#include "imaging/Image.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace moxel;

// Rolling hills with noise, so that every slope class occurs.
const Image& RoughHeights() {
    static const std::unique_ptr<Image> image = bench::MakeRoughHeights(0, 4);
    return *image;
}

void BM_ComputeSlopeMap(benchmark::State& state) {
    auto map = CreateSlopeMap();
    const Playfield playfield;
    for (auto _ : state) {
        const bool ok =
            map->ComputeSlopeMap(RoughHeights(), playfield.OriginUV(), playfield.AspectU());
        benchmark::DoNotOptimize(ok);
        // The cells are classified when first read; the read is part of the work.
        benchmark::DoNotOptimize(map->Cell(512, 512));
    }
    state.counters["cells"] =
        benchmark::Counter(864.0 * 864.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeSlopeMap)->Unit(benchmark::kMillisecond);

// A base directory holding family "BENCH" (grass <-> sand <-> rock, grass <-> rock).
class FamilyDirectory : public test::ScratchDirectory {
public:
    FamilyDirectory() : ScratchDirectory("bench_terrain") {
        const std::string& root = Path();
        std::filesystem::create_directories(root + "/moxeldata/texturefamilies");
        const std::string family =
            "<TYPES>\r\ngrass\r\nsand\r\nrock\r\n</TYPES>\r\n"
            "<TYPE>\r\ngrass\r\n<RELATIONS>\r\nsand\r\ngs\r\nrock\r\ngr\r\n</RELATIONS>\r\n"
            "<TYPE>\r\nsand\r\n<RELATIONS>\r\ngrass\r\nsg\r\nrock\r\nsr\r\n</RELATIONS>\r\n"
            "<TYPE>\r\nrock\r\n<RELATIONS>\r\ngrass\r\nrg\r\nsand\r\nrs\r\n</RELATIONS>\r\n";
        std::FILE* f = std::fopen((root + "/moxeldata/texturefamilies/BENCH.fam").c_str(), "wb");
        if (!f)
            std::abort();
        std::fwrite(family.data(), 1, family.size(), f);
        std::fclose(f);
    }
};

// Made once, removed at exit.
const std::string& TheFamilyDirectory() {
    static const FamilyDirectory directory;
    return directory.Path();
}

// One mouse move of a drag: the brush walks across the map, switching type every 16 moves.
void BM_PaintAt(benchmark::State& state) {
    const bench::QuietMessages quiet;
    SetBaseDirectory(TheFamilyDirectory());
    TextureMap map;
    if (!map.SelectTextureFamily("BENCH") || !map.ResetTextureMap(128, 128)) {
        state.SkipWithError("family did not load");
        return;
    }
    map.SetBrushSize(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        if (step % 16 == 0)
            map.SelectTextureType((step / 16) % 3);
        const float u = float((step * 5) % 128) / 128.0f;
        const float v = float((step * 3 + step / 26) % 128) / 128.0f;
        map.PaintAt(u, v);
        benchmark::DoNotOptimize(map.CellTile(0, 0));
        ++step;
    }
}
BENCHMARK(BM_PaintAt)->Arg(3)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
