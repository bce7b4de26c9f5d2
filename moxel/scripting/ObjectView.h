#pragma once
// What mission objects, point lists and scripts need to draw themselves into the map view:
// the target bitmap, the map part it shows and the view's display toggles.

#include "imaging/Bitmap16.h"
#include "terrain/MapGeometry.h"

#include <cstdint>
#include <string>

namespace moxel {

class Display;

// A screen coordinate truncated toward zero to a whole pixel; far-away and undefined values
// (objects read from damaged files) are held at a distance no view reaches.
inline std::int32_t PixelOf(float value) {
    constexpr float kFar = 1.0e8f;
    if (!(value > -kFar))
        return value != value ? 0 : -std::int32_t(kFar);
    if (value > kFar)
        return std::int32_t(kFar);
    return std::int32_t(value);
}

struct ObjectView {
    // Usually the display's screen bitmap; nothing is drawn without one. When `banded`, it
    // holds only the view's rows from bandTop on (a band of the screen drawn apart from the
    // others): every drawing call then lands there moved up by bandTop, so that the band's
    // pixels are the ones a drawing of the whole view gives.
    Bitmap16* target = nullptr;
    bool banded = false;
    std::int32_t bandTop = 0;
    // Text goes through the display onto its screen; without a display no text is drawn.
    Display* display = nullptr;
    // The map point at the view's top-left corner.
    float originU = 0;
    float originV = 0;
    // Pixels for the whole map side at the current zoom.
    float scale = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool showObjectTypes = true;
    bool showObjectNames = true;
    bool showObjectRotations = true;
    bool showOrderPoints = true;

    FloatPoint ToScreen(MapPoint p) const {
        return FloatPoint{(p.u - originU) * scale, (p.v - originV) * scale};
    }
    void DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) const;
    // A line between two screen points given as floats (truncated to whole pixels).
    void DrawLine(FloatPoint from, FloatPoint to, std::uint16_t colour) const;
    // `picture`'s silhouette scaled to w x h at (x, y), cut to the view.
    void Stamp(const Bitmap16& picture, std::int32_t x, std::int32_t y, std::int32_t w,
               std::int32_t h, std::uint16_t colour) const;
    // One pixel, left out beyond the view.
    void Plot(std::int64_t x, std::int64_t y, std::uint16_t colour) const;
    // Whether nothing drawn within rows [top, bottom] can reach the target: a drawing that
    // lies wholly outside a band is skipped there.
    bool MissesRows(std::int64_t top, std::int64_t bottom) const {
        return !target ||
               (banded && (bottom < bandTop || top >= std::int64_t(bandTop) + target->height));
    }
};

// Display pixels of the colours the scripting layer draws with.
std::uint16_t ScriptColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::uint16_t DimmedColour();

} // namespace moxel
