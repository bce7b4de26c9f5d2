#pragma once
// The map view benchmarks' scene: a new map of the demo data set with ground painted in bands
// of every texture, a few hundred props and a hundred entities spread over the map, viewed by
// a map view controller that asks nothing; and the time of a plain copy of one frame.

#include "bench/BenchSupport.h"
#include "document/DocumentOperations.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/AppState.h"
#include "editor/MapViewController.h"
#include "imaging/WorkerPool.h"
#include "refdata/Database.h"
#include "scripting/Script.h"
#include "terrain/TextureMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace moxel::bench {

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

// The demo data written once into a temporary directory and mounted, with a new map on it.
// The display is the caller's to make first. MOXEL_BENCH_THREADS=n draws with n threads (1:
// all on the calling thread).
struct MapViewScene {
    MapViewScene() : game("bench_mapview") {
        if (const char* threads = std::getenv("MOXEL_BENCH_THREADS"))
            SetParallelThreadCount(std::atoi(threads));
        AppState& state = TheAppState();
        state.AttachDocument(NewMapDocument(nullptr));
        if (!state.document)
            std::abort();
        state.editMode = EditMode::ObjectEdit;
        controller = std::make_unique<MapViewController>(state, ui);
        MapDocument& document = *state.document;
        Paint(*document.textureMap);
        AddObjects(document);
    }
    ~MapViewScene() {
        controller.reset();
        ResetAppState();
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

    // Layer, zoom and the props and objects (with their labels and rotation lines) shown or
    // not, the view looking at the middle of the map, so that at zoom 4 and 40 the map fills
    // it; its cells' pictures made for the zoom.
    void Show(MapLayer layer, float zoom, bool objects, std::int32_t width, std::int32_t height) {
        AppState& app = TheAppState();
        app.viewOptions.ShowProps = app.viewOptions.ShowObjects = objects;
        app.editMode = objects ? EditMode::ObjectEdit : EditMode::TextureEdit;
        MapDocument& document = *app.document;
        MapViewState& view = app.mapView;
        view.layer = layer;
        view.zoom = zoom;
        const float s = view.MapPixels();
        view.originU = std::max(0.0f, 0.5f - float(width) / (2 * s));
        view.originV = std::max(0.0f, 0.5f - float(height) / (2 * s));
        document.textureMap->PrepareCellImages(view.zoom, std::int32_t(s / 128) + 1);
        controller->SetGeometry(width, height, 0, 0);
    }
    static void ShowAll() {
        AppState& app = TheAppState();
        app.viewOptions.ShowProps = app.viewOptions.ShowObjects = true;
        app.editMode = EditMode::ObjectEdit;
    }

    DemoGame game;
    QuietUserInterface ui;
    std::unique_ptr<MapViewController> controller;
};

// Nanoseconds of one plain copy of a width x height 16-bit frame (memcpy), the best of many.
inline double FrameCopyNanoseconds(std::int32_t width, std::int32_t height) {
    static std::map<std::pair<std::int32_t, std::int32_t>, double> best;
    const auto key = std::make_pair(width, height);
    if (const auto it = best.find(key); it != best.end())
        return it->second;
    std::vector<std::uint16_t> from(std::size_t(width) * std::size_t(height), 0x1234);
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
    return best[key] = fastest;
}

} // namespace moxel::bench
