#pragma once
// The display on Qt: the screen bitmap is a 5-6-5 buffer of the screen's size, text is drawn
// onto it through glyph masks the toolkit draws, and presenting copies part of it into the
// map view widget's window picture. The desktop's display mode is never touched.

#include "imaging/Display.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace moxel {

class MapViewWidget;

class QtDisplay : public Display {
public:
    QtDisplay(MapViewWidget& view, std::int32_t screenWidth, std::int32_t screenHeight);

    void DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) override;
    bool DrawsTextInBands() const override { return true; }
    void DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                        std::int32_t top, std::int32_t bottom) override;
    void Present(std::int32_t width, std::int32_t height) override;
    void PresentRect(const ClipRect& rect) override;
    void FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
    void ShowFatalMessage(const std::string& message) override;

    // The screen buffer as an image (no copy).
    QImage ScreenImage();
    // The text font at the pixel size of the window's current density.
    QFont TextFont() const;
    // Masks drawn and kept so far; they are made once per text and size.
    std::size_t CachedTextCount() const;

private:
    // The pixels of a text's glyphs, relative to where it is drawn: one bit a pixel, each
    // row in whole 64-bit words, the leftmost pixel in the lowest bit.
    struct TextMask {
        std::vector<std::uint64_t> bits;
        std::int32_t words = 0; // a row's
        std::int32_t height = 0;
        std::int32_t left = 0, right = 0; // the columns its pixels cover, [left, right)
    };
    static TextMask DrawMask(const QString& text, int pixels);
    void StampText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                   std::int32_t top, std::int32_t bottom);
    // The mask's text at (x, y) in the text's colours, within the screen rows [top, bottom).
    void StampMask(const TextMask& mask, std::int64_t x, std::int64_t y, bool dimmed,
                   std::int32_t top, std::int32_t bottom);
    int TextPixels() const;

    MapViewWidget& view;
    // Text is drawn from the bands on worker threads at once: the masks are shared under
    // this lock, and a text first seen is drawn into a picture of the thread's own.
    mutable std::shared_mutex masksLock;
    std::unordered_map<std::string, TextMask> masks;
    int maskPixels = 0;
};

} // namespace moxel
