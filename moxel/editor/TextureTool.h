#pragma once
// TextureEdit: painting the texture map with the brush. A stroke runs from the press through
// the moves with the button held to the release; the cells as the stroke found them are kept
// for the one level of undo, and the release reports the cells the stroke changed. The brush
// outline follows the pointer, inverted directly on the window.

#include <cstdint>
#include <vector>

#include "editor/MapTool.h"
#include "editor/MapViewGeometry.h"

namespace moxel {

class TextureMap;
class TextureTile;

class TextureTool : public MapTool {
public:
    void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) override;
    void Release(MapToolHost& host) override;
    void Move(MapToolHost& host, std::int32_t x, std::int32_t y) override;
    void Draw(MapToolHost& host) override;
    void Redrawn() override { outlineShown = false; }
    void Leave(MapToolHost& host) override;
    bool Undo(MapToolHost& host) override;

    // Between the first paint of a stroke and the release.
    bool StrokeOpen() const { return strokeOpen; }
    bool BrushOutlineShown() const { return outlineShown; }

    // Keeps the map's cells as they are before a stroke.
    void BeginStroke(const TextureMap& map);
    // Whether the cells kept by the last BeginStroke can be put back: not before the first
    // stroke, and not once every cell was replaced since (another family, a read map file).
    bool UndoAvailable(const TextureMap& map) const;
    // Puts back the cells kept by the last BeginStroke (again on a second call) and marks
    // every cell changed; false when undo is not available.
    bool UndoStroke(TextureMap& map) const;

private:
    void EraseOutline(MapToolHost& host);

    bool strokeOpen = false;
    // The cells before the last stroke, and the generation of the cells they were taken
    // from; empty before the first stroke.
    std::vector<const TextureTile*> beforeStroke;
    std::uint64_t beforeGeneration = 0;
    // The outline as it was inverted on the window, to be inverted back.
    PixelRect outline;
    bool outlineShown = false;
};

} // namespace moxel
