/*
 * Checks the glyph table of the font and then the two drawing routines against slower ways of
 * producing the same picture. The drawing tests build one text holding all 256 byte values, draw
 * it from several starts into two bitmaps with the same background, and compare the whole buffers.
 * A stray write inside the bitmap therefore fails as surely as a missing stroke.
 */
#include "imaging/BitmapFont.h"

#include "imaging/Bitmap16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace moxel {
namespace {

TEST(BitmapFont, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::string> seen;
    // Characters 33 to 126 are those with a visible shape; the space, 32, stays out because the
    // checks below demand at least one set bit and no repeated shape.
    for (int c = 33; c < 127; ++c) {
        const std::uint8_t* g = BitmapFont::Glyph(static_cast<unsigned char>(c));
        const std::string rows(g, g + BitmapFont::kGlyphHeight);
        EXPECT_NE(rows, std::string(BitmapFont::kGlyphHeight, '\0')) << char(c);
        EXPECT_TRUE(seen.insert(rows).second) << "duplicate glyph " << char(c);
        // A row keeps its leftmost column in bit kGlyphWidth - 1, so a value of 1 << kGlyphWidth
        // or more would have bits outside the cell.
        for (int r = 0; r < BitmapFont::kGlyphHeight; ++r)
            EXPECT_LT(g[r], 1 << BitmapFont::kGlyphWidth);
    }
    // Three characters take six pixels each, so the gap after the last one counts towards the
    // width.
    EXPECT_EQ(BitmapFont::TextWidth("abc"), 18);
}

// BitmapFont::Draw (a row of a glyph at a time where the glyph lies wholly inside) against
// setting the glyphs' pixels one by one, for every character, at the edges and across them,
// over a patterned background that must show between the strokes.
TEST(BitmapFont, DrawMatchesSettingEachPixel) {
    // The leading '\r' must neither draw nor move the cursor. A zero byte is part of the text too,
    // so drawing has to go by the string's length.
    std::string text = "\r";
    for (int c = 0; c < 256; ++c)
        if (c != '\n' && c != '\r')
            text += char(c);
    // Index 120 leaves 119 glyphs on the first line and 135 on the third, so breaks are met with
    // glyphs on both sides.
    text.insert(120, "\nsecond line\n");
    const auto draw = [&](Bitmap16& b, std::int32_t x, std::int32_t y, bool plain) {
        if (!plain) {
            BitmapFont::Draw(b, x, y, text, 0x7BEF);
            return;
        }
        // The cursor is 64 bits wide, so adding advances and columns to it cannot overflow, and
        // each pixel is tested against the bitmap before Row is called.
        std::int64_t cx = x, cy = y;
        for (const char ch : text) {
            if (ch == '\n') {
                cx = x;
                cy += BitmapFont::kLineHeight;
                continue;
            }
            if (ch == '\r')
                continue;
            const std::uint8_t* rows = BitmapFont::Glyph(static_cast<unsigned char>(ch));
            for (int r = 0; r < BitmapFont::kGlyphHeight; ++r)
                for (int c = 0; c < BitmapFont::kGlyphWidth; ++c)
                    if ((rows[r] >> (BitmapFont::kGlyphWidth - 1 - c)) & 1 && cx + c >= 0 &&
                        cx + c < b.width && cy + r >= 0 && cy + r < b.height)
                        b.Row(std::int32_t(cy + r))[cx + c] = 0x7BEF;
            cx += BitmapFont::kAdvance;
        }
    };
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {3, 5}, {-2, -3}, {-700, 10}, {1, 14}, {5, -20}, {-1000, -1000}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        auto fast = Bitmap16::Create(1541, 23);
        auto plain = Bitmap16::Create(1541, 23);
        // The factor is odd and 1541 * 23 = 35443 is below 65536, so no two background pixels are
        // equal and a pixel copied from elsewhere shows up.
        for (int i = 0; i < 1541 * 23; ++i)
            fast->pixels[i] = plain->pixels[i] = std::uint16_t(i * 40503u);
        draw(*fast, x, y, false);
        draw(*plain, x, y, true);
        ASSERT_EQ(std::vector<std::uint16_t>(fast->pixels, fast->pixels + 1541 * 23),
                  std::vector<std::uint16_t>(plain->pixels, plain->pixels + 1541 * 23));
    }
}

// The shadowed text in one pass is the shadow drawn first and the text over it, for every
// character, wholly inside, at every edge and across lines.
TEST(BitmapFont, DrawShadowedIsTheShadowThenTheText) {
    std::string text = "\r";
    for (int c = 0; c < 256; ++c)
        if (c != '\n' && c != '\r')
            text += char(c);
    text.insert(120, "\nsecond line\n");
    constexpr std::int32_t w = 1541, h = 24;
    // At (-1, -1) the first column and row of the text are cut off while those of its shadow land
    // on column 0 and row 0, so the two need separate clipping.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {3, 5}, {-1, -1}, {-2, -3}, {-700, 10}, {1, 15}, {1, 16}, {5, -20}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        auto fused = Bitmap16::Create(w, h);
        auto twice = Bitmap16::Create(w, h);
        for (int i = 0; i < w * h; ++i)
            fused->pixels[i] = twice->pixels[i] = std::uint16_t(i * 40503u);
        BitmapFont::DrawShadowed(*fused, x, y, text, 0xFFFF, 0x0001);
        // The order matters: where a shadow pixel meets a stroke of the text, the later draw wins
        // and the text colour stays.
        BitmapFont::Draw(*twice, x + 1, y + 1, text, 0x0001);
        BitmapFont::Draw(*twice, x, y, text, 0xFFFF);
        ASSERT_EQ(std::vector<std::uint16_t>(fused->pixels, fused->pixels + w * h),
                  std::vector<std::uint16_t>(twice->pixels, twice->pixels + w * h));
    }
}

} // namespace
} // namespace moxel
