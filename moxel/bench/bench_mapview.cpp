// The map view's full redraw of a 1920 x 1080 view (layer, frames, props and objects, status
// text, presentation) for each layer at zoom 1, 4 and 40, and one paint event of a drag with
// the largest brush (painting, the changed cells drawn again, presentation), over a new map
// of the demo data set with painted ground, props and objects. Each redraw also reports how
// many plain copies of one 1920 x 1080 frame (memcpy) it costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "document/DocumentOperations.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/AppState.h"
#include "editor/MapViewController.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/Database.h"
#include "scripting/Script.h"
#include "terrain/TextureMap.h"

namespace {

using namespace moxel;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

// Answers nothing; the redraw and painting ask nothing.
class QuietUserInterface : public UserInterface {
public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&, const std::string&, MessageIcon) override { return false; }
    Answer AskYesNoCancel(const std::string&, const std::string&, MessageIcon) override {
        return Answer::Cancel;
    }
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest&) override { return {}; }
    void ShowAbout() override {}
    bool RunEnvironmentDialog(EnvironmentDialogRequest&) override { return false; }
    bool RunMissionDialog(MissionDialogRequest&) override { return false; }
    bool RunSessionDialog(SessionDialogRequest&) override { return false; }
    std::optional<std::string> RunNewScriptDialog() override { return {}; }
    bool RunNewActionDialog(std::int32_t&, ActionValues&) override { return false; }
    RecoveryAnswer ChooseRecoveryCopy(const std::vector<RecoveryCopy>&) override { return {}; }
    LightmapProgress& Progress() override { std::abort(); }
    bool EditAction(ActionValues&, int) override { return false; }
    bool RunCloneDialog(CloneRequest&) override { return false; }
};

// The demo data written once into a temporary directory, mounted, with a display of the
// view's size and a new map on it: ground painted in bands of every texture, a few hundred
// props and a hundred entities spread over the map.
struct Scene {
    Scene() : game("bench_mapview") {
        if (!CreateDisplay(std::make_unique<HeadlessDisplay>(kWidth, kHeight)))
            std::abort();
        AppState& state = TheAppState();
        state.AttachDocument(NewMapDocument(nullptr));
        if (!state.document)
            std::abort();
        state.editMode = EditMode::ObjectEdit;
        controller = std::make_unique<MapViewController>(state, ui);
        controller->SetGeometry(kWidth, kHeight, 0, 0);
        MapDocument& document = *state.document;
        Paint(*document.textureMap);
        AddObjects(document);
    }
    ~Scene() {
        controller.reset();
        ResetAppState();
        DestroyDisplay();
    }

    static void Paint(TextureMap& map) {
        map.SetBrushSize(9);
        for (int step = 0; step < 400; ++step) {
            map.SelectTextureType(step / 50);
            map.PaintAt(float((step * 37) % 128) / 128.0f, float((step * 11) % 128) / 128.0f);
        }
    }

    static void AddObjects(MapDocument& document) {
        const Database& database = *CurrentDatabase();
        const auto at = [](int i, int n) {
            return MapPoint{float((i * 7919) % n) / float(n), float((i * 104729) % n) / float(n)};
        };
        for (int i = 0; i < 300; ++i) {
            const auto& types = database.PropTypes();
            const MapPoint p = at(i, 997);
            document.props->InsertProp(types[std::size_t(i) % types.size()].get(),
                                       document.layers.MapToGround(p.u, p.v));
        }
        std::vector<const EntityType*> placeable;
        for (const ObjectTreeNode* category :
             {document.toolPanel->Tree().Category(0, 0), document.toolPanel->Tree().Category(1, 1),
              document.toolPanel->Tree().Category(0, 5)})
            for (const auto& item : category->children)
                placeable.push_back(item->entityType);
        for (int i = 0; i < 100; ++i)
            document.currentScript->AddEntityAt(placeable[std::size_t(i) % placeable.size()],
                                                at(i + 1000, 991));
    }

    bench::DemoGame game;
    QuietUserInterface ui;
    std::unique_ptr<MapViewController> controller;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Nanoseconds of one plain copy of a 1920 x 1080 16-bit frame, the best of many.
double FrameCopyNanoseconds() {
    static const double best = [] {
        std::vector<std::uint16_t> from(std::size_t(kWidth) * kHeight, 0x1234);
        std::vector<std::uint16_t> to(from.size());
        double fastest = 1e30;
        for (int round = 0; round < 200; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint16_t));
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
            const auto t1 = std::chrono::steady_clock::now();
            fastest = std::min(fastest, std::chrono::duration<double, std::nano>(t1 - t0).count());
        }
        return fastest;
    }();
    return best;
}

void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint16_t> from(std::size_t(kWidth) * kHeight, 0x1234);
    std::vector<std::uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

// Arguments: layer (0 height, 1 texture, 2 light, 3 slope), zoom, and whether props and
// objects are shown (with their labels and rotation lines). The view looks at the middle of
// the map, so that at zoom 4 and 40 the map fills it.
void BM_Redraw(benchmark::State& state) {
    Scene& scene = TheScene();
    AppState& app = TheAppState();
    const bool objects = state.range(2) != 0;
    app.viewOptions.ShowProps = app.viewOptions.ShowObjects = objects;
    app.editMode = objects ? EditMode::ObjectEdit : EditMode::TextureEdit;
    MapDocument& document = *app.document;
    MapViewState& view = app.mapView;
    view.layer = MapLayer(state.range(0));
    view.zoom = float(state.range(1));
    const float s = view.MapPixels();
    view.originU = std::max(0.0f, 0.5f - float(kWidth) / (2 * s));
    view.originV = std::max(0.0f, 0.5f - float(kHeight) / (2 * s));
    document.textureMap->PrepareCellImages(view.zoom, std::int32_t(s / 128) + 1);
    scene.controller->Redraw();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.controller->Redraw();
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double each = std::chrono::duration<double, std::nano>(t1 - t0).count() /
                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_copies"] = each / FrameCopyNanoseconds();
    app.viewOptions.ShowProps = app.viewOptions.ShowObjects = true;
    app.editMode = EditMode::ObjectEdit;
}
BENCHMARK(BM_Redraw)
    ->ArgNames({"layer", "zoom", "objects"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4, 40}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// One mouse move of a painting drag with the 64-cell brush: the brush walks across the map
// and changes texture every 16 moves. Argument: zoom.
void BM_PaintEvent(benchmark::State& state) {
    Scene& scene = TheScene();
    AppState& app = TheAppState();
    MapDocument& document = *app.document;
    MapViewState& view = app.mapView;
    view.layer = MapLayer::TextureMap;
    view.zoom = float(state.range(0));
    view.originU = view.originV = 0;
    document.textureMap->PrepareCellImages(view.zoom, std::int32_t(view.MapPixels() / 128) + 1);
    document.textureMap->SetBrushSize(64);
    app.editMode = EditMode::TextureEdit;
    scene.controller->Redraw();
    scene.controller->LeftButtonDown(10, 10);
    int step = 0;
    for (auto _ : state) {
        if (step % 16 == 0)
            document.textureMap->SelectTextureType((step / 16) % 3);
        scene.controller->MouseMove((step * 37) % kWidth, (step * 23) % kHeight, true);
        ++step;
    }
    scene.controller->LeftButtonUp(10, 10);
    app.editMode = EditMode::ObjectEdit;
}
BENCHMARK(BM_PaintEvent)->ArgName("zoom")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
