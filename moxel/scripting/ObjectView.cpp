/*
 * Draws in view coordinates onto a target that may hold just a band of the view's rows. Callers
 * pass rows of the whole view, and the shift by bandTop happens here at the last step. Text takes
 * another way, through the display, which gets the band's limits instead of shifted rows.
 */
#include "scripting/ObjectView.h"

#include "imaging/Display.h"

#include <algorithm>

namespace moxel {

namespace {

// A row of the view as a row of a band's target; rows far away stay far away.
std::int32_t BandRow(std::int32_t y, std::int32_t bandTop) {
    // Subtracted in 64 bits and held at the lowest 32-bit value, so a far row cannot wrap round
    // into the band.
    return std::int32_t(std::max<std::int64_t>(std::int64_t(y) - bandTop, INT32_MIN));
}

} // namespace

void ObjectView::DrawText(std::int32_t x, std::int32_t y, const std::string& text,
                          bool dimmed) const {
    if (!display)
        return;
    if (!banded) {
        display->DrawText(x, y, text, dimmed);
        return;
    }
    if (target)
        display->DrawTextInBand(x, y, text, dimmed, bandTop, bandTop + target->height);
}

void ObjectView::DrawLine(FloatPoint from, FloatPoint to, std::uint16_t colour) const {
    if (target)
        target->Line(PixelOf(from.x), BandRow(PixelOf(from.y), bandTop), PixelOf(to.x),
                     BandRow(PixelOf(to.y), bandTop), colour);
}

void ObjectView::Stamp(const Bitmap16& picture, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h, std::uint16_t colour) const {
    if (!target)
        return;
    // The clip is the whole view in target rows: height 600 with bandTop 200 gives -200 to 400.
    const ClipRect clip{0, BandRow(0, bandTop), width, BandRow(height, bandTop)};
    picture.StampScaled(*target, x, BandRow(y, bandTop), w, h, colour, &clip);
}

void ObjectView::Plot(std::int64_t x, std::int64_t y, std::uint16_t colour) const {
    if (target && x >= 0 && y >= 0 && x < width && y < height)
        target->SetPixel(std::int32_t(x), std::int32_t(y - bandTop), colour);
}

std::uint16_t ScriptColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Display::Pack(r, g, b);
}

std::uint16_t DimmedColour() {
    return Display::Pack(128, 128, 128);
}

} // namespace moxel
