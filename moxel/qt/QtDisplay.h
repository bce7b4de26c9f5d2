#pragma once
// The display on Qt: the screen bitmap is a 5-6-5 buffer of the screen's size, text is drawn
// onto it with QPainter, and presenting copies part of it into the map view widget's window
// picture. The desktop's display mode is never touched.

#include <QFont>
#include <QImage>

#include "imaging/Display.h"

namespace moxel {

class MapViewWidget;

class QtDisplay : public Display {
public:
    QtDisplay(MapViewWidget& view, std::int32_t screenWidth, std::int32_t screenHeight);

    void DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) override;
    void Present(std::int32_t width, std::int32_t height) override;
    void PresentRect(const ClipRect& rect) override;
    void FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
    void ShowFatalMessage(const std::string& message) override;

    // The screen buffer as an image (no copy).
    QImage ScreenImage();
    const QFont& TextFont() const { return font; }

private:
    MapViewWidget& view;
    QFont font;
};

} // namespace moxel
