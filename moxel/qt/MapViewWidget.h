#pragma once
// The map view's window: it shows the picture the display presented into it and hands every
// key, mouse and context-menu event to the view controller, which decides what they do.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace moxel {

class ViewController;

class MapViewWidget : public QWidget {
public:
    explicit MapViewWidget(QWidget* parent = nullptr);

    // May be null (no controller: events are ignored, nothing is drawn). A new controller is
    // told where the view is.
    void SetController(ViewController* controller);
    ViewController* Controller() const { return controller; }
    // The view's context menu, shown on a right click or the context-menu key.
    void SetContextMenu(std::function<void(const QPoint& globalPosition)> show) {
        showContextMenu = std::move(show);
    }

    // What the window shows, at the screen's own pixels: the widget's size times its device
    // pixel ratio. The display presents into it, and the controller works in its pixels.
    QImage& WindowImage() { return windowImage; }
    static constexpr QImage::Format kPictureFormat = QImage::Format_RGB16;
    // The window's 32-bit pixel for one of the picture: what the toolkit makes of a 5-6-5
    // pixel, each channel's bits repeated into its low bits.
    static std::uint32_t WindowPixel(std::uint16_t pixel) {
        return 0xff000000u | ((pixel & 0xf800u) << 8) | ((pixel & 0xe000u) << 3) |
               ((pixel & 0x07e0u) << 5) | ((pixel & 0x0600u) >> 1) | ((pixel & 0x001fu) << 3) |
               ((pixel & 0x001cu) >> 2);
    }
    // Tells the controller where the view is, then has it draw.
    void Redraw();
    // Has the part of the window picture in [x, x + w) x [y, y + h) (its pixels) shown again.
    void UpdatePicture(int x, int y, int w, int h);
    // A point of the widget (in its own coordinates) in the window picture's pixels.
    QPoint PicturePoint(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Makes the window picture match the widget's size and device pixel ratio; true when it
    // was made anew.
    bool FitPicture();
    // Writes the picture's pixels in `pixels` into the device the painter paints on, rows
    // spread over the workers, when that is a plain 32-bit picture reached one to one; false
    // (nothing done) otherwise.
    bool CopyIntoDevice(QPainter& painter, const QRegion& pixels);
    void SendGeometry();

    ViewController* controller = nullptr;
    // Wheel turns smaller than a notch (touch pads) add up to whole zoom steps.
    int wheelAngle = 0;
    std::function<void(const QPoint&)> showContextMenu;
    QImage windowImage;
};

} // namespace moxel
