// The map view's picture through the Qt display: text drawn from kept glyph masks and in bands
// on worker threads has the pixels of text drawn alone through a fresh mask, the window shows
// the screen's pixels as the toolkit draws a 5-6-5 picture, and a redraw spread over threads
// shows what one thread draws.

#include "QtTestSupport.h"

#include "editor/CommandTable.h"
#include "imaging/WorkerPool.h"
#include "qt/MapViewWidget.h"
#include "qt/QtDisplay.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <string>
#include <vector>

namespace moxel {
namespace {

using test::WindowTest;

constexpr std::uint16_t kBackground = 0x1234;

std::vector<std::uint16_t> Pixels(const Bitmap16& bitmap) {
    return std::vector<std::uint16_t>(bitmap.pixels,
                                      bitmap.pixels + std::size_t(bitmap.width) * bitmap.height);
}

// The text as drawn through a mask of its own: the glyphs in white on a transparent picture,
// and every pixel of at least half coverage set in the text's colours.
void DrawAlone(Bitmap16& screen, const QFont& font, int x, int y, const std::string& text,
               bool dimmed) {
    const QString string = QString::fromLatin1(text.data(), qsizetype(text.size()));
    const QFontMetrics metrics(font);
    QImage mask(metrics.horizontalAdvance(string) + 2, metrics.height(),
                QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), string);
    }
    const auto stamp = [&](int left, int top, std::uint16_t colour) {
        for (int row = 0; row < mask.height(); ++row)
            for (int column = 0; column < mask.width(); ++column) {
                const int sx = left + column, sy = top + row;
                if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height &&
                    qAlpha(mask.pixel(column, row)) >= 128)
                    screen.Row(sy)[sx] = colour;
            }
    };
    if (dimmed) {
        stamp(x, y, Display::Pack(128, 128, 128));
    } else {
        stamp(x + 1, y + 1, Display::Pack(0, 0, 0));
        stamp(x, y, Display::Pack(255, 255, 255));
    }
}

struct Label {
    int x, y;
    std::string text;
    bool dimmed;
};

// Numbers, names with descenders, a long status text and characters beyond ASCII, inside
// the screen and reaching past each of its edges.
const std::vector<Label>& Labels() {
    static const std::vector<Label> labels = {
        {0, 0, "0", false},
        {40, 3, "6350", false},
        {5, 20, "Playfield Edit: Origin<500.0,500.0>, Aspect<5400.0>", false},
        {30, 35, "Squad jqy_g", true},
        {-7, 50, "Left edge", false},
        {180, 60, "Right edge", true},
        {60, -6, "Top edge", false},
        {90, 113, "Bottom edge", false},
        {10, 80, "\xe9t\xe9 \xc5ngstr\xf6m", false},
        {120, 90, "Object Edit", false},
        {120, 90, "Object Edit", true},
    };
    return labels;
}

class QtDisplayText : public ::testing::Test {
protected:
    QtDisplayText() : display(widget, 200, 120) {}
    void Clear() { display.Screen().Fill(kBackground); }

    MapViewWidget widget;
    QtDisplay display;
};

TEST_F(QtDisplayText, KeptMasksDrawWhatAFreshMaskDraws) {
    auto reference = Bitmap16::Create(display.ScreenWidth(), display.ScreenHeight());
    ASSERT_TRUE(reference);
    for (const Label& label : Labels()) {
        SCOPED_TRACE(label.text);
        reference->Fill(kBackground);
        DrawAlone(*reference, display.TextFont(), label.x, label.y, label.text, label.dimmed);
        // The first drawing makes the mask, the second takes the kept one.
        for (int round = 0; round < 2; ++round) {
            Clear();
            display.DrawText(label.x, label.y, label.text, label.dimmed);
            EXPECT_EQ(Pixels(display.Screen()), Pixels(*reference)) << round;
        }
    }
    EXPECT_EQ(display.CachedTextCount(), Labels().size() - 1);
    // Some text was drawn at all.
    Clear();
    display.DrawText(0, 0, "Object Edit", false);
    EXPECT_NE(Pixels(display.Screen()), std::vector<std::uint16_t>(200 * 120, kBackground));
}

TEST_F(QtDisplayText, BandsOnWorkerThreadsDrawWhatOneDrawingDoes) {
    auto reference = Bitmap16::Create(display.ScreenWidth(), display.ScreenHeight());
    ASSERT_TRUE(reference);
    reference->Fill(kBackground);
    for (const Label& label : Labels())
        DrawAlone(*reference, display.TextFont(), label.x, label.y, label.text, label.dimmed);
    // Bands of a few rows cut most texts; every band draws every text, and the masks are
    // first made on the workers.
    SetParallelThreadCount(4);
    for (const int rows : {7, 13, 120}) {
        SCOPED_TRACE(rows);
        Clear();
        const int bands = (display.ScreenHeight() + rows - 1) / rows;
        RunParallel(bands, [&](int band) {
            for (const Label& label : Labels())
                display.DrawTextInBand(label.x, label.y, label.text, label.dimmed, band * rows,
                                       band * rows + rows);
        });
        EXPECT_EQ(Pixels(display.Screen()), Pixels(*reference));
    }
    SetParallelThreadCount(0);
    // A band beyond the screen, or empty, draws nothing.
    Clear();
    display.DrawTextInBand(0, 0, "0", false, 120, 200);
    display.DrawTextInBand(0, 0, "0", false, 5, 5);
    display.DrawTextInBand(0, 0, "0", false, -40, -1);
    EXPECT_EQ(Pixels(display.Screen()), std::vector<std::uint16_t>(200 * 120, kBackground));
}

TEST_F(QtDisplayText, PresentingCopiesTheScreenIntoTheWindowPicture) {
    widget.WindowImage() = QImage(200, 120, MapViewWidget::kPictureFormat);
    Bitmap16& screen = display.Screen();
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            screen.Row(y)[x] = std::uint16_t((y * screen.width + x) * 7);
    for (const ClipRect& rect : {ClipRect{3, 5, 4, 6}, ClipRect{1, 2, 18, 9},
                                 ClipRect{7, 0, 200, 120}, ClipRect{-5, -5, 300, 300}}) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top);
        widget.WindowImage().fill(0x5555);
        display.PresentRect(rect);
        const QImage& shown = widget.WindowImage();
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inside =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                wrong += reinterpret_cast<const std::uint16_t*>(shown.constScanLine(y))[x] !=
                         (inside ? screen.Row(y)[x] : 0x5555);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// What the window system has of the window: the widget's paint into its backing store.
QImage WindowContents(QWidget& widget) {
    return widget.screen()
        ->grabWindow(widget.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A shown map view widget of its own with a display of its size, not installed.
class MapViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        widget.resize(256, 256);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    // Fills the screen with a pattern of every 5-6-5 value (step 1) or others; the screen
    // as the toolkit shows it.
    QImage Pattern(int step) {
        Bitmap16& screen = display.Screen();
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                screen.Row(y)[x] = std::uint16_t((y * 256 + x) * step);
        return display.ScreenImage().convertToFormat(QImage::Format_RGB32);
    }

    MapViewWidget widget;
    QtDisplay display{widget, 256, 256};
};

TEST_F(MapViewWindow, ShowsEveryPixelAsTheToolkitDrawsA565Picture) {
    for (std::uint32_t value = 0; value < 0x10000; ++value)
        EXPECT_EQ(MapViewWidget::WindowPixel(std::uint16_t(value)),
                  QImage(reinterpret_cast<const uchar*>(&value), 1, 1, 2, QImage::Format_RGB16)
                      .pixel(0, 0))
            << value;
    // Every value once, painted whole and in parts that start and end between groups of
    // eight pixels.
    const QImage expected = Pattern(1);
    display.Present(256, 256);
    widget.repaint();
    EXPECT_TRUE(WindowContents(widget) == expected);
    display.Screen().Fill(0);
    display.Present(256, 256);
    widget.repaint();
    Pattern(1);
    display.PresentRect(ClipRect{3, 1, 14, 200});
    display.PresentRect(ClipRect{14, 1, 256, 200});
    display.PresentRect(ClipRect{0, 1, 3, 256});
    display.PresentRect(ClipRect{3, 200, 256, 256});
    display.PresentRect(ClipRect{0, 0, 256, 1});
    QApplication::processEvents();
    EXPECT_TRUE(WindowContents(widget) == expected);
}

TEST_F(MapViewWindow, PaintsWhatWasPresentedAndOnlyThere) {
    const QImage first = Pattern(5);
    display.Present(256, 256);
    widget.repaint();
    ASSERT_EQ(WindowContents(widget).size(), QSize(256, 256));
    EXPECT_TRUE(WindowContents(widget) == first);
    // A part presented is painted when the event loop comes to it; the rest stays.
    const QImage second = Pattern(11);
    const QRect part(10, 20, 57, 41);
    display.PresentRect(ClipRect{part.left(), part.top(), part.right() + 1, part.bottom() + 1});
    QApplication::processEvents();
    const QImage shown = WindowContents(widget);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            wrong += shown.pixel(x, y) != (part.contains(x, y) ? second : first).pixel(x, y);
    EXPECT_EQ(wrong, 0);
    // An outline inverted on the window reaches it too, and inverting again takes it back.
    display.InvertRect(100, 100, 30, 1);
    QApplication::processEvents();
    EXPECT_EQ(QColor(WindowContents(widget).pixel(110, 100)),
              QColor(QRgb(first.pixel(110, 100) ^ 0xffffff)));
    display.InvertRect(100, 100, 30, 1);
    QApplication::processEvents();
    EXPECT_TRUE(WindowContents(widget) == shown);
}

class MapViewPicture : public WindowTest {
protected:
    void SetUp() override {
        StartOverDemoData();
        window->resize(900, 700);
        QApplication::processEvents();
    }
    AppState& state = TheAppState();
};

// The whole view through the window, every layer at several zooms, with the sample mission's
// props, objects, grid and measuring line: the picture the widget paints is the one a single
// thread draws, and it is the screen as the toolkit shows a 5-6-5 picture.
TEST_F(MapViewPicture, BandsOnWorkerThreadsShowWhatOneThreadShows) {
    ui.files = {test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map"};
    Action(CommandId::FileOpen).trigger();
    ASSERT_TRUE(state.document);
    state.viewOptions.ShowGrid = true;
    MapViewState& view = state.mapView;
    view.measureA = MapPoint{0.1f, 0.2f};
    view.measureB = MapPoint{0.7f, 0.55f};
    view.measureASet = view.measureBSet = true;
    MapViewWidget& widget = window->View();
    auto* display = dynamic_cast<QtDisplay*>(CurrentDisplay());
    ASSERT_NE(display, nullptr);
    const auto shown = [&](int threads) {
        SetParallelThreadCount(threads);
        widget.Redraw();
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        float zoom, originU, originV;
        EditMode mode;
    };
    const Case cases[] = {{1, 0, 0, EditMode::ObjectEdit},
                          {4, 0.3f, 0.4f, EditMode::PropEdit},
                          {40, 0.5f, 0.5f, EditMode::ObjectEdit},
                          {2, 0.7f, 0.1f, EditMode::PlayfieldEdit}};
    for (const MapLayer layer :
         {MapLayer::HeightMap, MapLayer::TextureMap, MapLayer::LightMap, MapLayer::SlopeMap}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "layer " << int(layer) << " zoom " << c.zoom);
            view.layer = layer;
            view.zoom = c.zoom;
            view.originU = c.originU;
            view.originV = c.originV;
            state.editMode = c.mode;
            const QImage spread = shown(4);
            const QImage alone = shown(1);
            ASSERT_EQ(alone.size(), widget.WindowImage().size());
            EXPECT_TRUE(spread == alone);
            // The part of the view the screen reaches shows the screen.
            const QRect drawn = QRect(QPoint(0, 0), alone.size()) &
                                QRect(0, 0, display->ScreenWidth(), display->ScreenHeight());
            ASSERT_GT(drawn.width() * drawn.height(), 100000);
            EXPECT_TRUE(alone.copy(drawn) ==
                        display->ScreenImage().copy(drawn).convertToFormat(QImage::Format_RGB32));
        }
    }
    SetParallelThreadCount(0);
}

} // namespace
} // namespace moxel
