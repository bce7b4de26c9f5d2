#pragma once
// TextureEdit: painting the texture map with the brush. A stroke runs from the press through
// the moves with the button held to the release, which reports the cells the stroke changed.
// The brush outline follows the pointer, inverted directly on the window.

#include "editor/MapTool.h"
#include "editor/MapViewGeometry.h"

#include <cstdint>
#include <vector>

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

    // Between the first paint of a stroke and the release.
    bool StrokeOpen() const { return strokeOpen; }
    bool BrushOutlineShown() const { return outlineShown; }

private:
    void EraseOutline(MapToolHost& host);

    bool strokeOpen = false;
    // The cells as the open stroke found them, and the generation of the cells they were
    // taken from: what the release tells the changed cells by.
    std::vector<const TextureTile*> beforeStroke;
    std::uint64_t beforeGeneration = 0;
    // The outline as it was inverted on the window, to be inverted back.
    PixelRect outline;
    bool outlineShown = false;
};

} // namespace moxel
