#include "qt/QtDisplay.h"

#include <QMessageBox>
#include <QPainter>

#include <algorithm>

#include "qt/MapViewWidget.h"

namespace moxel {

QtDisplay::QtDisplay(MapViewWidget& view, std::int32_t screenWidth, std::int32_t screenHeight)
    : Display(screenWidth, screenHeight, PixelFormat::Rgb565()), view(view) {
    // A small proportional sans face without smoothing, so that text has exactly its colours.
    font.setFamily("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
}

QImage QtDisplay::ScreenImage() {
    Bitmap16& s = Screen();
    return QImage(reinterpret_cast<uchar*>(s.pixels), s.width, s.height, qsizetype(s.width) * 2,
                  QImage::Format_RGB16);
}

void QtDisplay::DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) {
    if (text.empty() || Screen().width <= 0 || Screen().height <= 0)
        return;
    QImage image = ScreenImage();
    QPainter painter(&image);
    painter.setFont(font);
    const int baseline = y + painter.fontMetrics().ascent();
    const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (dimmed) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(x, baseline, string);
    } else {
        painter.setPen(Qt::black);
        painter.drawText(x + 1, baseline + 1, string);
        painter.setPen(Qt::white);
        painter.drawText(x, baseline, string);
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
        view.update(0, 0, w, h);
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
    view.update(left, top, right - left, bottom - top);
}

void QtDisplay::ShowFatalMessage(const std::string& message) {
    QMessageBox::critical(view.window(), "Fatal Error", QString::fromStdString(message));
}

} // namespace moxel
