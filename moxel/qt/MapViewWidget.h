#pragma once
// The map view's window: it shows the picture the display presented into it and hands every
// key, mouse and context-menu event to the view controller, which decides what they do.

#include <QImage>
#include <QWidget>

#include <functional>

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
    void SendGeometry();

    ViewController* controller = nullptr;
    // Wheel turns smaller than a notch (touch pads) add up to whole zoom steps.
    int wheelAngle = 0;
    std::function<void(const QPoint&)> showContextMenu;
    QImage windowImage;
};

} // namespace moxel
