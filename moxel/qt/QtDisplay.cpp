#include "qt/QtDisplay.h"

#include "imaging/WorkerPool.h"
#include "qt/MapViewWidget.h"

#include <QMessageBox>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace moxel {

namespace {

// The text's size on a screen of ordinary density; denser screens get as many more pixels.
constexpr int kTextPixels = 11;
// The names, labels and numbers of a mission come to a few thousand texts, a mask to a few
// hundred bytes; past this many the masks are dropped and drawn again as they come.
constexpr std::size_t kMaxCachedTexts = 65536;

QFont TextFontOf(int pixels) {
    // A small proportional sans face without smoothing, so that text has exactly its colours.
    QFont font;
    font.setFamily("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Screen rows [top, bottom) into the window picture's rows (`bits`, rows `pitch` bytes
// apart), columns [left, right), both already cut to the screen and the picture.
void CopyRows(const Bitmap16& screen, uchar* bits, qsizetype pitch, int left, int right,
              std::int64_t top, std::int64_t bottom) {
    const std::size_t bytes = std::size_t(right - left) * sizeof(std::uint16_t);
    for (std::int64_t row = top; row < bottom; ++row)
        std::memcpy(bits + row * pitch + qsizetype(left) * 2, screen.Row(std::int32_t(row)) + left,
                    bytes);
}

} // namespace

QtDisplay::QtDisplay(MapViewWidget& view, std::int32_t screenWidth, std::int32_t screenHeight)
    : Display(screenWidth, screenHeight, PixelFormat::Rgb565()), view(view) {}

QImage QtDisplay::ScreenImage() {
    Bitmap16& s = Screen();
    return QImage(reinterpret_cast<uchar*>(s.pixels), s.width, s.height, qsizetype(s.width) * 2,
                  QImage::Format_RGB16);
}

int QtDisplay::TextPixels() const {
    return qRound(kTextPixels * view.WindowImage().devicePixelRatio());
}

QFont QtDisplay::TextFont() const {
    return TextFontOf(TextPixels());
}

std::size_t QtDisplay::CachedTextCount() const {
    std::shared_lock<std::shared_mutex> lock(masksLock);
    return masks.size();
}

QtDisplay::TextMask QtDisplay::DrawMask(const QString& text, int pixels) {
    // The glyphs are drawn into a picture first and the screen pixels set from it, so that
    // the text has exactly its colours whatever the toolkit does with 16-bit pictures. The
    // font and picture are this call's own: masks are drawn on several threads at once.
    const QFont font = TextFontOf(pixels);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int height = metrics.height();
    TextMask mask;
    if (width <= 0 || height <= 0)
        return mask;
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), text);
    }
    mask.words = (width + 63) / 64;
    mask.height = height;
    mask.bits.assign(std::size_t(mask.words) * std::size_t(height), 0);
    mask.left = width;
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        std::uint64_t* words = mask.bits.data() + std::size_t(row) * std::size_t(mask.words);
        for (int column = 0; column < width; ++column) {
            if (qAlpha(line[column]) < 128)
                continue;
            words[column / 64] |= std::uint64_t(1) << (column % 64);
            mask.left = std::min(mask.left, column);
            mask.right = std::max(mask.right, column + 1);
        }
    }
    return mask;
}

void QtDisplay::StampMask(const TextMask& mask, std::int64_t x, std::int64_t y, bool dimmed,
                          std::int32_t top, std::int32_t bottom) {
    Bitmap16& s = Screen();
    const auto stamp = [&](std::int64_t left, std::int64_t up, std::uint16_t colour) {
        const std::int64_t first = std::max<std::int64_t>(top - up, 0);
        const std::int64_t last = std::min<std::int64_t>(bottom - up, mask.height);
        // Most texts lie wholly between the screen's sides: their pixels need no cutting.
        const bool within = left + mask.left >= 0 && left + mask.right <= s.width;
        for (std::int64_t row = first; row < last; ++row) {
            std::uint16_t* line = s.Row(std::int32_t(up + row));
            const std::uint64_t* words =
                mask.bits.data() + std::size_t(row) * std::size_t(mask.words);
            for (std::int32_t word = 0; word < mask.words; ++word) {
                const std::int64_t base = left + std::int64_t(word) * 64;
                for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
                    const std::int64_t column = base + std::countr_zero(bits);
                    if (within || (column >= 0 && column < s.width))
                        line[column] = colour;
                }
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

void QtDisplay::StampText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                          std::int32_t top, std::int32_t bottom) {
    const Bitmap16& s = Screen();
    top = std::clamp(top, 0, s.height);
    bottom = std::clamp(bottom, top, s.height);
    if (text.empty() || s.width <= 0 || top >= bottom || x >= s.width || std::int64_t(y) >= bottom)
        return;
    const int pixels = TextPixels();
    {
        // Held while the mask is stamped: the masks are only ever dropped under the writing
        // lock.
        std::shared_lock<std::shared_mutex> reading(masksLock);
        if (maskPixels == pixels) {
            if (const auto found = masks.find(text); found != masks.end()) {
                StampMask(found->second, x, y, dimmed, top, bottom);
                return;
            }
        }
    }
    const TextMask drawn =
        DrawMask(QString::fromLatin1(text.data(), qsizetype(text.size())), pixels);
    {
        std::unique_lock<std::shared_mutex> writing(masksLock);
        if (maskPixels != pixels || masks.size() >= kMaxCachedTexts) {
            masks.clear();
            maskPixels = pixels;
        }
        // Another thread may have drawn the same text meanwhile: the masks are equal.
        masks.try_emplace(text, drawn);
    }
    StampMask(drawn, x, y, dimmed, top, bottom);
}

void QtDisplay::DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) {
    StampText(x, y, text, dimmed, 0, Screen().height);
}

void QtDisplay::DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                               std::int32_t top, std::int32_t bottom) {
    StampText(x, y, text, dimmed, top, bottom);
}

void QtDisplay::Present(std::int32_t width, std::int32_t height) {
    PresentRect(ClipRect{0, 0, width, height});
}

void QtDisplay::PresentRect(const ClipRect& rect) {
    QImage& window = view.WindowImage();
    const Bitmap16& s = Screen();
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min({rect.right, s.width, window.width()});
    const int bottom = std::min({rect.bottom, s.height, window.height()});
    if (left >= right || top >= bottom || window.format() != MapViewWidget::kPictureFormat)
        return;
    // The picture is detached here, on this thread; the rows are then written on several.
    uchar* bits = window.bits();
    const qsizetype pitch = window.bytesPerLine();
    RunParallelRows(bottom - top, right - left, [&](std::int64_t first, std::int64_t end) {
        CopyRows(s, bits, pitch, left, right, top + first, top + end);
    });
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
    if (left >= right || top >= bottom || window.format() != MapViewWidget::kPictureFormat)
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
