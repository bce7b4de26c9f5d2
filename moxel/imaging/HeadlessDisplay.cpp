/*
 * A display without a real window: a second bitmap of the screen's size stands in for it. Text
 * goes to the screen bitmap and reaches the window only through Present or PresentRect. FillWindow
 * and InvertRect change the window alone, so a later present over the same pixels replaces their
 * result.
 */
#include "imaging/HeadlessDisplay.h"

#include "imaging/BitmapFont.h"
#include "imaging/WorkerPool.h"

#include <algorithm>

namespace moxel {

HeadlessDisplay::HeadlessDisplay(std::int32_t width, std::int32_t height, const PixelFormat& f)
    : Display(width, height, f), window(Bitmap16::Create(width, height)) {
    if (!window)
        FatalError("Failed to create Bitmap interface to DirectDraw surface");
}

namespace {

void DrawFontText(Bitmap16& target, const PixelFormat& format, std::int32_t x, std::int32_t y,
                  const std::string& text, bool dimmed) {
    if (dimmed) {
        BitmapFont::Draw(target, x, y, text, format.Pack(128, 128, 128));
        return;
    }
    BitmapFont::DrawShadowed(target, x, y, text, format.Pack(255, 255, 255), format.Pack(0, 0, 0));
}

} // namespace

void HeadlessDisplay::DrawText(std::int32_t x, std::int32_t y, const std::string& text,
                               bool dimmed) {
    DrawFontText(Screen(), format, x, y, text, dimmed);
}

void HeadlessDisplay::DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text,
                                     bool dimmed, std::int32_t top, std::int32_t bottom) {
    Bitmap16& screen = Screen();
    // Top is clamped first because it is the lower bound for bottom. With 100 rows, a band from 90
    // to 80 becomes 90 to 90 and draws nothing.
    top = std::clamp(top, 0, screen.height);
    bottom = std::clamp(bottom, top, screen.height);
    if (top >= bottom)
        return;
    // The band's rows as a bitmap of their own: the font keeps to it, and moving the text up
    // by the band's top moves every pixel by whole rows.
    Bitmap16 band(screen.Row(top), screen.width, bottom - top);
    // Text at y 10 in a band starting at row 32 gets y -22, so its row 22 lands on the band's
    // first row. The 64-bit difference is clamped because a very low y would not fit 32 bits.
    const std::int64_t bandY =
        std::clamp<std::int64_t>(std::int64_t(y) - top, INT32_MIN, INT32_MAX);
    DrawFontText(band, format, x, std::int32_t(bandY), text, dimmed);
}

namespace {

// The block copied in bands of rows, side by side on the workers when it is large.
void CopyBlockInBands(const Bitmap16& from, Bitmap16& to, std::int32_t x, std::int32_t y,
                      std::int32_t w, std::int32_t h) {
    // Source and destination share coordinates, so a band only shifts both by its first row: with
    // y 40, rows 8 to 16 copy screen rows 48 to 55.
    RunParallelRows(h, w, [&](std::int64_t first, std::int64_t end) {
        from.Blit(to, x, y + std::int32_t(first), w, std::int32_t(end - first), x,
                  y + std::int32_t(first));
    });
}

} // namespace

void HeadlessDisplay::Present(std::int32_t width, std::int32_t height) {
    ++presentCount;
    // Blit reads a width or height of 0 as the full size, so an empty request must stop here.
    if (width > 0 && height > 0)
        CopyBlockInBands(Screen(), *window, 0, 0, width, height);
}

void HeadlessDisplay::PresentRect(const ClipRect& rect) {
    ++presentCount;
    // Same guard as in Present: {5, 5, 5, 9} has width 0 and would copy whole rows.
    if (rect.right > rect.left && rect.bottom > rect.top)
        CopyBlockInBands(Screen(), *window, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top);
}

void HeadlessDisplay::FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    window->Fill(format.Pack(r, g, b));
}

void HeadlessDisplay::InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0)
        return;
    // Cut in 64 bits so that x + w cannot overflow. An x of -3 with w 10 inverts columns 0 to 6.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + w, window->width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + h, window->height);
    for (std::int64_t row = y0; row < y1; ++row) {
        std::uint16_t* p = window->Row(std::int32_t(row));
        for (std::int64_t col = x0; col < x1; ++col)
            p[col] = std::uint16_t(~p[col]);
    }
}

} // namespace moxel
