#include "editor/MapViewDrawing.h"

#include "datafiles/CLocale.h"
#include "document/PropContainer.h"
#include "imaging/Display.h"
#include "imaging/WorkerPool.h"
#include "scripting/ObjectView.h"
#include "scripting/ScriptContainer.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace moxel {

namespace {

constexpr int kCellCount = kTextureMapSide * kTextureMapSide;

int Columns(const TextureMap& map) {
    return std::clamp(map.Width(), 0, kTextureMapSide);
}
int Rows(const TextureMap& map) {
    return std::clamp(map.Height(), 0, kTextureMapSide);
}

// The pixels of the view a layer will cover completely, as a half-open rectangle.
struct Cover {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Cell i of a row covers [edge i, edge i + 1) on the view, the last one its whole picture:
// a picture is one pixel wider than a cell so that no gap opens between cells, and the cell
// drawn later covers that pixel. Drawing each cell only over its own part gives the same
// picture as drawing them all in order, and lets a single cell be drawn again alone.
std::int64_t CellEnd(const CellEdges& edges, int i, int count, std::int32_t size) {
    return i + 1 < count ? edges.at[i + 1] : std::int64_t(edges.at[i]) + size;
}

// The texture cells' places on the canvas and the ones that show on it.
struct CellGrid {
    CellGrid(const TextureMap& map, const MapViewState& view, const MapViewCanvas& canvas)
        : cols(ColumnEdges(view)), rows(RowEdges(view)), size(CellPictureSize(view)),
          columnCount(Columns(map)), rowCount(Rows(map)) {
        const auto visible = [&](const CellEdges& e, int count, std::int32_t extent, int& first,
                                 int& last) {
            first = count;
            last = 0;
            for (int i = 0; i < count; ++i) {
                if (CellEnd(e, i, count, size) > 0 && e.at[i] < extent) {
                    first = std::min(first, i);
                    last = i + 1;
                }
            }
            if (first >= last)
                first = last = 0;
        };
        visible(cols, columnCount, canvas.width, firstColumn, lastColumn);
        visible(rows, rowCount, canvas.height, firstRow, lastRow);
    }
    std::int64_t Left(int i) const { return std::max<std::int64_t>(cols.at[i], 0); }
    std::int64_t Right(int i, std::int32_t width) const {
        return std::min<std::int64_t>(CellEnd(cols, i, columnCount, size), width);
    }
    std::int64_t Top(int j) const { return std::max<std::int64_t>(rows.at[j], 0); }
    std::int64_t Bottom(int j, std::int32_t height) const {
        return std::min<std::int64_t>(CellEnd(rows, j, rowCount, size), height);
    }

    CellEdges cols;
    CellEdges rows;
    std::int32_t size;
    int columnCount;
    int rowCount;
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};

// Most runs are a few pixels of one cell's row; a run is moved as two overlapping fixed-size
// moves from its ends (source and destination never overlap), so that runs of one size take
// the same way every time.
inline void CopyPixels(std::uint16_t* to, const std::uint16_t* from, std::size_t count) {
    // The cells' own widths at zoom 1, 2 and 4 take one move.
    if (count == 4 || count == 8 || count == 16) {
        if (count == 4)
            std::memcpy(to, from, 4 * sizeof(std::uint16_t));
        else if (count == 8)
            std::memcpy(to, from, 8 * sizeof(std::uint16_t));
        else
            std::memcpy(to, from, 16 * sizeof(std::uint16_t));
        return;
    }
    if (count > 32) {
        std::memcpy(to, from, count * sizeof(std::uint16_t));
    } else if (count >= 16) {
        std::memcpy(to, from, 16 * sizeof(std::uint16_t));
        std::memcpy(to + count - 16, from + count - 16, 16 * sizeof(std::uint16_t));
    } else if (count >= 8) {
        std::memcpy(to, from, 8 * sizeof(std::uint16_t));
        std::memcpy(to + count - 8, from + count - 8, 8 * sizeof(std::uint16_t));
    } else if (count >= 4) {
        std::memcpy(to, from, 4 * sizeof(std::uint16_t));
        std::memcpy(to + count - 4, from + count - 4, 4 * sizeof(std::uint16_t));
    } else {
        for (std::size_t k = 0; k < count; ++k)
            to[k] = from[k];
    }
}

// Copies the cell's picture over [x0, x1) x [y0, y1) of the view (already cut to it); the
// picture's top-left pixel lies at (cellX, cellY).
void CopyCellPart(const Bitmap16& picture, Bitmap16& screen, std::int64_t cellX, std::int64_t cellY,
                  std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    x1 = std::min(x1, cellX + picture.width);
    y1 = std::min(y1, cellY + picture.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (std::int64_t y = y0; y < y1; ++y)
        CopyPixels(screen.Row(std::int32_t(y)) + x0,
                   picture.Row(std::int32_t(y - cellY)) + (x0 - cellX), std::size_t(x1 - x0));
}

// The visible texture cells with index (row by row) below `stop`, each over its own part of
// the view, screen row by screen row, within the view rows [rowTop, rowEnd).
void DrawTextureCells(const TextureMap& map, const CellGrid& grid, const MapViewCanvas& canvas,
                      int stop, std::int64_t rowTop, std::int64_t rowEnd) {
    Bitmap16& screen = canvas.display->Screen();
    // Each visible column's part of a screen row, cut to the canvas.
    struct Segment {
        const std::uint16_t* source; // the segment's start in the picture's first row
        std::int64_t stride;         // the picture's width
        std::int64_t left;
        std::int64_t length;
    };
    std::vector<Segment> segments;
    segments.reserve(std::size_t(grid.lastColumn - grid.firstColumn));
    for (int j = grid.firstRow; j < grid.lastRow; ++j) {
        const int last = std::min(grid.lastColumn, stop - j * kTextureMapSide);
        if (last <= grid.firstColumn)
            return;
        if (grid.Top(j) >= rowEnd)
            return;
        if (grid.Bottom(j, canvas.height) <= rowTop)
            continue;
        segments.clear();
        std::int32_t pictureRows = INT32_MAX;
        for (int i = grid.firstColumn; i < last; ++i) {
            const Bitmap16* picture = map.CellScaledImage(i, j);
            if (!picture)
                continue;
            const std::int64_t left = grid.Left(i);
            const std::int64_t right = std::min<std::int64_t>(
                grid.Right(i, canvas.width), std::int64_t(grid.cols.at[i]) + picture->width);
            if (left < right)
                segments.push_back(Segment{picture->pixels + (left - grid.cols.at[i]),
                                           picture->width, left, right - left});
            pictureRows = std::min(pictureRows, picture->height);
        }
        const std::int64_t top = std::max(grid.Top(j), rowTop);
        const std::int64_t bottom = std::min<std::int64_t>(
            {grid.Bottom(j, canvas.height), std::int64_t(grid.rows.at[j]) + pictureRows, rowEnd});
        // A cell's rows one after another: its picture stays in the nearest cache.
        const std::int32_t firstPictureRow = std::int32_t(top - grid.rows.at[j]);
        const std::size_t screenWidth = std::size_t(screen.width);
        for (const Segment& segment : segments) {
            std::uint16_t* out = screen.Row(std::int32_t(top)) + segment.left;
            const std::uint16_t* in = segment.source + firstPictureRow * segment.stride;
            const std::size_t length = std::size_t(segment.length);
            for (std::int64_t y = top; y < bottom; ++y, out += screenWidth, in += segment.stride)
                CopyPixels(out, in, length);
        }
    }
}

// Makes sure every visible cell has a picture of the view's cell size, preparing them again
// once when one has none or one of another size. The first visible cell (row by row) without
// a picture afterwards, or kCellCount when every one has one.
int FirstVisibleCellWithoutPicture(TextureMap& map, const MapViewState& view,
                                   const CellGrid& grid) {
    const auto scan = [&](bool sizeMatters) {
        for (int j = grid.firstRow; j < grid.lastRow; ++j) {
            for (int i = grid.firstColumn; i < grid.lastColumn; ++i) {
                const Bitmap16* picture = map.CellScaledImage(i, j);
                if (!picture || (sizeMatters && picture->width != grid.size))
                    return j * kTextureMapSide + i;
            }
        }
        return kCellCount;
    };
    // A tile painted in since the last zoom may still hold a picture of an older zoom.
    if (scan(true) >= kCellCount)
        return kCellCount;
    map.PrepareCellImages(view.zoom, grid.size);
    return scan(false);
}

// Fills everything of the canvas outside `cover` with the colour, within `clip`.
void FillOutside(Bitmap16& screen, const MapViewCanvas& canvas, const ClipRect& clip,
                 const Cover& cover, std::uint16_t colour) {
    const std::int64_t x0 = std::clamp<std::int64_t>(cover.x0, 0, canvas.width);
    const std::int64_t x1 = std::clamp<std::int64_t>(cover.x1, x0, canvas.width);
    const std::int64_t y0 = std::clamp<std::int64_t>(cover.y0, 0, canvas.height);
    const std::int64_t y1 = std::clamp<std::int64_t>(cover.y1, y0, canvas.height);
    if (x0 >= x1 || y0 >= y1) {
        screen.Fill(colour, 0, 0, canvas.width, canvas.height, &clip);
        return;
    }
    const auto fill = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        if (l < r && t < b)
            screen.Fill(colour, std::int32_t(l), std::int32_t(t), std::int32_t(r - l),
                        std::int32_t(b - t), &clip);
    };
    fill(0, 0, canvas.width, y0);
    fill(0, y1, canvas.width, canvas.height);
    fill(0, y0, x0, y1);
    fill(x1, y0, canvas.width, y1);
}

// The square the height, light and slope pictures are stretched over.
Cover MapSquare(const MapViewState& view) {
    const float s = view.MapPixels();
    const std::int64_t x = PixelOf(-view.originU * s);
    const std::int64_t y = PixelOf(-view.originV * s);
    const std::int64_t side = PixelOf(s);
    return Cover{x, y, x + side, y + side};
}

// The drawing calls of the overlays on one band of the view (see ObjectView::banded): the
// rows of the screen the band's target holds, moved up by its top.
struct BandPen {
    const ObjectView& objects;
    void HLine(std::int32_t x0, std::int32_t x1, std::int32_t y, std::uint16_t colour) const {
        objects.target->HLine(x0, x1, Row(y), colour);
    }
    void VLine(std::int32_t x, std::int32_t y0, std::int32_t y1, std::uint16_t colour) const {
        objects.target->VLine(x, Row(y0), Row(y1), colour);
    }
    void Rectangle(FloatPoint corner0, FloatPoint corner1, std::uint16_t colour) const {
        objects.target->Outline(PixelOf(corner0.x), Row(PixelOf(corner0.y)), PixelOf(corner1.x),
                                Row(PixelOf(corner1.y)), colour);
    }
    std::int32_t Row(std::int32_t y) const {
        return std::int32_t(std::max<std::int64_t>(std::int64_t(y) - objects.bandTop, INT32_MIN));
    }
};

void DrawGrid(const BandPen& pen, const MapViewState& view, const MapViewCanvas& canvas) {
    const std::uint16_t black = Display::Pack(0, 0, 0);
    const float s = view.MapPixels();
    const float cell = s / float(kTextureMapSide);
    const float offsetU = view.originU * s;
    const float offsetV = view.originV * s;
    const std::int32_t right = PixelOf((1 - view.originU) * s);
    const std::int32_t bottom = PixelOf((1 - view.originV) * s);
    for (int i = 0; i < kTextureMapSide; ++i) {
        const std::int32_t y = PixelOf(float(i) * cell - offsetV);
        const std::int32_t x = PixelOf(float(i) * cell - offsetU);
        if (y >= 0 && y < canvas.height)
            pen.HLine(0, std::min(right, canvas.width - 1), y, black);
        if (x >= 0 && x < canvas.width)
            pen.VLine(x, 0, std::min(bottom, canvas.height - 1), black);
    }
    // Labels wholly off the view are left out; one that starts left of or above it still
    // shows its visible part.
    constexpr std::int32_t kLabelReach = 256;
    for (int i = 0; i < kTextureMapSide; ++i) {
        const std::int32_t x = PixelOf(float(i) * cell - offsetU);
        if (x < canvas.width && x > -kLabelReach)
            pen.objects.DrawText(x, 0, FormatC("%d", int(kGridSpacing) * i), false);
    }
    for (int i = 1; i < kTextureMapSide; ++i) {
        const std::int32_t y = PixelOf(float(i) * cell - offsetV);
        if (y < canvas.height && y > -kLabelReach)
            pen.objects.DrawText(0, y, FormatC("%d", int(kGridSpacing) * i), false);
    }
}

FloatPoint WorldToView(const MapViewState& view, float x, float z) {
    return MapToView(view, WorldToMap(x, z));
}

void DrawPlayfieldFrames(const BandPen& pen, const MapViewState& view,
                         const EnvironmentSettings& environment) {
    pen.Rectangle(WorldToView(view, kPlayfieldBorder, kPlayfieldBorder),
                  WorldToView(view, kPlayfieldBorder + kMaxPlayfieldAspect,
                              kPlayfieldBorder + kMaxPlayfieldAspect),
                  Display::Pack(255, 0, 0));
    const Playfield playfield = PlayfieldOf(environment);
    pen.Rectangle(WorldToView(view, playfield.originX, playfield.originZ),
                  WorldToView(view, playfield.originX + playfield.aspect,
                              playfield.originZ + playfield.aspect),
                  Display::Pack(0, 255, 0));
}

void DrawMeasuringLine(const BandPen& pen, const MapViewState& view) {
    const FloatPoint a = MapToView(view, view.measureA);
    const FloatPoint b = MapToView(view, view.measureB);
    pen.objects.DrawLine(a, b, Display::Pack(255, 255, 0));
    const float du = view.measureA.u - view.measureB.u;
    const float dv = view.measureA.v - view.measureB.v;
    const float metres = std::sqrt(du * du + dv * dv) * kMapSize;
    pen.objects.DrawText(PixelOf((a.x + b.x) / 2), PixelOf((a.y + b.y) / 2),
                         FormatC("%.2f", double(metres)), false);
}

ObjectView ObjectViewFor(const AppState& state, const MapViewState& view,
                         const MapViewCanvas& canvas) {
    ObjectView objects;
    objects.target = &canvas.display->Screen();
    objects.display = canvas.display;
    objects.originU = view.originU;
    objects.originV = view.originV;
    objects.scale = view.MapPixels();
    objects.width = canvas.width;
    objects.height = canvas.height;
    objects.showObjectTypes = state.viewOptions.ShowObjectTypes;
    objects.showObjectNames = state.viewOptions.ShowObjectNames;
    objects.showObjectRotations = state.viewOptions.ShowObjectRotations;
    objects.showOrderPoints = state.viewOptions.ShowOrderPoints;
    return objects;
}

// The view is drawn in bands of rows, side by side on the worker threads, two a thread (so
// that a thread held up by the system leaves its second one to the others; each band plans
// its stretches anew and walks every object). Each band draws exactly the pixels of its rows
// that drawing the whole view at once gives, so the picture does not depend on how many
// threads drew it.
constexpr int kBandsPerThread = 2;

// Rows [top, bottom) of the view: band `index` of `count` equal ones.
struct RowBand {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};
RowBand BandOf(int index, int count, std::int32_t height) {
    const std::int64_t rows = (std::int64_t(height) + count - 1) / count;
    const std::int64_t top = std::min<std::int64_t>(rows * index, height);
    return RowBand{std::int32_t(top), std::int32_t(std::min<std::int64_t>(top + rows, height))};
}

// What the layer needs before its bands are drawn, made on the calling thread: the texture
// cells' pictures and the slope map's classification are brought up to date here.
struct LayerPlan {
    const Bitmap16* picture = nullptr; // the height or light picture
    const TextureMap* map = nullptr;
    std::optional<CellGrid> grid;
    int stop = kCellCount;
    Cover cover;     // what the layer covers; grey around it
    Cover stretched; // where the height, light or slope picture lands
    bool cellsComplete = true;
};

LayerPlan PlanLayer(MapDocument& document, const MapViewState& view, const MapViewCanvas& canvas) {
    LayerPlan plan;
    plan.stretched = MapSquare(view);
    switch (view.layer) {
    case MapLayer::HeightMap:
        plan.picture = document.layers.HeightSurface();
        if (plan.picture)
            plan.cover = plan.stretched;
        return plan;
    case MapLayer::SlopeMap:
        if (document.slopeMap) {
            document.slopeMap->Surface();
            plan.cover = plan.stretched;
        }
        return plan;
    case MapLayer::TextureMap:
    case MapLayer::LightMap:
        break;
    }
    TextureMap* map = document.textureMap.get();
    if (!map)
        return plan;
    plan.map = map;
    plan.grid.emplace(*map, view, canvas);
    const CellGrid& grid = *plan.grid;
    plan.stop = FirstVisibleCellWithoutPicture(*map, view, grid);
    plan.cellsComplete = plan.stop >= kCellCount;
    if (plan.cellsComplete && grid.columnCount == kTextureMapSide &&
        grid.rowCount == kTextureMapSide)
        plan.cover = Cover{grid.cols.at[0], grid.rows.at[0],
                           CellEnd(grid.cols, grid.columnCount - 1, grid.columnCount, grid.size),
                           CellEnd(grid.rows, grid.rowCount - 1, grid.rowCount, grid.size)};
    if (view.layer == MapLayer::LightMap)
        plan.picture = document.layers.LightSurface();
    return plan;
}

// The layer with the background it does not cover, within the view rows [top, bottom).
void DrawLayerBand(const MapDocument& document, const MapViewState& view,
                   const MapViewCanvas& canvas, const LayerPlan& plan, std::int32_t top,
                   std::int32_t bottom) {
    Bitmap16& screen = canvas.display->Screen();
    const ClipRect clip{0, top, canvas.width, bottom};
    FillOutside(screen, canvas, clip, plan.cover, Display::Pack(128, 128, 128));
    const float s = view.MapPixels();
    const Cover& square = plan.stretched;
    switch (view.layer) {
    case MapLayer::HeightMap:
        if (plan.picture)
            plan.picture->StretchBlit(screen, std::int32_t(square.x0), std::int32_t(square.y0),
                                      PixelOf(s), PixelOf(s), &clip, 0.0f, 0.0f, 1.0f, 1.0f);
        return;
    case MapLayer::SlopeMap:
        if (document.slopeMap)
            document.slopeMap->DrawSlopeLayer(screen, MapPoint{view.originU, view.originV}, s,
                                              clip);
        return;
    case MapLayer::TextureMap:
    case MapLayer::LightMap:
        break;
    }
    if (!plan.map)
        return;
    DrawTextureCells(*plan.map, *plan.grid, canvas, plan.stop, top, bottom);
    if (plan.picture)
        plan.picture->ModulateBlit(screen, std::int32_t(square.x0), std::int32_t(square.y0),
                                   PixelOf(s), PixelOf(s), &clip, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Grid, playfield frames, props, objects, measuring line and status text, in that order,
// on one band (or the whole view).
void DrawOverlays(const AppState& state, const MapDocument& document, const ObjectView& objects,
                  const MapViewCanvas& canvas) {
    const MapViewState& view = state.mapView;
    const EditMode mode = state.editMode;
    const BandPen pen{objects};
    if (state.viewOptions.ShowGrid)
        DrawGrid(pen, view, canvas);
    DrawPlayfieldFrames(pen, view, document.environment);
    if (state.viewOptions.ShowProps && document.props)
        document.props->DrawProps(mode != EditMode::PropEdit, objects);
    if (state.viewOptions.ShowObjects || mode == EditMode::ObjectEdit) {
        if (const ScriptContainer* scripts = CurrentScriptContainer())
            scripts->DrawAll(mode == EditMode::ObjectEdit ? document.currentScript : nullptr,
                             objects);
    }
    // The points being edited lie undimmed over the dimmed rest, whatever else is shown.
    if (mode == EditMode::PointEdit && document.currentScript) {
        if (const Action* owner = document.currentScript->CurrentPointListOwner()) {
            ObjectView editing = objects;
            editing.showOrderPoints = true;
            owner->Draw(false, editing);
        }
    }
    if (view.measureASet && view.measureBSet)
        DrawMeasuringLine(pen, view);
    const std::string status =
        canvas.statusText ? MapViewStatusText(mode, document.environment) : std::string();
    if (!status.empty())
        objects.DrawText(0, 10, status, false);
}

} // namespace

std::string MapViewStatusText(EditMode mode, const EnvironmentSettings& environment) {
    switch (mode) {
    case EditMode::None:
        return {};
    case EditMode::TextureEdit:
        return "Texture Edit";
    case EditMode::PropEdit:
        return "Prop Edit";
    case EditMode::ObjectEdit:
        return "Object Edit";
    case EditMode::PointEdit:
        return "Point Edit, <ESC> to exit";
    case EditMode::Measure:
        return "Measure Mode";
    case EditMode::PlayfieldEdit:
        return FormatC("Playfield Edit: Origin<%.1f,%.1f>, Aspect<%.1f>",
                       double(environment.playfieldOriginX), double(environment.playfieldOriginZ),
                       double(environment.playfieldAspect));
    }
    return {};
}

MapViewCanvas CanvasFor(Display& display, std::int32_t viewWidth, std::int32_t viewHeight) {
    return MapViewCanvas{&display, std::clamp(viewWidth, 0, display.ScreenWidth()),
                         std::clamp(viewHeight, 0, display.ScreenHeight())};
}

bool DrawMapView(const AppState& state, MapDocument& document, const MapViewCanvas& canvas) {
    if (!canvas.display || canvas.width <= 0 || canvas.height <= 0)
        return true;
    Display& display = *canvas.display;
    const MapViewState& view = state.mapView;
    const LayerPlan plan = PlanLayer(document, view, canvas);
    const ObjectView whole = ObjectViewFor(state, view, canvas);
    const auto layerRows = [&](std::int32_t top, std::int32_t bottom) {
        bottom = std::min(bottom, canvas.height);
        if (top < bottom)
            DrawLayerBand(document, view, canvas, plan, top, bottom);
    };
    const int threads = ParallelThreadCount();
    if (threads <= 1) {
        layerRows(0, canvas.height);
        DrawOverlays(state, document, whole, canvas);
        return plan.cellsComplete;
    }
    const int bands = kBandsPerThread * threads;
    if (!display.DrawsTextInBands()) {
        RunParallel(bands, [&](int index) {
            const RowBand band = BandOf(index, bands, canvas.height);
            layerRows(band.top, band.bottom);
        });
        DrawOverlays(state, document, whole, canvas);
        return plan.cellsComplete;
    }
    // Drawing the scripts names the points of their point lists; that is done here once, on
    // this thread and with nothing to draw on, so that the bands only read the names.
    const ScriptContainer* scripts = CurrentScriptContainer();
    if (scripts && (state.viewOptions.ShowObjects || state.editMode == EditMode::ObjectEdit))
        scripts->DrawAll(state.editMode == EditMode::ObjectEdit ? document.currentScript : nullptr,
                         ObjectView{});
    // Each band draws its rows of the layer and then the overlays over them: no other band
    // touches those rows. The bands reach down to the screen's last row, as the overlays
    // drawn in one piece would.
    Bitmap16& screen = display.Screen();
    RunParallel(bands, [&](int index) {
        const RowBand band = BandOf(index, bands, screen.height);
        if (band.top >= band.bottom)
            return;
        layerRows(band.top, band.bottom);
        Bitmap16 rows(screen.Row(band.top), screen.width, band.bottom - band.top);
        ObjectView objects = whole;
        objects.target = &rows;
        objects.banded = true;
        objects.bandTop = band.top;
        DrawOverlays(state, document, objects, canvas);
    });
    return plan.cellsComplete;
}

bool DrawChangedTextureCells(MapDocument& document, const MapViewState& view,
                             const MapViewCanvas& canvas, ClipRect& drawn) {
    drawn = ClipRect{};
    TextureMap* map = document.textureMap.get();
    if (!map || !canvas.display || canvas.width <= 0 || canvas.height <= 0)
        return true;
    const CellGrid grid(*map, view, canvas);
    const int stop = FirstVisibleCellWithoutPicture(*map, view, grid);
    // The cells drawn are the changed ones before the first without a picture, as if drawn
    // one by one in order: each covers only its own part of the view, so rows of cells are
    // drawn side by side when they hold many pixels.
    std::int64_t changed = 0;
    for (int j = grid.firstRow; j < grid.lastRow; ++j)
        for (int i = grid.firstColumn; i < grid.lastColumn && j * kTextureMapSide + i < stop; ++i)
            changed += map->IsCellChanged(i, j);
    const std::int64_t rows = grid.lastRow - grid.firstRow;
    if (changed == 0 || rows <= 0)
        return stop >= kCellCount;
    Bitmap16& screen = canvas.display->Screen();
    std::mutex covered;
    const auto drawRows = [&](std::int64_t first, std::int64_t end) {
        ClipRect part{};
        const auto cover = [&part](std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                   std::int64_t y1) {
            if (x0 >= x1 || y0 >= y1)
                return;
            if (part.right <= part.left) {
                part = ClipRect{std::int32_t(x0), std::int32_t(y0), std::int32_t(x1),
                                std::int32_t(y1)};
                return;
            }
            part.left = std::min(part.left, std::int32_t(x0));
            part.top = std::min(part.top, std::int32_t(y0));
            part.right = std::max(part.right, std::int32_t(x1));
            part.bottom = std::max(part.bottom, std::int32_t(y1));
        };
        for (int j = grid.firstRow + int(first); j < grid.firstRow + int(end); ++j) {
            for (int i = grid.firstColumn; i < grid.lastColumn; ++i) {
                if (j * kTextureMapSide + i >= stop)
                    break;
                if (!map->IsCellChanged(i, j))
                    continue;
                if (const Bitmap16* picture = map->CellScaledImage(i, j)) {
                    const std::int64_t right =
                        std::min(grid.Right(i, canvas.width),
                                 std::int64_t(grid.cols.at[i]) + picture->width);
                    const std::int64_t bottom =
                        std::min(grid.Bottom(j, canvas.height),
                                 std::int64_t(grid.rows.at[j]) + picture->height);
                    CopyCellPart(*picture, screen, grid.cols.at[i], grid.rows.at[j], grid.Left(i),
                                 grid.Top(j), right, bottom);
                    cover(grid.Left(i), grid.Top(j), right, bottom);
                }
            }
        }
        if (part.right <= part.left)
            return;
        std::lock_guard<std::mutex> lock(covered);
        if (drawn.right <= drawn.left) {
            drawn = part;
            return;
        }
        drawn.left = std::min(drawn.left, part.left);
        drawn.top = std::min(drawn.top, part.top);
        drawn.right = std::max(drawn.right, part.right);
        drawn.bottom = std::max(drawn.bottom, part.bottom);
    };
    const std::int64_t cellPixels = std::int64_t(grid.size) * grid.size;
    RunParallelRows(rows, changed * cellPixels / rows, drawRows);
    return stop >= kCellCount;
}

} // namespace moxel
