// The map view's full redraw (layer, frames, props and objects, status text, presentation)
// for each layer at zoom 1, 4 and 40, of a 1920 x 1080 view and, with props and objects, of a
// 3840 x 2160 one; and one paint event of a drag with the largest brush (painting, the
// changed cells drawn again, presentation). Each redraw also reports how many plain copies
// of one frame of its size (memcpy) it costs. The display is the headless one; the whole
// path to a Qt window is bench_mapview_qt's.

#include "bench/MapViewScene.h"
#include "imaging/HeadlessDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace moxel;

// The scene with a display of the size asked for last.
struct Scene {
    Scene() {
        Resize(1920, 1080);
        scene = std::make_unique<bench::MapViewScene>();
    }
    ~Scene() {
        scene.reset();
        DestroyDisplay();
    }
    void Resize(std::int32_t w, std::int32_t h) {
        if (CurrentDisplay() && CurrentDisplay()->ScreenWidth() == w &&
            CurrentDisplay()->ScreenHeight() == h)
            return;
        DestroyDisplay();
        if (!CreateDisplay(std::make_unique<HeadlessDisplay>(w, h)))
            std::abort();
    }
    std::unique_ptr<bench::MapViewScene> scene;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_FrameCopy(benchmark::State& state) {
    const std::int32_t w = std::int32_t(state.range(0)), h = w * 9 / 16;
    std::vector<std::uint16_t> from(std::size_t(w) * std::size_t(h), 0x1234);
    std::vector<std::uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->ArgName("width")->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

// Arguments: layer (0 height, 1 texture, 2 light, 3 slope), zoom, whether props and objects
// are shown, and the view's width (its height is 9/16 of it).
void BM_Redraw(benchmark::State& state) {
    Scene& scene = TheScene();
    const std::int32_t w = std::int32_t(state.range(3)), h = w * 9 / 16;
    scene.Resize(w, h);
    scene.scene->Show(MapLayer(state.range(0)), float(state.range(1)), state.range(2) != 0, w, h);
    MapViewController& controller = *scene.scene->controller;
    controller.Redraw();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        controller.Redraw();
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double each = std::chrono::duration<double, std::nano>(t1 - t0).count() /
                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_copies"] = each / bench::FrameCopyNanoseconds(w, h);
    state.counters["threads"] = ParallelThreadCount();
    bench::MapViewScene::ShowAll();
}
BENCHMARK(BM_Redraw)
    ->ArgNames({"layer", "zoom", "objects", "width"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4, 40}, {1, 0}, {1920}})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4, 40}, {1}, {3840}})
    ->Unit(benchmark::kMicrosecond);

// One mouse move of a painting drag with the 64-cell brush over a 1920 x 1080 view: the brush
// walks across the map and changes texture every 16 moves. Argument: zoom.
void BM_PaintEvent(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Resize(1920, 1080);
    AppState& app = TheAppState();
    MapDocument& document = *app.document;
    MapViewState& view = app.mapView;
    MapViewController& controller = *scene.scene->controller;
    controller.SetGeometry(1920, 1080, 0, 0);
    view.layer = MapLayer::TextureMap;
    view.zoom = float(state.range(0));
    view.originU = view.originV = 0;
    document.textureMap->PrepareCellImages(view.zoom, std::int32_t(view.MapPixels() / 128) + 1);
    document.textureMap->SetBrushSize(64);
    app.editMode = EditMode::TextureEdit;
    controller.Redraw();
    controller.LeftButtonDown(10, 10);
    int step = 0;
    for (auto _ : state) {
        if (step % 16 == 0)
            document.textureMap->SelectTextureType((step / 16) % 3);
        controller.MouseMove((step * 37) % 1920, (step * 23) % 1080, true);
        ++step;
    }
    controller.LeftButtonUp(10, 10);
    app.editMode = EditMode::ObjectEdit;
}
BENCHMARK(BM_PaintEvent)->ArgName("zoom")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
