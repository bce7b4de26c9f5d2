#pragma once
// Drawing the map view into the display's screen bitmap: the shown layer, the grid with its
// labels, the playfield frames, the props, the scripts' objects, the measuring line and the
// status text, in that order. Presenting the picture and the tool panel's pictures are the
// controller's.

#include "document/EditMode.h"
#include "editor/AppState.h"
#include "editor/MapViewGeometry.h"
#include "imaging/ClipRect.h"

#include <cstdint>
#include <string>

namespace moxel {

class Display;

inline constexpr const char* kMissingCellPictureMessage = "Couldn't get cached texture!";

// The status text drawn at (0, 10) in each edit mode; empty for None.
std::string MapViewStatusText(EditMode mode, const EnvironmentSettings& environment);

// The part of the screen bitmap a redraw works in: the view's size cut to the screen.
struct MapViewCanvas {
    Display* display = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Off for pictures of the map made outside the editor: the text names the edit mode.
    bool statusText = true;
};
MapViewCanvas CanvasFor(Display& display, std::int32_t viewWidth, std::int32_t viewHeight);

// Everything but the tool panel's pictures, into the screen bitmap. False when a texture cell
// had no picture even after the pictures were prepared again: the layer then stopped at that
// cell and the caller reports kMissingCellPictureMessage.
bool DrawMapView(const AppState& state, MapDocument& document, const MapViewCanvas& canvas);

// The texture cells whose changed flag is set, as a full redraw of the texture layer would
// show them; false as for DrawMapView. `drawn` becomes the part of the view they cover (empty
// when none was drawn).
bool DrawChangedTextureCells(MapDocument& document, const MapViewState& view,
                             const MapViewCanvas& canvas, ClipRect& drawn);

} // namespace moxel
