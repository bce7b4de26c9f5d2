// The edit history on the demo data set's sample mission "dawnbreak": Undo and Redo of one
// stroke of the largest brush and of the deletion of the script REINFORCEMENTS (which takes
// references out of two other scripts), as Edit > Undo and Edit > Redo run them without
// drawing the view; the memory that 500 strokes of the largest brush hold; and the time an
// autosave (a complete copy of the mission) holds the window.

#include "bench/BenchSupport.h"
#include "document/DocumentOperations.h"
#include "document/ToolPanelModel.h"
#include "editor/AppState.h"
#include "editor/EditRecording.h"
#include "editor/MapEdit.h"
#include "editor/MapSteps.h"
#include "editor/Recovery.h"
#include "scripting/ScriptContainer.h"
#include "terrain/TextureMap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace moxel;

// The sample mission open, as Open leaves it (no window, no view).
struct Sample {
    Sample() : game("bench_history") {
        AppState& state = TheAppState();
        state.AttachDocument(OpenMapDocument(
            nullptr, MapLocation{game.Directory() + "/missions/dawnbreak", "dawnbreak"}));
        if (!state.document)
            std::abort();
        state.editMode = EditMode::ObjectEdit;
    }
    ~Sample() { ResetAppState(); }

    static AppState& State() { return TheAppState(); }
    static MapDocument& Document() { return *TheAppState().document; }

    // One stroke of the largest brush at (u, v) with texture `type`, added as the texture
    // tool adds it; the number of cells it changed.
    static std::size_t Stroke(float u, float v, int type) {
        TextureMap& map = *Document().textureMap;
        const std::vector<const TextureTile*> before = map.Cells();
        map.SetBrushSize(TextureMap::kMaxBrushSize);
        map.SelectTextureType(type);
        map.PaintAt(u, v);
        StrokeEdit stroke;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != map.Cells()[i])
                stroke.cells.push_back(CellChange{std::int32_t(i % 128), std::int32_t(i / 128),
                                                  before[i], map.Cells()[i]});
        AddEditStep(State(), std::make_unique<StrokeStep>(stroke, map));
        return stroke.cells.size();
    }

    bench::DemoGame game;
};

Sample& TheSample() {
    static Sample sample;
    return sample;
}

// Undo (or Redo) timed, the other way back untimed, so that every round starts alike.
void UndoRedo(benchmark::State& run, bool timeUndo) {
    AppState& state = Sample::State();
    for (auto _ : run) {
        if (!timeUndo)
            run.PauseTiming();
        UndoEdit(state);
        if (!timeUndo)
            run.ResumeTiming();
        else
            run.PauseTiming();
        RedoEdit(state);
        if (timeUndo)
            run.ResumeTiming();
    }
}

void StrokeUndoRedo(benchmark::State& run, bool timeUndo) {
    TheSample();
    // A texture the ground there does not have already.
    std::size_t cells = 0;
    for (int type = 1; type < 5 && cells == 0; ++type) {
        Sample::State().history.Clear();
        cells = Sample::Stroke(0.4f, 0.45f, type);
    }
    if (cells == 0)
        std::abort();
    run.counters["cells"] = double(cells);
    UndoRedo(run, timeUndo);
}

void BM_UndoStroke64(benchmark::State& run) {
    StrokeUndoRedo(run, true);
}
void BM_RedoStroke64(benchmark::State& run) {
    StrokeUndoRedo(run, false);
}

void ScriptDeletionUndoRedo(benchmark::State& run, bool timeUndo) {
    TheSample();
    AppState& state = Sample::State();
    state.history.Clear();
    ScriptContainer& scripts = *CurrentScriptContainer();
    if (Script* reinforcements = scripts.FindScript("REINFORCEMENTS")) {
        ObjectsRecording recording(state);
        Sample::Document().toolPanel->DeleteScript(scripts.IndexOfScript(reinforcements));
        recording.Finish("Delete Script");
    }
    if (!state.history.CanUndo())
        std::abort();
    UndoRedo(run, timeUndo);
    // The script back for the benchmarks after this one.
    UndoEdit(state);
    state.history.Clear();
}

void BM_UndoScriptDeletion(benchmark::State& run) {
    ScriptDeletionUndoRedo(run, true);
}
void BM_RedoScriptDeletion(benchmark::State& run) {
    ScriptDeletionUndoRedo(run, false);
}

// 500 strokes of the largest brush all over the map, alternating the textures: what the
// history holds of them.
void BM_Record500Strokes64(benchmark::State& run) {
    TheSample();
    AppState& state = Sample::State();
    std::size_t bytes = 0;
    for (auto _ : run) {
        state.history.Clear();
        for (int i = 0; i < 500; ++i)
            Sample::Stroke(float((i * 37) % 100) / 100.0f, float((i * 61) % 100) / 100.0f,
                           i % 4 + 1);
        bytes = state.history.Bytes();
    }
    run.counters["steps"] = double(state.history.StepCount());
    run.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
    while (state.history.CanUndo())
        UndoEdit(state);
    state.history.Clear();
}

// One autosave of the sample with an edit: the whole time it keeps the window waiting.
void BM_Autosave(benchmark::State& run) {
    TheSample();
    test::ScratchDirectory recovery("bench_history_recovery");
    RecoveryStore store(recovery.Path());
    const MapLocation original{TheSample().game.Directory() + "/missions/dawnbreak", "dawnbreak"};
    std::uint64_t revision = 0;
    for (auto _ : run) {
        std::string error;
        if (!store.Write(Sample::Document(), original, ++revision, error))
            std::abort();
    }
    store.Remove();
}

BENCHMARK(BM_UndoStroke64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoStroke64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoScriptDeletion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoScriptDeletion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Record500Strokes64)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Autosave)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
