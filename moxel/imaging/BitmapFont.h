#pragma once
// A small fixed bitmap font for drawing text without a window toolkit: 5 × 7 glyphs of the
// printable ASCII characters in cells of 6 × 8 pixels; other characters draw as a box.

#include "imaging/Bitmap16.h"

#include <cstdint>
#include <string>

namespace moxel {

struct BitmapFont {
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;    // pixels from one character to the next
    static constexpr int kLineHeight = 8; // pixels from one line of text to the next

    // Rows of the glyph top-down, the leftmost pixel in bit 4.
    static const std::uint8_t* Glyph(unsigned char c);
    static std::int32_t TextWidth(const std::string& text) {
        return std::int32_t(text.size()) * kAdvance;
    }
    // Sets the glyph pixels of `text` with (x, y) the top left of its first cell; pixels
    // outside the bitmap are skipped. A line break starts a new line at x.
    static void Draw(Bitmap16& bitmap, std::int32_t x, std::int32_t y, const std::string& text,
                     std::uint16_t colour);
    // Draw(x + 1, y + 1, shadow) then Draw(x, y, colour), in one pass over the pixels.
    static void DrawShadowed(Bitmap16& bitmap, std::int32_t x, std::int32_t y,
                             const std::string& text, std::uint16_t colour, std::uint16_t shadow);
};

} // namespace moxel
