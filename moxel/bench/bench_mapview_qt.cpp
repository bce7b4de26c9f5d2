// The whole path of a redraw to the window, through Qt on the offscreen platform: the map
// view controller draws into the Qt display's screen (its text through the toolkit's glyph
// masks) and presents it into the widget's window picture, and the widget paints that into
// Qt's backing store (repaint, as the event loop's paint event would). The scene is
// bench_mapview's at 1920 x 1080 and, for the full redraw, 3840 x 2160; beside the whole
// path, the paint alone is timed, so that what the toolkit adds can be told from what the
// editor draws.
//
//   BM_QtRedraw      Redraw and the paint; frame_copies as in bench_mapview.
//   BM_QtPaintOnly   The widget's paint of the whole view into the backing store.
//   BM_QtPaintEvent  One mouse move of a brush-64 painting drag and the paint of what it
//                    presented. Argument: zoom.

#include "bench/MapViewScene.h"
#include "qt/MapViewWidget.h"
#include "qt/QtDisplay.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace moxel;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

struct Scene {
    Scene() {
        widget.show();
        Resize(kWidth, kHeight);
        scene = std::make_unique<bench::MapViewScene>();
        widget.SetController(scene->controller.get());
        QApplication::processEvents();
    }
    // The window and a display of its size.
    void Resize(std::int32_t w, std::int32_t h) {
        if (CurrentDisplay() && CurrentDisplay()->ScreenWidth() == w &&
            CurrentDisplay()->ScreenHeight() == h)
            return;
        DestroyDisplay();
        widget.resize(w, h);
        QApplication::processEvents();
        if (!CreateDisplay(std::make_unique<QtDisplay>(widget, w, h)))
            std::abort();
    }
    ~Scene() {
        widget.SetController(nullptr);
        scene.reset();
        DestroyDisplay();
    }
    MapViewWidget widget;
    std::unique_ptr<bench::MapViewScene> scene;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

double NanosecondsEach(std::chrono::steady_clock::time_point t0, const benchmark::State& state) {
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() /
           double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Arguments: layer (0 height, 1 texture, 2 light, 3 slope), zoom and the view's width (its
// height is 9/16 of it), props and objects shown.
void BM_QtRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    const std::int32_t w = std::int32_t(state.range(2)), h = w * 9 / 16;
    scene.Resize(w, h);
    scene.scene->Show(MapLayer(state.range(0)), float(state.range(1)), true, w, h);
    MapViewController& controller = *scene.scene->controller;
    controller.Redraw();
    scene.widget.repaint();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        controller.Redraw();
        scene.widget.repaint();
    }
    state.counters["frame_copies"] = NanosecondsEach(t0, state) / bench::FrameCopyNanoseconds(w, h);
    state.counters["threads"] = ParallelThreadCount();
}
BENCHMARK(BM_QtRedraw)
    ->ArgNames({"layer", "zoom", "width"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4, 40}, {1920, 3840}})
    ->Unit(benchmark::kMicrosecond);

void BM_QtPaintOnly(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Resize(kWidth, kHeight);
    scene.scene->Show(MapLayer::TextureMap, 4, true, kWidth, kHeight);
    scene.scene->controller->Redraw();
    scene.widget.repaint();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        scene.widget.repaint();
    state.counters["frame_copies"] =
        NanosecondsEach(t0, state) / bench::FrameCopyNanoseconds(kWidth, kHeight);
}
BENCHMARK(BM_QtPaintOnly)->Unit(benchmark::kMicrosecond);

void BM_QtPaintEvent(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Resize(kWidth, kHeight);
    AppState& app = TheAppState();
    MapDocument& document = *app.document;
    MapViewController& controller = *scene.scene->controller;
    scene.scene->Show(MapLayer::TextureMap, float(state.range(0)), false, kWidth, kHeight);
    app.mapView.originU = app.mapView.originV = 0;
    document.textureMap->SetBrushSize(64);
    app.editMode = EditMode::TextureEdit;
    controller.Redraw();
    scene.widget.repaint();
    controller.LeftButtonDown(10, 10);
    int step = 0;
    for (auto _ : state) {
        if (step % 16 == 0)
            document.textureMap->SelectTextureType((step / 16) % 3);
        controller.MouseMove((step * 37) % kWidth, (step * 23) % kHeight, true);
        // The paint event the move asked for, as the event loop delivers it.
        QApplication::processEvents();
        ++step;
    }
    controller.LeftButtonUp(10, 10);
    bench::MapViewScene::ShowAll();
}
BENCHMARK(BM_QtPaintEvent)->ArgName("zoom")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
