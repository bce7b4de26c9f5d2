#include "editor/TextureTool.h"

#include "document/MapDocument.h"
#include "editor/MapViewDrawing.h"
#include "editor/MapViewState.h"
#include "editor/UserInterface.h"
#include "imaging/Display.h"
#include "terrain/TextureMap.h"

namespace moxel {

void TextureTool::Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool) {
    MapDocument& document = host.Document();
    TextureMap* map = document.textureMap.get();
    if (!map)
        return;
    if (!strokeOpen) {
        beforeStroke = map->Cells();
        beforeGeneration = map->CellsGeneration();
        strokeOpen = true;
    }
    MapViewState& view = host.View();
    const MapPoint p = ViewToMap(view, x, y);
    map->PaintAt(p.u, p.v);
    Display* display = CurrentDisplay();
    if (!display || !view.redrawEnabled)
        return;
    ClipRect drawn;
    if (!DrawChangedTextureCells(document, view,
                                 CanvasFor(*display, host.ViewWidth(), host.ViewHeight()), drawn))
        host.Ui().ShowMessage(kMissingCellPictureMessage, kMoxelCaption, MessageIcon::None);
    // Only the changed cells are presented, so the outline on the window would stay over
    // the cells beneath it: it is taken off first.
    EraseOutline(host);
    display->PresentRect(drawn);
}

void TextureTool::Release(MapToolHost& host) {
    if (!strokeOpen)
        return;
    strokeOpen = false;
    if (const TextureMap* map = host.Document().textureMap.get();
        map && beforeGeneration == map->CellsGeneration()) {
        StrokeEdit stroke;
        const std::vector<const TextureTile*>& cells = map->Cells();
        for (std::size_t i = 0; i < cells.size() && i < beforeStroke.size(); ++i)
            if (cells[i] != beforeStroke[i])
                stroke.cells.push_back(CellChange{std::int32_t(i % std::size_t(map->Width())),
                                                  std::int32_t(i / std::size_t(map->Width())),
                                                  beforeStroke[i], cells[i]});
        if (!stroke.cells.empty())
            host.EditFinished(stroke);
    }
    // The stroke drew bare texture cells; the whole view (light, grid, objects) is shown
    // again over them.
    host.Redraw();
}

void TextureTool::Move(MapToolHost& host, std::int32_t x, std::int32_t y) {
    const TextureMap* map = host.Document().textureMap.get();
    if (!map)
        return;
    EraseOutline(host);
    outline = BrushOutlineRect(host.View(), map->BrushSize(), x, y);
    Draw(host);
    outlineShown = true;
}

void TextureTool::Draw(MapToolHost&) {
    Display* display = CurrentDisplay();
    if (!display || outline.width <= 0 || outline.height <= 0)
        return;
    const PixelRect& r = outline;
    // Four edges, each pixel inverted once (a corner inverted twice would not show).
    display->InvertRect(r.x, r.y, r.width, 1);
    if (r.height > 1)
        display->InvertRect(r.x, r.y + r.height - 1, r.width, 1);
    if (r.height > 2) {
        display->InvertRect(r.x, r.y + 1, 1, r.height - 2);
        if (r.width > 1)
            display->InvertRect(r.x + r.width - 1, r.y + 1, 1, r.height - 2);
    }
}

void TextureTool::Leave(MapToolHost& host) {
    EraseOutline(host);
}

void TextureTool::EraseOutline(MapToolHost& host) {
    if (!outlineShown)
        return;
    // Inverting again takes it off.
    Draw(host);
    outlineShown = false;
}

} // namespace moxel
