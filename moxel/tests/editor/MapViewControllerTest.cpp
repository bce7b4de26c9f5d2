// The map view controller over a new map of the demo data, drawn into a headless display:
// layers, zoom and scrolling, painting, dragging, Measure, Playfield, the object commands,
// ignore-next-click and the brush outline.

#include "editor/MapViewController.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "editor/MapEdit.h"
#include "editor/MapViewDrawing.h"
#include "editor/MapViewGeometry.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/WorkerPool.h"
#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/MissionObject.h"
#include "scripting/PointList.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <variant>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

constexpr std::int32_t kViewWidth = 640;
constexpr std::int32_t kViewHeight = 480;

class MapView : public test::EditorTest {
protected:
    MapView() {
        CreateDisplay(std::make_unique<HeadlessDisplay>(kViewWidth, kViewHeight));
        display = static_cast<HeadlessDisplay*>(CurrentDisplay());
        controller = std::make_unique<MapViewController>(state, ui);
        controller->SetGeometry(kViewWidth, kViewHeight, 0, 0);
    }
    ~MapView() override {
        ResetAppState();
        controller.reset();
        DestroyDisplay();
    }

    void NewMap() {
        ASSERT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
        ASSERT_TRUE(state.document);
        state.ignoreNextClick = false;
        ui.Clear();
    }
    MapDocument& Doc() { return *state.document; }
    MapViewState& View() { return state.mapView; }
    MapTools& Tools() { return *state.tools; }
    std::uint16_t Shown(std::int32_t x, std::int32_t y) const {
        return display->Window().GetPixel(x, y);
    }
    void Click(std::int32_t x, std::int32_t y) {
        controller->LeftButtonDown(x, y);
        controller->LeftButtonUp(x, y);
    }
    // The first entity type item of the tree whose type's slope modifier is (or is not) zero.
    const ObjectTreeNode* EntityItem(bool withSlopeModifier) const {
        const ObjectTree& tree = state.document->toolPanel->Tree();
        for (int force = 0; force < ObjectTree::kFactionCount; ++force)
            for (int branch = 0; branch < ObjectTree::kCategoryCount; ++branch)
                for (const auto& item : tree.Category(force, branch)->children)
                    if (item->entityType &&
                        (item->entityType->slopeModifier != 0) == withSlopeModifier)
                        return item.get();
        return nullptr;
    }
    const ObjectTreeNode* PropItem() const {
        return state.document->toolPanel->Tree().PropRoot()->children.front().get();
    }
    // Inserts an entity at view pixel (x, y) with the Ins key.
    MissionObject* InsertEntity(std::int32_t x, std::int32_t y, bool withSlopeModifier = false) {
        const ObjectTreeNode* item = EntityItem(withSlopeModifier);
        EXPECT_NE(item, nullptr);
        Doc().toolPanel->SelectTreeItem(item);
        state.editMode = EditMode::ObjectEdit;
        EXPECT_TRUE(controller->KeyDown(ViewKey::Insert, x, y));
        Script* script = Doc().currentScript;
        return script->ActionCount() ? script->Actions().back()->PickableObject() : nullptr;
    }

    HeadlessDisplay* display = nullptr;
    std::unique_ptr<MapViewController> controller;
};

std::uint16_t Modulated(std::uint16_t dest, std::uint16_t source) {
    const Rgb8 d = Display::Unpack(dest);
    const Rgb8 s = Display::Unpack(source);
    const auto channel = [](int a, int b) {
        return std::uint8_t(std::min(255, int(float(a) * float(b) * 0.003921569f)));
    };
    return Display::Pack(channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b));
}

TEST_F(MapView, WithoutAMapKeysAndClicksDoNothingAndNothingIsDrawn) {
    for (ViewKey key : {ViewKey::Left, ViewKey::Right, ViewKey::Up, ViewKey::Down, ViewKey::PadPlus,
                        ViewKey::PadMinus, ViewKey::Insert, ViewKey::Home})
        EXPECT_FALSE(controller->KeyDown(key, 10, 10));
    Click(10, 10);
    controller->Redraw();
    for (std::int32_t id : {CommandId::ViewHeightMap, CommandId::ViewTextureMap,
                            CommandId::ViewLightMap, CommandId::ViewSlopeMap})
        EXPECT_EQ(RunCommand(id, state, ui), CommandOutcome::Disabled);
    EXPECT_EQ(display->presentCount, 0);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(MapView, EachLayerIsDrawnAndTheRestOfTheViewIsGrey) {
    NewMap();
    const std::uint16_t grey = Display::Pack(128, 128, 128);
    const TextureMap& map = *Doc().textureMap;
    // At zoom 1 a cell is 4 pixels and the map 512 pixels wide.
    const auto texture = [&](std::int32_t x, std::int32_t y) {
        return map.CellScaledImage(x / 4, y / 4)->GetPixel(x % 4, y % 4);
    };
    const std::pair<std::int32_t, std::int32_t> points[] = {{200, 200}, {301, 123}, {17, 250}};

    RunCommand(CommandId::ViewHeightMap, state, ui);
    EXPECT_EQ(View().layer, MapLayer::HeightMap);
    for (auto [x, y] : points)
        EXPECT_EQ(Shown(x, y), Doc().layers.HeightSurface()->GetPixel(x, y));
    EXPECT_EQ(Shown(600, 300), grey);

    RunCommand(CommandId::ViewTextureMap, state, ui);
    for (auto [x, y] : points)
        EXPECT_EQ(Shown(x, y), texture(x, y));

    RunCommand(CommandId::ViewLightMap, state, ui);
    for (std::int32_t y = 100; y < 164; ++y)
        for (std::int32_t x = 100; x < 164; ++x)
            ASSERT_EQ(Shown(x, y),
                      Modulated(texture(x, y), Doc().layers.LightSurface()->GetPixel(x, y)))
                << x << "," << y;

    RunCommand(CommandId::ViewSlopeMap, state, ui);
    for (auto [x, y] : points)
        EXPECT_EQ(Shown(x, y), Doc().slopeMap->Surface().GetPixel(2 * x, 2 * y));
    EXPECT_EQ(Shown(600, 300), grey);
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(MapView, OverlaysGridFramesStatusAndMeasuringLine) {
    NewMap();
    Playfield playfield;
    playfield.originX = 1000;
    playfield.originZ = 1000;
    playfield.aspect = 1600;
    SetPlayfield(Doc().environment, playfield);
    RunCommand(CommandId::ViewGrid, state, ui);
    ASSERT_TRUE(state.viewOptions.ShowGrid);
    const std::uint16_t black = Display::Pack(0, 0, 0);
    EXPECT_EQ(Shown(100, 302), black) << "vertical grid line";
    EXPECT_EQ(Shown(101, 300), black) << "horizontal grid line";
    EXPECT_NE(Shown(101, 302), black);
    // The red frame from (500, 500) to (5900, 5900) metres; the green one the playfield.
    EXPECT_EQ(Shown(40, 250), Display::Pack(255, 0, 0));
    EXPECT_EQ(Shown(472, 250), Display::Pack(255, 0, 0));
    EXPECT_EQ(Shown(80, 400), Display::Pack(0, 255, 0));
    EXPECT_EQ(Shown(208, 400), Display::Pack(0, 255, 0));
    EXPECT_EQ(MapViewStatusText(EditMode::ObjectEdit, Doc().environment), "Object Edit");
    EXPECT_EQ(MapViewStatusText(EditMode::PlayfieldEdit, Doc().environment),
              "Playfield Edit: Origin<1000.0,1000.0>, Aspect<1600.0>");
    EXPECT_EQ(MapViewStatusText(EditMode::PointEdit, Doc().environment),
              "Point Edit, <ESC> to exit");

    RunCommand(CommandId::ViewGrid, state, ui);
    RunCommand(CommandId::Measure, state, ui);
    ASSERT_EQ(state.editMode, EditMode::Measure);
    Click(100, 203);
    Click(300, 203);
    EXPECT_EQ(Shown(250, 203), Display::Pack(255, 255, 0));
    // 200 pixels at zoom 1 are 2500 metres.
    const float metres =
        std::hypot(View().measureA.u - View().measureB.u, View().measureA.v - View().measureB.v) *
        kMapSize;
    EXPECT_NEAR(metres, 2500.0f, 0.01f);
}

TEST_F(MapView, ZoomStepsAboutThePointerBetweenOneAndForty) {
    NewMap();
    float expected = 1;
    for (int step = 1; step <= 17; ++step) {
        EXPECT_TRUE(controller->KeyDown(ViewKey::PadPlus, 320, 240));
        expected = std::min(expected * 1.25f, 40.0f);
        EXPECT_FLOAT_EQ(View().zoom, expected) << step;
        EXPECT_EQ(step < 17, View().zoom < 40.0f) << step;
    }
    EXPECT_FLOAT_EQ(View().zoom, 40.0f);
    // The cell pictures follow the zoom: 40 * 512 / 128 + 1 pixels.
    EXPECT_EQ(Doc().textureMap->CellScaledImage(0, 0)->width, 161);
    for (int step = 1; step <= 17; ++step)
        controller->KeyDown(ViewKey::PadMinus, 320, 240);
    EXPECT_FLOAT_EQ(View().zoom, 1.0f);
    EXPECT_EQ(Doc().textureMap->CellScaledImage(0, 0)->width, 5);

    // The map point under the pointer becomes the centre of the view.
    View().zoom = 2;
    const MapPoint under = ViewToMap(View(), 500, 400);
    controller->KeyDown(ViewKey::PadPlus, 500, 400);
    const MapPoint centre = ViewToMap(View(), kViewWidth / 2, kViewHeight / 2);
    EXPECT_NEAR(centre.u, under.u, 1e-5);
    EXPECT_NEAR(centre.v, under.v, 1e-5);
    // Near the top-left corner the origin stops at 0.
    View().originU = 0.01f;
    View().originV = 0.01f;
    controller->KeyDown(ViewKey::PadPlus, 0, 0);
    EXPECT_EQ(View().originU, 0.0f);
    EXPECT_EQ(View().originV, 0.0f);

    View().zoom = 1.1f;
    controller->KeyDown(ViewKey::PadMinus, 0, 0);
    EXPECT_EQ(View().zoom, 1.0f);
    EXPECT_FALSE(state.Modified()) << "zoom and scroll are no edits";
}

TEST_F(MapView, ScrollingStopsAtZeroAndKeepsTheLastCellsInView) {
    NewMap();
    const std::uint16_t grey = Display::Pack(128, 128, 128);
    View().originU = 0.01f;
    View().originV = 0.015f;
    controller->KeyDown(ViewKey::Left, 0, 0);
    controller->KeyDown(ViewKey::Up, 0, 0);
    EXPECT_EQ(View().originU, 0.0f);
    EXPECT_EQ(View().originV, 0.0f);
    View().originU = 0.98f;
    controller->KeyDown(ViewKey::Right, 0, 0);
    controller->KeyDown(ViewKey::Down, 0, 0);
    EXPECT_FLOAT_EQ(View().originU, kLastOrigin);
    EXPECT_FLOAT_EQ(View().originV, 0.02f);
    for (int i = 0; i < 60; ++i)
        controller->KeyDown(ViewKey::Down, 0, 0);
    EXPECT_FLOAT_EQ(View().originV, kLastOrigin);
    // The map's last cell is still there in the top-left corner, the rest is beyond the map.
    EXPECT_NE(Shown(1, 1), grey);
    EXPECT_EQ(Shown(300, 300), grey);
    // A damaged origin goes back on the map with the next scroll.
    View().originU = std::nanf("");
    View().originV = 7;
    controller->KeyDown(ViewKey::Right, 0, 0);
    EXPECT_FLOAT_EQ(View().originU, 0.0f);
    EXPECT_FLOAT_EQ(View().originV, kLastOrigin);
    EXPECT_FALSE(controller->KeyDown(ViewKey::Other, 0, 0));
    EXPECT_FALSE(controller->KeyDown(ViewKey::Escape, 0, 0)) << "Esc only leaves PointEdit";
}

// The wheel zooms about the pointer: the map point under it stays under it, within the zoom
// limits, until holding the origin on the map has to move it.
TEST_F(MapView, TheWheelZoomsKeepingTheMapPointUnderThePointer) {
    NewMap();
    struct Case {
        float zoom, u, v;
        std::int32_t x, y;
        int steps;
        float zoomAfter;
    } cases[] = {
        {1, 0, 0, 320, 240, 1, 1.25f},       {2, 0.2f, 0.3f, 10, 470, 3, 3.90625f},
        {5, 0.5f, 0.5f, 600, 20, -2, 3.2f},  {39, 0.4f, 0.4f, 100, 100, 2, 40},
        {1.1f, 0.1f, 0.1f, 320, 240, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        View().zoom = c.zoom;
        View().originU = c.u;
        View().originV = c.v;
        const MapPoint under = ViewToMap(View(), c.x, c.y);
        controller->Wheel(c.x, c.y, c.steps);
        EXPECT_FLOAT_EQ(View().zoom, c.zoomAfter);
        const MapPoint after = ViewToMap(View(), c.x, c.y);
        EXPECT_NEAR(after.u, under.u, 1e-5);
        EXPECT_NEAR(after.v, under.v, 1e-5);
    }
    // The cell pictures follow the zoom.
    EXPECT_EQ(Doc().textureMap->CellScaledImage(0, 0)->width, CellPictureSize(View()));
    // Zooming out with the pointer at the view's far corner over the map's far corner would
    // push the origin beyond the map; it is held there.
    View().zoom = 8;
    View().originU = kLastOrigin;
    View().originV = kLastOrigin;
    controller->Wheel(kViewWidth - 1, kViewHeight - 1, -3);
    EXPECT_LE(View().originU, kLastOrigin);
    EXPECT_LE(View().originV, kLastOrigin);
    EXPECT_GE(View().originU, 0.0f);
    EXPECT_FALSE(state.Modified()) << "zoom is no edit";
}

TEST_F(MapView, TheMiddleButtonPansAndWholeMapShowsAllOfIt) {
    NewMap();
    View().zoom = 4;
    View().originU = 0.5f;
    View().originV = 0.5f;
    controller->MiddleButtonDown(300, 200);
    controller->MouseMove(260, 210, false);
    controller->MouseMove(200, 250, false);
    const float s = View().MapPixels();
    EXPECT_FLOAT_EQ(View().originU, 0.5f + 100 / s);
    EXPECT_FLOAT_EQ(View().originV, 0.5f - 50 / s);
    // The map point that was under the pointer at the press is under it still.
    const MapPoint grabbed{0.5f + 300 / s, 0.5f + 200 / s};
    EXPECT_NEAR(ViewToMap(View(), 200, 250).u, grabbed.u, 1e-5);
    EXPECT_NEAR(ViewToMap(View(), 200, 250).v, grabbed.v, 1e-5);
    controller->MiddleButtonUp();
    controller->MouseMove(0, 0, false);
    EXPECT_FLOAT_EQ(View().originU, 0.5f + 100 / s);
    // Dragging the map far away stops where its last cells are still in view.
    for (int i = 0; i < 4; ++i) {
        controller->MiddleButtonDown(600, 400);
        controller->MouseMove(0, 0, false);
        controller->MiddleButtonUp();
    }
    EXPECT_FLOAT_EQ(View().originU, kLastOrigin);
    EXPECT_FLOAT_EQ(View().originV, kLastOrigin);

    EXPECT_EQ(RunCommand(CommandId::WholeMap, state, ui), CommandOutcome::Done);
    EXPECT_EQ(View().zoom, 1.0f);
    EXPECT_EQ(View().originU, 0.0f);
    EXPECT_EQ(View().originV, 0.0f);
    EXPECT_EQ(Doc().textureMap->CellScaledImage(0, 0)->width, 5);
    EXPECT_NE(Shown(511, 479), Display::Pack(128, 128, 128));
    EXPECT_EQ(Shown(513, 100), Display::Pack(128, 128, 128));
    EXPECT_FALSE(state.Modified());
}

// The texture layer, drawn screen row by screen row in runs of each cell's part, against the
// plain way: every cell's whole picture drawn at its place, row by row, each over the last.
// The frames and the status text are left out of the comparison.
TEST_F(MapView, TextureCellsShowThePicturesDrawnInOrder) {
    NewMap();
    TextureMap& map = *Doc().textureMap;
    for (int k = 0; k < 60; ++k) {
        map.SelectTextureType(k % 6);
        map.SetBrushSize(2 + k % 7);
        map.PaintAt(float((k * 37) % 100) / 100.0f, float((k * 53) % 100) / 100.0f);
    }
    state.editMode = EditMode::TextureEdit;
    state.viewOptions.ShowProps = state.viewOptions.ShowObjects = false;
    RunCommand(CommandId::ViewTextureMap, state, ui);
    const std::uint16_t red = Display::Pack(255, 0, 0), green = Display::Pack(0, 255, 0);
    constexpr std::uint16_t kUnset = 0xF81F;
    struct Case {
        float zoom, u, v;
    } cases[] = {{1, 0, 0},           {1.5f, 0.1f, 0.2f}, {2.5f, 0.3f, 0.05f}, {4, 0.4f, 0.4f},
                 {7.3f, 0.61f, 0.7f}, {13, 0.9f, 0.93f},  {40, 0.5f, 0.5f},    {3, -0.1f, -0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom));
        View().zoom = c.zoom;
        View().originU = c.u;
        View().originV = c.v;
        map.PrepareCellImages(c.zoom, CellPictureSize(View()));
        controller->Redraw();
        auto expected = Bitmap16::Create(kViewWidth, kViewHeight);
        expected->Fill(kUnset);
        const CellEdges cols = ColumnEdges(View()), rows = RowEdges(View());
        for (int j = 0; j < kTextureMapSide; ++j)
            for (int i = 0; i < kTextureMapSide; ++i)
                map.CellScaledImage(i, j)->Blit(*expected, cols.at[i], rows.at[j]);
        int compared = 0;
        for (std::int32_t y = 0; y < kViewHeight; ++y) {
            for (std::int32_t x = 0; x < kViewWidth; ++x) {
                const std::uint16_t shown = Shown(x, y);
                const bool status = y >= 10 && y < 20 && x < 120;
                if (expected->GetPixel(x, y) == kUnset || shown == red || shown == green || status)
                    continue;
                ASSERT_EQ(shown, expected->GetPixel(x, y)) << x << "," << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, kViewWidth * kViewHeight / 4);
    }
}

TEST_F(MapView, APaintStrokeRedrawsItsCellsAndUndoRestoresThem) {
    NewMap();
    TextureMap& map = *Doc().textureMap;
    map.SelectTextureType(1);
    ASSERT_NE(map.CurrentTile(), map.CellTile(64, 64));
    const TextureTile* before = map.CellTile(64, 64);
    state.editMode = EditMode::TextureEdit;
    controller->Redraw();
    const int presents = display->presentCount;

    controller->LeftButtonDown(256, 256);
    EXPECT_TRUE(Tools().texture.StrokeOpen());
    EXPECT_EQ(map.CellTile(64, 64), map.CurrentTile());
    EXPECT_EQ(display->presentCount, presents + 1);
    // The painted cell is on the window already, exactly as a full redraw shows it.
    std::vector<std::uint16_t> painted;
    for (std::int32_t y = 230; y < 282; ++y)
        for (std::int32_t x = 230; x < 282; ++x)
            painted.push_back(Shown(x, y));
    EXPECT_EQ(Shown(257, 257), map.CellScaledImage(64, 64)->GetPixel(1, 1));
    controller->MouseMove(300, 256, true);
    EXPECT_EQ(map.CellTile(75, 64), map.CurrentTile());
    controller->LeftButtonUp(300, 256);
    EXPECT_FALSE(Tools().texture.StrokeOpen());
    // The stroke is one step once it ends.
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(state.history.UndoName(), "Paint");
    controller->Redraw();
    std::size_t k = 0;
    for (std::int32_t y = 230; y < 282; ++y)
        for (std::int32_t x = 230; x < 282; ++x, ++k)
            ASSERT_EQ(Shown(x, y), painted[k]) << x << "," << y;

    ASSERT_TRUE(IsCommandEnabled(state, CommandId::EditUndo));
    RunCommand(CommandId::EditUndo, state, ui);
    EXPECT_EQ(map.CellTile(64, 64), before);
    EXPECT_EQ(map.CellTile(75, 64), before);
    EXPECT_EQ(Shown(257, 257), map.CellScaledImage(64, 64)->GetPixel(1, 1));
}

// A paint event presents only the cells it changed; the window must still show exactly the
// screen picture afterwards, the brush outline that was on it included.
TEST_F(MapView, PaintingLeavesTheWindowAsTheScreen) {
    NewMap();
    TextureMap& map = *Doc().textureMap;
    map.SelectTextureType(2);
    map.SetBrushSize(4);
    state.editMode = EditMode::TextureEdit;
    controller->Redraw();
    const auto windowIsScreen = [this] {
        const Bitmap16& window = display->Window();
        const Bitmap16& screen = display->Screen();
        for (std::int32_t y = 0; y < kViewHeight; ++y)
            for (std::int32_t x = 0; x < kViewWidth; ++x)
                if (window.GetPixel(x, y) != screen.GetPixel(x, y))
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    };
    controller->MouseMove(200, 180, false);
    ASSERT_TRUE(Tools().texture.BrushOutlineShown());
    controller->LeftButtonDown(200, 180);
    EXPECT_TRUE(windowIsScreen());
    for (int k = 1; k <= 6; ++k) {
        if (k == 4)
            map.SelectTextureType(3);
        // Each move paints and then shows the outline at the pointer; taking that outline
        // off must leave no trace of the earlier ones.
        controller->MouseMove(200 + 23 * k, 180 + 11 * k, true);
        EXPECT_TRUE(Tools().texture.BrushOutlineShown());
        controller->MouseLeft();
        EXPECT_TRUE(windowIsScreen()) << "move " << k;
        controller->MouseMove(200 + 23 * k, 180 + 11 * k, false);
    }
    controller->LeftButtonUp(338, 246);
}

TEST_F(MapView, TheBrushOutlineIsInvertedOnTheWindowAndErasedAgain) {
    NewMap();
    state.editMode = EditMode::TextureEdit;
    controller->Redraw();
    Doc().textureMap->SetBrushSize(3);
    const Bitmap16& window = display->Window();
    const std::uint16_t corner = Shown(252, 252);
    const std::uint16_t inside = Shown(254, 254);
    controller->MouseMove(257, 257, false);
    // Cells 63 to 65: pixels 252 to 263.
    EXPECT_EQ(BrushOutlineRect(View(), 3, 257, 257), (PixelRect{252, 252, 12, 12}));
    EXPECT_EQ(window.GetPixel(252, 252), std::uint16_t(~corner));
    EXPECT_EQ(window.GetPixel(263, 258), std::uint16_t(~display->Screen().GetPixel(263, 258)));
    EXPECT_EQ(window.GetPixel(254, 254), inside);
    controller->MouseMove(100, 100, false);
    EXPECT_EQ(window.GetPixel(252, 252), corner);
    controller->MouseLeft();
    EXPECT_FALSE(Tools().texture.BrushOutlineShown());
    // Back to the picture the screen holds.
    for (std::int32_t y = 90; y < 112; ++y)
        for (std::int32_t x = 90; x < 112; ++x)
            ASSERT_EQ(window.GetPixel(x, y), display->Screen().GetPixel(x, y));
    EXPECT_EQ(BrushOutlineRect(View(), 2, 257, 257), (PixelRect{252, 252, 8, 8}));
    EXPECT_EQ(BrushOutlineRect(View(), 4, 257, 257), (PixelRect{248, 248, 16, 16}));
}

TEST_F(MapView, ADragIsOneStepThatUndoPutsBackAndFurtherUndosGoFurtherBack) {
    NewMap();
    MissionObject* entity = InsertEntity(200, 200);
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(state.history.UndoName(), "Insert Object");
    const MapPoint start = entity->GetMapPosition();
    EXPECT_FLOAT_EQ(start.u, 200.0f / 512);
    state.history.MarkSaved();

    controller->LeftButtonDown(200, 200);
    EXPECT_EQ(Tools().objects.Dragged(), entity);
    controller->MouseMove(250, 230, true);
    controller->MouseMove(260, 240, true);
    controller->LeftButtonUp(260, 240);
    EXPECT_EQ(Tools().objects.Dragged(), nullptr);
    EXPECT_FLOAT_EQ(entity->GetMapPosition().u, 260.0f / 512);
    EXPECT_FLOAT_EQ(entity->GetMapPosition().v, 240.0f / 512);
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(state.history.UndoName(), "Move Object");
    // A click on empty ground moves nothing and adds no step.
    const std::size_t steps = state.history.StepCount();
    Click(10, 300);
    EXPECT_EQ(state.history.StepCount(), steps);

    // Back where the drag began, which is the map as saved.
    RunCommand(CommandId::EditUndo, state, ui);
    EXPECT_EQ(entity->GetMapPosition().u, start.u);
    EXPECT_EQ(entity->GetMapPosition().v, start.v);
    EXPECT_FALSE(state.Modified());
    // The next Undo takes the insertion back.
    RunCommand(CommandId::EditUndo, state, ui);
    EXPECT_EQ(Doc().currentScript->ActionCount(), 0u);
    EXPECT_TRUE(state.Modified());
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::EditUndo));
    RunCommand(CommandId::EditRedo, state, ui);
    RunCommand(CommandId::EditRedo, state, ui);
    ASSERT_EQ(Doc().currentScript->ActionCount(), 1u);
    const MissionObject* again = Doc().currentScript->ActionAt(0)->PickableObject();
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->GetMapPosition().u, 260.0f / 512);
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::EditRedo));
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(MapView, ADraggedBuildingKeepsItsFootprintOnTheSlopeGrid) {
    NewMap();
    View().zoom = 8;
    MissionObject* building = InsertEntity(301, 203, true);
    ASSERT_NE(building, nullptr);
    const auto* type = static_cast<EntityObject*>(building)->GetEntityType();
    // Inserting snapped it already; the press is on where it stands.
    const FloatPoint at = MapToView(View(), building->GetMapPosition());
    controller->LeftButtonDown(std::int32_t(at.x), std::int32_t(at.y));
    ASSERT_EQ(Tools().objects.Dragged(), building);
    controller->MouseMove(333, 255, true);
    const Size3 footprint = type->Footprint(building->GetRotationDegrees());
    const GroundPoint p = building->GetWorldPosition();
    const float west = (p.x - footprint.x / 2) / kSlopeCellSize;
    const float south = (p.z - footprint.z / 2) / kSlopeCellSize;
    EXPECT_NEAR(west, std::round(west), 1e-3);
    EXPECT_NEAR(south, std::round(south), 1e-3);
    EXPECT_NEAR(p.x, kMapSize * (333.0f / 4096), kSlopeCellSize);
}

TEST_F(MapView, MeasureTakesTwoPointsAndAThirdClickStartsAgain) {
    NewMap();
    RunCommand(CommandId::Measure, state, ui);
    Click(100, 100);
    EXPECT_TRUE(View().measureASet);
    EXPECT_FALSE(View().measureBSet);
    Click(200, 100);
    EXPECT_TRUE(View().measureBSet);
    Click(300, 300);
    EXPECT_TRUE(View().measureASet);
    EXPECT_FALSE(View().measureBSet);
    EXPECT_FLOAT_EQ(View().measureA.u, 300.0f / 512);
    EXPECT_NE(Shown(250, 100), Display::Pack(255, 255, 0)) << "no line without B";
    // A drag moves the point its press set instead of setting more.
    controller->LeftButtonDown(100, 400);
    controller->MouseMove(110, 400, true);
    controller->MouseMove(120, 400, true);
    controller->LeftButtonUp(120, 400);
    EXPECT_TRUE(View().measureBSet);
    EXPECT_FLOAT_EQ(View().measureB.u, 120.0f / 512);
    EXPECT_FLOAT_EQ(View().measureA.u, 300.0f / 512);
    // Leaving restores the mode before, and the points stay.
    RunCommand(CommandId::Measure, state, ui);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    RunCommand(CommandId::Measure, state, ui);
    EXPECT_TRUE(View().measureBSet);
    EXPECT_FALSE(state.Modified());
}

TEST_F(MapView, ThePlayfieldMovesAndGrowsWithinItsLimits) {
    NewMap();
    RunCommand(CommandId::Playfield, state, ui);
    ASSERT_EQ(state.editMode, EditMode::PlayfieldEdit);
    const auto playfield = [&] { return PlayfieldOf(Doc().environment); };
    Doc().environment.playfieldAspect = 1600;
    // x = 100 m is pixel 8; z = 5000 m is row 512 - 400.
    Click(8, 112);
    EXPECT_FLOAT_EQ(playfield().originX, 500);
    EXPECT_FLOAT_EQ(playfield().originZ, 4300);
    Click(400, 400);
    EXPECT_FLOAT_EQ(playfield().originX, 4300);
    EXPECT_FLOAT_EQ(playfield().originZ, 1400);
    EXPECT_TRUE(state.Modified());

    Doc().environment.playfieldOriginX = 500;
    Doc().environment.playfieldOriginZ = 500;
    Doc().environment.playfieldAspect = 5300;
    EXPECT_TRUE(controller->KeyDown(ViewKey::PadPlus, 0, 0));
    EXPECT_FLOAT_EQ(playfield().aspect, 5400);
    Doc().environment.playfieldOriginZ = 1000;
    Doc().environment.playfieldAspect = 4800;
    controller->KeyDown(ViewKey::PadPlus, 0, 0);
    EXPECT_FLOAT_EQ(playfield().aspect, 4900);
    controller->KeyDown(ViewKey::PadPlus, 0, 0);
    EXPECT_FLOAT_EQ(playfield().aspect, 4900) << "5900 - origin z";
    Doc().environment.playfieldAspect = 1650;
    controller->KeyDown(ViewKey::PadMinus, 0, 0);
    EXPECT_FLOAT_EQ(playfield().aspect, 1600);
    EXPECT_FLOAT_EQ(View().zoom, 1.0f) << "the pad keys do not zoom here";
    RunCommand(CommandId::Playfield, state, ui);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
}

// The slope map covers only the playfield; an edit of the playfield, ended by the release of
// the button or by its key, leaves the map and its saved .slp as a fresh computation over the
// new playfield gives them.
TEST_F(MapView, APlayfieldEditRecomputesTheSlopeMap) {
    struct Case {
        const char* name;
        std::function<void(MapViewController&)> edit;
    };
    const Case cases[] = {
        {"drag",
         [](MapViewController& c) {
             c.LeftButtonDown(100, 300);
             c.MouseMove(120, 280, true);
             c.LeftButtonUp(120, 280);
         }},
        {"shrink", [](MapViewController& c) { c.KeyDown(ViewKey::PadMinus, 0, 0); }},
        {"grow", [](MapViewController& c) { c.KeyDown(ViewKey::PadPlus, 0, 0); }},
    };
    NewMap();
    RunCommand(CommandId::Playfield, state, ui);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playfield before;
        before.aspect = 3000;
        SetPlayfield(Doc().environment, before);
        Doc().ComputeSlopeMap();
        c.edit(*controller);
        const Playfield after = PlayfieldOf(Doc().environment);
        ASSERT_FALSE(after.originX == before.originX && after.originZ == before.originZ &&
                     after.aspect == before.aspect);

        std::unique_ptr<SlopeMap> expected = CreateSlopeMap(kSlopeMapSide, kSlopeMapSide);
        ASSERT_TRUE(expected->ComputeSlopeMap(*Doc().layers.HeightImage(), after.OriginUV(),
                                              after.AspectU()));
        EXPECT_TRUE(Doc().slopeMap->StampedCells() == expected->StampedCells())
            << "the slope map still covers the old playfield";
        const std::string directory = Scratch(c.name);
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(Doc().SaveMission(directory, "pf"));
        ASSERT_TRUE(expected->WriteSlopeFile(directory + "/expected.slp"));
        EXPECT_TRUE(missions.ReadFile(std::string(c.name) + "/pf.slp") ==
                    missions.ReadFile(std::string(c.name) + "/expected.slp"))
            << "the saved .slp is not the new playfield's";
    }
}

// What the tools report as finished edits, for whoever keeps them.
struct RecordedEdits : MapEditListener {
    void EditFinished(const MapEdit& edit) override { edits.push_back(edit); }
    std::vector<MapEdit> edits;
};

TEST_F(MapView, EachFinishedEditIsReportedOnceAtTheEndOfItsGesture) {
    NewMap();
    RecordedEdits recorded;
    state.editListener = &recorded;
    const auto count = [&] { return recorded.edits.size(); };

    // A stroke: the cells it changed, as they were and as they are, when the button goes up.
    TextureMap& map = *Doc().textureMap;
    map.SelectTextureType(1);
    const std::vector<const TextureTile*> before = map.Cells();
    state.editMode = EditMode::TextureEdit;
    controller->LeftButtonDown(256, 256);
    controller->MouseMove(280, 256, true);
    EXPECT_EQ(count(), 0u) << "nothing before the release";
    controller->LeftButtonUp(280, 256);
    ASSERT_EQ(count(), 1u);
    const auto* stroke = std::get_if<StrokeEdit>(&recorded.edits[0]);
    ASSERT_NE(stroke, nullptr);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        differing += before[i] != map.Cells()[i];
    EXPECT_EQ(stroke->cells.size(), differing);
    ASSERT_FALSE(stroke->cells.empty());
    for (const CellChange& cell : stroke->cells) {
        EXPECT_EQ(cell.before, before[std::size_t(cell.row * 128 + cell.column)]);
        EXPECT_EQ(cell.after, map.CellTile(cell.column, cell.row));
    }

    // A drag: the object and its two positions.
    MissionObject* entity = InsertEntity(200, 200);
    ASSERT_NE(entity, nullptr);
    const MapPoint start = entity->GetMapPosition();
    controller->LeftButtonDown(200, 200);
    controller->MouseMove(230, 210, true);
    controller->LeftButtonUp(230, 210);
    ASSERT_EQ(count(), 2u);
    const auto* move = std::get_if<MoveEdit>(&recorded.edits[1]);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->object, entity);
    EXPECT_FLOAT_EQ(move->from.map.u, start.u);
    EXPECT_FLOAT_EQ(move->to.map.u, 230.0f / 512);
    EXPECT_FLOAT_EQ(move->to.map.v, 210.0f / 512);
    EXPECT_TRUE(move->to == entity->GetPlacement());

    // A playfield key: the playfield before and after.
    RunCommand(CommandId::Playfield, state, ui);
    const Playfield field = PlayfieldOf(Doc().environment);
    controller->KeyDown(ViewKey::PadMinus, 0, 0);
    ASSERT_EQ(count(), 3u);
    const auto* change = std::get_if<PlayfieldChange>(&recorded.edits[2]);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->before.aspect, field.aspect);
    EXPECT_EQ(change->after.aspect, field.aspect - 100);

    // Nothing for what changes nothing of the map: a shrink at the smallest size, measuring,
    // a click on empty ground.
    Doc().environment.playfieldAspect = kMinPlayfieldAspect;
    controller->KeyDown(ViewKey::PadMinus, 0, 0);
    RunCommand(CommandId::Playfield, state, ui);
    RunCommand(CommandId::Measure, state, ui);
    Click(100, 100);
    RunCommand(CommandId::Measure, state, ui);
    Click(10, 400);
    EXPECT_EQ(count(), 3u);
}

// The window follows the commands after what can change them (a press, a release, a key),
// not after every move of the pointer.
TEST_F(MapView, TheCommandsAreRefreshedAfterPressesReleasesAndKeysOnly) {
    NewMap();
    state.editMode = EditMode::TextureEdit;
    Doc().textureMap->SelectTextureType(1);
    const int before = window.commandsChanged;
    controller->MouseMove(100, 100, false);
    controller->MouseMove(120, 100, false);
    EXPECT_EQ(window.commandsChanged, before);
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::EditUndo));
    controller->LeftButtonDown(120, 100);
    EXPECT_EQ(window.commandsChanged, before + 1);
    controller->MouseMove(140, 100, true);
    controller->LeftButtonUp(140, 100);
    EXPECT_EQ(window.commandsChanged, before + 2);
    EXPECT_TRUE(IsCommandEnabled(state, CommandId::EditUndo));
    EXPECT_TRUE(controller->KeyDown(ViewKey::Left, 0, 0));
    EXPECT_EQ(window.commandsChanged, before + 3);
    EXPECT_FALSE(controller->KeyDown(ViewKey::Insert, 0, 0));
    EXPECT_EQ(window.commandsChanged, before + 3);
}

TEST_F(MapView, InsertNeedsATypeFromTheTreeAndAPointOnTheMap) {
    NewMap();
    state.editMode = EditMode::ObjectEdit;
    EXPECT_TRUE(controller->KeyDown(ViewKey::Insert, 100, 100));
    EXPECT_EQ(ui.TextsOf(Kind::Message), (std::vector<std::string>{"No object type selected"}));
    EXPECT_FALSE(state.Modified());

    // A prop type inserts a prop, whatever the mode.
    Doc().toolPanel->SelectTreeItem(PropItem());
    state.editMode = EditMode::ObjectEdit;
    ui.Clear();
    controller->KeyDown(ViewKey::Insert, 100, 100);
    EXPECT_EQ(Doc().props->Count(), 1u);
    // Beyond the map's pixels: refused with the same message.
    controller->KeyDown(ViewKey::Insert, 600, 100);
    EXPECT_EQ(Doc().props->Count(), 1u);
    EXPECT_EQ(ui.TextsOf(Kind::Message), (std::vector<std::string>{"No object type selected"}));

    Doc().toolPanel->SelectTreeItem(Doc().toolPanel->Tree().DropZone());
    state.editMode = EditMode::PropEdit;
    controller->KeyDown(ViewKey::Insert, 150, 150);
    ASSERT_EQ(Doc().currentScript->ActionCount(), 1u);
    EXPECT_EQ(Doc().currentScript->Actions()[0]->PickableObject()->GetKind(),
              MissionObjectKind::DropZone);
    // Ins and Del in PropEdit work on props.
    controller->KeyDown(ViewKey::Delete, 100, 100);
    EXPECT_EQ(Doc().props->Count(), 0u);

    state.editMode = EditMode::PointEdit;
    ui.Clear();
    controller->KeyDown(ViewKey::Insert, 100, 100);
    EXPECT_EQ(ui.TextsOf(Kind::Message), (std::vector<std::string>{"Failed to insert point"}));
    EXPECT_TRUE(controller->KeyDown(ViewKey::Escape, 0, 0));
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    state.editMode = EditMode::Measure;
    EXPECT_FALSE(controller->KeyDown(ViewKey::Insert, 100, 100));
}

TEST_F(MapView, EditingOverAnObjectOpensItsActionAndTheClosingClickIsIgnored) {
    NewMap();
    MissionObject* entity = InsertEntity(200, 200);
    ASSERT_NE(entity, nullptr);
    state.editMode = EditMode::TextureEdit;
    state.history.MarkSaved();
    // OK with every value as it was changes nothing and adds no step.
    ui.actionEditor = [](ActionValues&, int) { return true; };
    EXPECT_TRUE(controller->KeyDown(ViewKey::Home, 200, 200));
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::EditAction}));
    EXPECT_TRUE(View().redrawEnabled);
    EXPECT_TRUE(state.ignoreNextClick);
    EXPECT_FALSE(state.Modified());
    ui.actionEditor = [](ActionValues& values, int) {
        values.SetTeam(2);
        return true;
    };
    state.ignoreNextClick = false;
    EXPECT_TRUE(controller->KeyDown(ViewKey::Home, 200, 200));
    EXPECT_TRUE(state.ignoreNextClick);
    EXPECT_TRUE(state.Modified());
    EXPECT_EQ(state.history.UndoName(), "Edit Object");

    // The press of the click that closed the editor went to the editor: what reaches the
    // view of that click (a drag with the button still down, its release) is not a drag.
    controller->MouseMove(300, 300, true);
    controller->LeftButtonUp(300, 300);
    EXPECT_FLOAT_EQ(entity->GetMapPosition().u, 200.0f / 512);
    EXPECT_EQ(Tools().objects.Dragged(), nullptr);
    EXPECT_FALSE(state.ignoreNextClick);
    // The designer's first press after the dialog acts.
    state.ignoreNextClick = true;
    controller->LeftButtonDown(200, 200);
    EXPECT_EQ(Tools().objects.Dragged(), entity);
    EXPECT_FALSE(state.ignoreNextClick);
    controller->MouseMove(250, 200, true);
    controller->LeftButtonUp(250, 200);
    EXPECT_FLOAT_EQ(entity->GetMapPosition().u, 250.0f / 512);
    EXPECT_EQ(state.history.UndoName(), "Move Object");

    // The context menu's commands work at the last right press.
    controller->RightButtonDown(250, 200);
    ui.Clear();
    ui.cloneDialog = [](CloneRequest& request) {
        request.settings.offsetX = 100;
        return true;
    };
    EXPECT_EQ(RunCommand(CommandId::CloneObject, state, ui), CommandOutcome::Done);
    controller->ContextMenuClosed();
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::Clone}));
    ASSERT_EQ(Doc().currentScript->ActionCount(), 2u);
    EXPECT_TRUE(state.ignoreNextClick);
    // A cancelled clone of an entity asks no second time for a prop below it.
    Doc().toolPanel->SelectTreeItem(PropItem());
    controller->KeyDown(ViewKey::Insert, 250, 200);
    ui.Clear();
    ui.cloneDialog = nullptr;
    controller->KeyDown(ViewKey::End, 250, 200);
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::Clone}));
    EXPECT_EQ(Doc().currentScript->ActionCount(), 2u);
    EXPECT_EQ(Doc().props->Count(), 1u);
}

// In PointEdit the list being edited is drawn as the current script's objects are in
// ObjectEdit: undimmed, over everything else dimmed.
TEST_F(MapView, PointEditDrawsTheCurrentListUndimmedOverTheRest) {
    NewMap();
    // A point list's colour (at zoom 1 a point is its lines' one pixel).
    const std::uint16_t marker = Display::Pack(0, 255, 0);
    const std::uint16_t dimmed = Display::Pack(128, 128, 128);
    const auto objectiveAt = [&](Script& script, float x, float y) {
        ActionValues values;
        values.SetName("HILL");
        values.SetPosition(Doc().layers.MapToGround(x / 512, y / 512));
        ASSERT_TRUE(script.NewAction(ActionType::AddPointObjective, values));
    };
    Script* other = CurrentScriptContainer()->CreateScript("OTHER");
    objectiveAt(*other, 300, 300);
    objectiveAt(*Doc().currentScript, 100, 100);
    state.editMode = EditMode::PointEdit;
    controller->Redraw();
    EXPECT_EQ(Shown(100, 100), marker);
    EXPECT_EQ(Shown(300, 300), dimmed);
    // Order points hidden or not, the points being edited show.
    state.viewOptions.ShowObjects = false;
    controller->Redraw();
    EXPECT_EQ(Shown(100, 100), marker);
    state.editMode = EditMode::TextureEdit;
    controller->Redraw();
    EXPECT_NE(Shown(100, 100), marker);
}

TEST_F(MapView, PointEditMovesInsertsAndDeletesPointsOfTheCurrentList) {
    NewMap();
    ActionValues values;
    values.SetName("HILL");
    values.SetPosition(Doc().layers.MapToGround(100.0f / 512, 100.0f / 512));
    ASSERT_TRUE(Doc().currentScript->NewAction(ActionType::AddPointObjective, values));
    PointList* list = Doc().currentScript->CurrentPointList();
    ASSERT_NE(list, nullptr);
    PositionObject* point = list->FirstPoint();
    state.editMode = EditMode::PointEdit;

    controller->LeftButtonDown(100, 100);
    EXPECT_EQ(Tools().points.Held(), point);
    controller->MouseMove(150, 160, true);
    controller->LeftButtonUp(150, 160);
    EXPECT_EQ(Tools().points.Held(), nullptr);
    EXPECT_FLOAT_EQ(point->GetMapPosition().u, 150.0f / 512);
    EXPECT_FLOAT_EQ(point->GetMapPosition().v, 160.0f / 512);
    // One point only: Ins moves it.
    controller->KeyDown(ViewKey::Insert, 300, 310);
    ASSERT_EQ(list->Count(), 1u);
    EXPECT_FLOAT_EQ(list->FirstPoint()->GetMapPosition().u, 300.0f / 512);
    EXPECT_TRUE(controller->KeyDown(ViewKey::Delete, 300, 310));
    EXPECT_EQ(list->Count(), 0u);
    EXPECT_TRUE(state.Modified());
    EXPECT_TRUE(ui.asked.empty());
}

// The view is drawn in bands on worker threads; every layer at every zoom, with the sample
// mission's props, objects, orders and zones, the grid, the frames and the measuring line,
// must come out as when one thread draws it all.
TEST_F(MapView, BandsOnWorkerThreadsDrawWhatOneThreadDraws) {
    state.document = CreateMapDocument(&window);
    ASSERT_TRUE(state.document);
    ASSERT_TRUE(Doc().LoadMission(test::DemoDataDirectory() + "/missions/dawnbreak", "dawnbreak"));
    state.viewOptions.ShowGrid = true;
    View().measureA = MapPoint{0.1f, 0.2f};
    View().measureB = MapPoint{0.7f, 0.55f};
    View().measureASet = View().measureBSet = true;
    Bitmap16& screen = display->Screen();
    const auto draw = [&](int threads) {
        SetParallelThreadCount(threads);
        // What lies outside the drawing stays as it was; both drawings start from the same.
        for (std::int32_t y = 0; y < screen.height; ++y)
            for (std::int32_t x = 0; x < screen.width; ++x)
                screen.Row(y)[x] = std::uint16_t(x * 31 + y * 17);
        EXPECT_TRUE(DrawMapView(state, Doc(), CanvasFor(*display, kViewWidth, kViewHeight)));
        return std::vector<std::uint16_t>(screen.pixels,
                                          screen.pixels + std::size_t(kViewWidth) * kViewHeight);
    };
    struct Case {
        float zoom, originU, originV;
        EditMode mode;
    };
    const Case cases[] = {{1, 0, 0, EditMode::ObjectEdit},
                          {4, 0.3f, 0.4f, EditMode::PropEdit},
                          {40, 0.5f, 0.5f, EditMode::ObjectEdit},
                          {7.5f, 0.02f, 0.9f, EditMode::Measure},
                          {2, 0.7f, 0.1f, EditMode::TextureEdit}};
    for (const MapLayer layer :
         {MapLayer::HeightMap, MapLayer::TextureMap, MapLayer::LightMap, MapLayer::SlopeMap}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "layer " << int(layer) << " zoom " << c.zoom);
            View().layer = layer;
            View().zoom = c.zoom;
            View().originU = c.originU;
            View().originV = c.originV;
            state.editMode = c.mode;
            const std::vector<std::uint16_t> alone = draw(1);
            const std::vector<std::uint16_t> spread = draw(4);
            EXPECT_TRUE(alone == spread);
        }
    }
    SetParallelThreadCount(0);
}

// The cells a paint stroke changed are drawn again in rows side by side: the screen and the
// part to present come out as when one thread draws them.
TEST_F(MapView, ChangedCellsOnWorkerThreadsDrawWhatOneThreadDraws) {
    NewMap();
    TextureMap& map = *Doc().textureMap;
    Bitmap16& screen = display->Screen();
    const auto draw = [&](int threads, ClipRect& drawn) {
        SetParallelThreadCount(threads);
        for (std::int32_t y = 0; y < screen.height; ++y)
            for (std::int32_t x = 0; x < screen.width; ++x)
                screen.Row(y)[x] = std::uint16_t(x * 31 + y * 17);
        EXPECT_TRUE(DrawChangedTextureCells(Doc(), View(),
                                            CanvasFor(*display, kViewWidth, kViewHeight), drawn));
        return std::vector<std::uint16_t>(screen.pixels,
                                          screen.pixels + std::size_t(kViewWidth) * kViewHeight);
    };
    struct Case {
        float zoom, originU, originV;
        int brush;
        float u, v;
    };
    const Case cases[] = {{1, 0, 0, 64, 0.3f, 0.4f},        {4, 0.1f, 0.2f, 64, 0.25f, 0.3f},
                          {4, 0.1f, 0.2f, 3, 0.2f, 0.25f},  {13, 0.5f, 0.5f, 9, 0.51f, 0.505f},
                          {40, 0.5f, 0.5f, 64, 0.5f, 0.5f}, {2, 0.7f, 0.1f, 20, 0.99f, 0.12f}};
    int type = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " brush " << c.brush);
        View().zoom = c.zoom;
        View().originU = c.originU;
        View().originV = c.originV;
        map.PrepareCellImages(c.zoom, CellPictureSize(View()));
        map.SelectTextureType(++type % 4);
        map.SetBrushSize(c.brush);
        map.PaintAt(c.u, c.v);
        ClipRect alone, spread;
        const std::vector<std::uint16_t> one = draw(1, alone);
        const std::vector<std::uint16_t> four = draw(4, spread);
        EXPECT_TRUE(one == four);
        EXPECT_EQ(std::tie(alone.left, alone.top, alone.right, alone.bottom),
                  std::tie(spread.left, spread.top, spread.right, spread.bottom));
        EXPECT_LT(alone.left, alone.right);
    }
    SetParallelThreadCount(0);
}

} // namespace
} // namespace moxel
