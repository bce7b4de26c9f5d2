#include "qt/QtDisplay.h"

#include <QMessageBox>
#include <QPainter>

#include <algorithm>

#include "qt/MapViewWidget.h"

namespace moxel {

namespace {

// The text's size on a screen of ordinary density; denser screens get as many more pixels.
constexpr int kTextPixels = 11;

} // namespace

QtDisplay::QtDisplay(MapViewWidget& view, std::int32_t screenWidth, std::int32_t screenHeight)
    : Display(screenWidth, screenHeight, PixelFormat::Rgb565()), view(view) {
    // A small proportional sans face without smoothing, so that text has exactly its colours.
    font.setFamily("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kTextPixels);
    font.setStyleStrategy(QFont::NoAntialias);
}

QImage QtDisplay::ScreenImage() {
    Bitmap16& s = Screen();
    return QImage(reinterpret_cast<uchar*>(s.pixels), s.width, s.height, qsizetype(s.width) * 2,
                  QImage::Format_RGB16);
}

void QtDisplay::DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) {
    Bitmap16& s = Screen();
    if (text.empty() || s.width <= 0 || s.height <= 0)
        return;
    // The glyphs are drawn into a mask first and the screen pixels set from it, so that the
    // text has exactly its colours whatever the toolkit does with 16-bit pictures.
    const int pixels = qRound(kTextPixels * view.WindowImage().devicePixelRatio());
    if (font.pixelSize() != pixels)
        font.setPixelSize(pixels);
    const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(string) + 2;
    const int height = metrics.height();
    if (width <= 0 || height <= 0 || x >= s.width || y >= s.height || x + width + 1 <= 0 ||
        y + height + 1 <= 0)
        return;
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), string);
    }
    const auto stamp = [&](int left, int top, std::uint16_t colour) {
        for (int row = 0; row < height; ++row) {
            const int sy = top + row;
            if (sy < 0 || sy >= s.height)
                continue;
            const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
            for (int column = 0; column < width; ++column) {
                const int sx = left + column;
                if (sx >= 0 && sx < s.width && qAlpha(line[column]) >= 128)
                    s.pixels[qsizetype(sy) * s.width + sx] = colour;
            }
        }
    };
    if (dimmed) {
        stamp(x, y, format.Pack(128, 128, 128));
    } else {
        stamp(x + 1, y + 1, format.Pack(0, 0, 0));
        stamp(x, y, format.Pack(255, 255, 255));
    }
}

void QtDisplay::Present(std::int32_t width, std::int32_t height) {
    QImage& window = view.WindowImage();
    const Bitmap16& s = Screen();
    const int w = std::min({width, s.width, window.width()});
    const int h = std::min({height, s.height, window.height()});
    for (int row = 0; row < h; ++row)
        std::copy_n(s.pixels + qsizetype(row) * s.width, w,
                    reinterpret_cast<std::uint16_t*>(window.scanLine(row)));
    if (w > 0 && h > 0)
        view.UpdatePicture(0, 0, w, h);
}

void QtDisplay::PresentRect(const ClipRect& rect) {
    QImage& window = view.WindowImage();
    const Bitmap16& s = Screen();
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min({rect.right, s.width, window.width()});
    const int bottom = std::min({rect.bottom, s.height, window.height()});
    if (left >= right || top >= bottom)
        return;
    for (int row = top; row < bottom; ++row)
        std::copy_n(s.pixels + qsizetype(row) * s.width + left, right - left,
                    reinterpret_cast<std::uint16_t*>(window.scanLine(row)) + left);
    view.UpdatePicture(left, top, right - left, bottom - top);
}

void QtDisplay::FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    view.WindowImage().fill(QColor(r, g, b));
    view.update();
}

void QtDisplay::InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    QImage& window = view.WindowImage();
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min<std::int64_t>(std::int64_t(x) + w, window.width());
    const int bottom = std::min<std::int64_t>(std::int64_t(y) + h, window.height());
    if (left >= right || top >= bottom)
        return;
    for (int row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<std::uint16_t*>(window.scanLine(row));
        for (int column = left; column < right; ++column)
            line[column] = std::uint16_t(~line[column]);
    }
    view.UpdatePicture(left, top, right - left, bottom - top);
}

void QtDisplay::ShowFatalMessage(const std::string& message) {
    QMessageBox::critical(view.window(), "Fatal Error", QString::fromStdString(message));
}

} // namespace moxel
