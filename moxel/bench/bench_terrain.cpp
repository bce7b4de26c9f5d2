// The slope map computed over the default playfield of a rough height map, and painting the
// texture map with brushes of 3, 16 and 64 cells over a family of three related types.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "imaging/Image.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"

namespace {

using namespace moxel;

class QuietSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// Rolling hills with noise, so that every slope class occurs.
const Image& RoughHeights() {
    static const std::unique_ptr<Image> image = [] {
        auto heights = Image::Create8(512, 512);
        std::uint32_t state = 12345;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const double v = 128 + 70 * std::sin(x / 37.0) * std::cos(y / 29.0) +
                                 15 * std::cos((3 * x - y) / 5.0) + double(state % 9) - 4;
                *heights->PixelAt(x, y) = std::uint8_t(std::clamp(v, 0.0, 255.0));
            }
        }
        return heights;
    }();
    return *image;
}

void BM_ComputeSlopeMap(benchmark::State& state) {
    auto map = CreateSlopeMap();
    const Playfield playfield;
    for (auto _ : state) {
        const bool ok =
            map->ComputeSlopeMap(RoughHeights(), playfield.OriginUV(), playfield.AspectU());
        benchmark::DoNotOptimize(ok);
    }
    state.counters["cells"] =
        benchmark::Counter(864.0 * 864.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeSlopeMap)->Unit(benchmark::kMillisecond);

// A base directory holding family "BENCH" (grass <-> sand <-> rock, grass <-> rock), made
// once and removed at exit.
const std::string& FamilyDirectory() {
    static char pattern[] = "/tmp/bench_terrain-XXXXXX";
    static const std::string dir = [] {
        if (!mkdtemp(pattern))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(pattern); });
        const std::string root = pattern;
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
        return root;
    }();
    return dir;
}

// One mouse move of a drag: the brush walks across the map, switching type every 16 moves.
void BM_PaintAt(benchmark::State& state) {
    static QuietSink sink;
    SetMessageSink(&sink);
    SetBaseDirectory(FamilyDirectory());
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
    SetMessageSink(nullptr);
}
BENCHMARK(BM_PaintAt)->Arg(3)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
