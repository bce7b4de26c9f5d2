#include "qt/MapViewWidget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "editor/ViewController.h"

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
    windowImage = QImage(1, 1, QImage::Format_RGB16);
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
    QImage image(pixels, QImage::Format_RGB16);
    image.fill(Qt::white);
    if (windowImage.devicePixelRatio() == ratio)
        QPainter(&image).drawImage(0, 0, windowImage);
    image.setDevicePixelRatio(ratio);
    windowImage = image;
    return true;
}

void MapViewWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel density: drawn again at its pixels.
    if (FitPicture())
        Redraw();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    const qreal ratio = windowImage.devicePixelRatio();
    painter.drawImage(
        QRectF(area), windowImage,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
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
