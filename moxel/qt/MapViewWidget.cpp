#include "qt/MapViewWidget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/ViewController.h"
#include "imaging/WorkerPool.h"

namespace moxel {

namespace {

ViewKey KeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Shift+Ins, Ctrl+Ins and Shift+Del belong to the Edit menu's shortcuts even while those
    // commands are disabled; they are not the view's Ins and Del.
    const bool shiftOrControl = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Escape:
        return ViewKey::Escape;
    case Qt::Key_Left:
        return ViewKey::Left;
    case Qt::Key_Right:
        return ViewKey::Right;
    case Qt::Key_Up:
        return ViewKey::Up;
    case Qt::Key_Down:
        return ViewKey::Down;
    case Qt::Key_Plus:
        return keypad ? ViewKey::PadPlus : ViewKey::Other;
    case Qt::Key_Minus:
        return keypad ? ViewKey::PadMinus : ViewKey::Other;
    case Qt::Key_Insert:
        return shiftOrControl ? ViewKey::Other : ViewKey::Insert;
    case Qt::Key_Delete:
        return modifiers & Qt::ShiftModifier ? ViewKey::Other : ViewKey::Delete;
    case Qt::Key_Home:
        return ViewKey::Home;
    case Qt::Key_End:
        return ViewKey::End;
    default:
        return ViewKey::Other;
    }
}

} // namespace

MapViewWidget::MapViewWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    windowImage = QImage(1, 1, kPictureFormat);
    windowImage.fill(Qt::white);
}

void MapViewWidget::SetController(ViewController* newController) {
    controller = newController;
    if (controller)
        SendGeometry();
}

void MapViewWidget::Redraw() {
    if (!controller)
        return;
    SendGeometry();
    controller->Redraw();
}

void MapViewWidget::SendGeometry() {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    controller->SetGeometry(windowImage.width(), windowImage.height(), topLeft.x(), topLeft.y());
}

QPoint MapViewWidget::PicturePoint(QPointF point) const {
    const qreal ratio = devicePixelRatioF();
    return QPoint(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
}

void MapViewWidget::UpdatePicture(int x, int y, int w, int h) {
    const qreal ratio = windowImage.devicePixelRatio();
    const int left = int(std::floor(x / ratio)), top = int(std::floor(y / ratio));
    update(left, top, int(std::ceil((x + w) / ratio)) - left,
           int(std::ceil((y + h) / ratio)) - top);
}

bool MapViewWidget::FitPicture() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(std::max(int(std::ceil(width() * ratio)), 1),
                       std::max(int(std::ceil(height() * ratio)), 1));
    if (windowImage.size() == pixels && windowImage.devicePixelRatio() == ratio)
        return false;
    QImage image(pixels, kPictureFormat);
    image.fill(Qt::white);
    if (windowImage.devicePixelRatio() == ratio)
        QPainter(&image).drawImage(0, 0, windowImage);
    image.setDevicePixelRatio(ratio);
    windowImage = image;
    return true;
}

namespace {

// A row of the 5-6-5 picture into a row of the window's 32-bit one, as the toolkit draws it:
// each channel's bits repeated into its low bits, alpha opaque.
void ConvertRow(const std::uint16_t* from, std::uint32_t* to, int count) {
    int column = 0;
#if defined(__SSE2__)
    // Eight pixels at a time: each channel widened to a byte in 16-bit lanes, then blue with
    // green and red with the alpha interleaved into whole pixels.
    const __m128i low3 = _mm_set1_epi16(0x07), low2 = _mm_set1_epi16(0x03);
    const __m128i high5 = _mm_set1_epi16(0xf8), high6 = _mm_set1_epi16(0xfc);
    const __m128i alpha = _mm_set1_epi16(std::int16_t(0xff00));
    for (; column + 8 <= count; column += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + column));
        const __m128i red =
            _mm_or_si128(_mm_and_si128(_mm_srli_epi16(c, 8), high5), _mm_srli_epi16(c, 13));
        const __m128i green = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(c, 3), high6),
                                           _mm_and_si128(_mm_srli_epi16(c, 9), low2));
        const __m128i blue = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(c, 3), high5),
                                          _mm_and_si128(_mm_srli_epi16(c, 2), low3));
        const __m128i blueGreen = _mm_or_si128(blue, _mm_slli_epi16(green, 8));
        const __m128i redAlpha = _mm_or_si128(red, alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column),
                         _mm_unpacklo_epi16(blueGreen, redAlpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column + 4),
                         _mm_unpackhi_epi16(blueGreen, redAlpha));
    }
#endif
    for (; column < count; ++column)
        to[column] = MapViewWidget::WindowPixel(from[column]);
}

} // namespace

bool MapViewWidget::CopyIntoDevice(QPainter& painter, const QRegion& pixels) {
    // Only a picture in memory of a 32-bit format, reached without scaling, is written
    // directly; anything else (a printer, a scaled or shared picture) is the toolkit's to draw.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    QImage& target = *static_cast<QImage*>(device);
    const QImage::Format format = target.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !target.isDetached() || windowImage.format() != kPictureFormat)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return false;
    const QPoint offset(int(transform.dx()), int(transform.dy()));
    // Where the widget may paint now (an empty system clip allows everything), in the target's
    // pixels; the picture's pixels are opaque, so writing them is what drawing them does.
    QRegion wanted = pixels.translated(offset) & QRect(offset, windowImage.size()) & target.rect();
    if (const QRegion allowed = engine->systemClip(); !allowed.isEmpty())
        wanted &= allowed;
    uchar* to = target.bits();
    const qsizetype toPitch = target.bytesPerLine();
    const uchar* from = windowImage.constBits();
    const qsizetype fromPitch = windowImage.bytesPerLine();
    for (const QRect& rect : wanted) {
        RunParallelRows(rect.height(), rect.width(), [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t row = rect.top() + first; row < rect.top() + end; ++row)
                ConvertRow(
                    reinterpret_cast<const std::uint16_t*>(from + (row - offset.y()) * fromPitch) +
                        (rect.left() - offset.x()),
                    reinterpret_cast<std::uint32_t*>(to + row * toPitch) + rect.left(),
                    rect.width());
        });
    }
    return true;
}

void MapViewWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel density: drawn again at its pixels.
    if (FitPicture())
        Redraw();
    // The picture covers the whole widget, so only the parts asked for are copied, and
    // nothing is filled under them.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = windowImage.devicePixelRatio();
    const int whole = int(ratio);
    if (whole == ratio) {
        // At a whole ratio the picture's pixels are the window's: drawn at them, one to one.
        if (whole != 1)
            painter.setWorldTransform(QTransform::fromScale(1.0 / whole, 1.0 / whole));
        QRegion pixels;
        for (const QRect& area : event->region())
            pixels += QRect(area.topLeft() * whole, area.size() * whole);
        if (CopyIntoDevice(painter, pixels))
            return;
        for (const QRect& area : pixels)
            painter.drawImage(area.topLeft(), windowImage, area);
        return;
    }
    for (const QRect& area : event->region())
        painter.drawImage(QRectF(area), windowImage,
                          QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                                 area.height() * ratio));
}

void MapViewWidget::resizeEvent(QResizeEvent*) {
    FitPicture();
    Redraw();
}

void MapViewWidget::keyPressEvent(QKeyEvent* event) {
    const ViewKey key = KeyOf(*event);
    const QPoint pointer = PicturePoint(mapFromGlobal(QCursor::pos()));
    if (key == ViewKey::Other || !controller || !controller->KeyDown(key, pointer.x(), pointer.y()))
        QWidget::keyPressEvent(event);
}

void MapViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!controller)
        return;
    const QPoint p = PicturePoint(event->position());
    if (event->button() == Qt::LeftButton)
        controller->LeftButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        controller->RightButtonDown(p.x(), p.y());
    else if (event->button() == Qt::MiddleButton)
        controller->MiddleButtonDown(p.x(), p.y());
}

void MapViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!controller)
        return;
    if (event->button() == Qt::MiddleButton) {
        controller->MiddleButtonUp();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = PicturePoint(event->position());
    controller->LeftButtonUp(p.x(), p.y());
}

void MapViewWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!controller)
        return;
    // One notch of a wheel is 120 in eighths of a degree.
    wheelAngle += event->angleDelta().y();
    const int steps = wheelAngle / 120;
    wheelAngle -= steps * 120;
    if (steps == 0)
        return;
    const QPoint p = PicturePoint(event->position());
    controller->Wheel(p.x(), p.y(), steps);
}

void MapViewWidget::mouseMoveEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (!controller)
        return;
    const QPoint p = PicturePoint(event->position());
    controller->MouseMove(p.x(), p.y(), event->buttons() & Qt::LeftButton);
}

void MapViewWidget::leaveEvent(QEvent*) {
    if (controller)
        controller->MouseLeft();
}

void MapViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!showContextMenu)
        return;
    // From the keyboard the menu opens near the view's corner, not where the pointer is.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5))
                                                                     : event->globalPos();
    showContextMenu(at);
    if (controller)
        controller->ContextMenuClosed();
}

} // namespace moxel
