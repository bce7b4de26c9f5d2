// moxel-tool lint against moxel-tool check of the demo data's sample mission "dawnbreak", in
// one run:
//
//   BM_CheckMission  the mission opened as check opens it (CreateMapDocument + LoadMission).
//   BM_LintMission   the same with the load's messages recorded, then every check of the
//                    mission checker, the labelling of the slope map's regions for the orders'
//                    points included (and the slope map's classification, which waits for
//                    the first read of a cell).
//                    x_load: the best time of the checks alone / the best time of the load
//                    (target: below 1, the checks cost less than the load).
//                    classify_ms: the part of the checks' time that is the slope map's
//                    deferred classification, timed on its own in a second run of the checks.

#include "bench/BenchSupport.h"
#include "checker/MissionChecker.h"
#include "datafiles/MessageSink.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace moxel;
using bench::Clock;
using bench::SecondsSince;

struct Scene {
    Scene() : game("bench_lint"), location{game.Directory() + "/missions/dawnbreak", "dawnbreak"} {}
    bench::DemoGame game;
    MapLocation location;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_CheckMission(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        std::unique_ptr<MapDocument> doc = CreateMapDocument(nullptr);
        if (!doc || !doc->LoadMission(scene.location.directory, scene.location.name))
            std::abort();
        DestroyMapDocument(doc);
    }
}
BENCHMARK(BM_CheckMission)->Unit(benchmark::kMillisecond);

void BM_LintMission(benchmark::State& state) {
    Scene& scene = TheScene();
    double bestLoad = 1e30, bestChecks = 1e30, bestClassified = 1e30;
    std::size_t findings = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::unique_ptr<MapDocument> doc = CreateMapDocument(nullptr);
        std::vector<std::string> messages;
        {
            MessageRecorder recorder;
            if (!doc || !doc->LoadMission(scene.location.directory, scene.location.name))
                std::abort();
            messages = recorder.Texts();
        }
        const Clock::time_point loaded = Clock::now();
        const std::vector<Finding> found =
            CheckMission(CheckInput{*doc, &messages, &scene.location});
        bestChecks = std::min(bestChecks, SecondsSince(loaded));
        bestLoad = std::min(bestLoad, std::chrono::duration<double>(loaded - start).count());
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
        // Again, now that the slope map is classified.
        const Clock::time_point again = Clock::now();
        benchmark::DoNotOptimize(CheckMission(CheckInput{*doc, &messages, &scene.location}));
        bestClassified = std::min(bestClassified, SecondsSince(again));
        DestroyMapDocument(doc);
    }
    state.counters["x_load"] = bestChecks / bestLoad;
    state.counters["checks_ms"] = bestChecks * 1000;
    state.counters["classify_ms"] = (bestChecks - bestClassified) * 1000;
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_LintMission)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
