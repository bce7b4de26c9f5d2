#pragma once
// A display without a window: text is drawn with the built-in bitmap font, and the "window"
// is a second bitmap of the screen's size that Present copies into, so that whatever would
// be shown can be inspected.

#include "imaging/Display.h"

namespace moxel {

class HeadlessDisplay : public Display {
public:
    HeadlessDisplay(std::int32_t width, std::int32_t height,
                    const PixelFormat& format = PixelFormat::Rgb565());

    void DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) override;
    bool DrawsTextInBands() const override { return true; }
    void DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                        std::int32_t top, std::int32_t bottom) override;
    void Present(std::int32_t width, std::int32_t height) override;
    void PresentRect(const ClipRect& rect) override;
    void FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;

    // What the window shows.
    const Bitmap16& Window() const { return *window; }
    int presentCount = 0;

private:
    std::unique_ptr<Bitmap16> window;
};

} // namespace moxel
