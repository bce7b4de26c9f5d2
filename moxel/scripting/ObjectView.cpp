#include "scripting/ObjectView.h"

#include "imaging/Display.h"

namespace moxel {

void ObjectView::DrawText(std::int32_t x, std::int32_t y, const std::string& text,
                          bool dimmed) const {
    if (display)
        display->DrawText(x, y, text, dimmed);
}

void ObjectView::DrawLine(FloatPoint from, FloatPoint to, std::uint16_t colour) const {
    if (target)
        target->Line(PixelOf(from.x), PixelOf(from.y), PixelOf(to.x), PixelOf(to.y), colour);
}

std::uint16_t ScriptColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Display::Pack(r, g, b);
}

std::uint16_t DimmedColour() {
    return Display::Pack(128, 128, 128);
}

} // namespace moxel
