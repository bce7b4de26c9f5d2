// On a screen of twice the pixel density (QT_SCALE_FACTOR=2) the map view is drawn at the
// screen's own pixels, the mouse reaches them, and the toolbar has pictures drawn for them.
// The ratio is fixed when the program starts, so each ratio is a child process.

#include "ChildProcess.h"
#include "QtTestSupport.h"

#include "editor/CommandTable.h"
#include "qt/MapViewWidget.h"
#include "qt/ToolbarImages.h"

#include <QProcessEnvironment>
#include <QSet>
#include <QToolBar>

#include <cstdlib>

namespace moxel {
namespace {

using test::ChildSays;

// The child: a new map in a view of a fixed size in the widget's own coordinates.
class DISABLED_HiDpiChild : public test::WindowTest {};

TEST_F(DISABLED_HiDpiChild, View) {
    // The parent's demo data: writing it again would be most of the child's time.
    const char* data = std::getenv("MOXEL_CHILD_GAME");
    ASSERT_TRUE(data);
    SetBaseDirectory(data);
    ASSERT_TRUE(ChangeToBaseDirectory());
    ASSERT_EQ(Start(), StartUpStatus::Started);
    window->resize(380, 280);
    QApplication::processEvents();
    Action(CommandId::FileNew).trigger();
    MapViewWidget& view = window->View();
    const QImage& picture = view.WindowImage();
    ChildSays("ratio " + std::to_string(view.devicePixelRatioF()));
    ChildSays("picture " + std::to_string(picture.width()) + "x" +
              std::to_string(picture.height()) + " for " + std::to_string(view.width()) + "x" +
              std::to_string(view.height()));
    // At zoom 1 the map is 512 of the picture's pixels wide; beyond it the view is grey.
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y))[x];
    };
    const int row = picture.height() / 2;
    int edge = -1;
    for (int x = 0; x < picture.width() && edge < 0; ++x)
        if (pixel(x, row) == Display::Pack(128, 128, 128))
            edge = x;
    ChildSays("map edge " + std::to_string(edge));

    QAction* save = window->ToolBar()->actions()[2];
    const QPixmap image = save->icon().pixmap(QSize(kToolbarImageWidth, kToolbarImageHeight));
    ChildSays("toolbar " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
              (image.toImage() ==
                       ToolbarImage(CommandId::FileSave, int(view.devicePixelRatioF())).toImage()
                   ? " drawn"
                   : " scaled"));

    test::RecordingController recorder;
    view.SetController(&recorder);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    ChildSays("mouse " + (recorder.events.empty() ? std::string("none") : recorder.events[0]));
    view.SetController(nullptr);
}

QStringList ViewAtRatio(const char* ratio) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", ratio);
    environment.insert("MOXEL_CHILD_GAME", QString::fromStdString(test::DemoDataDirectory()));
    const test::ChildRun run =
        test::RunChildTest("DISABLED_HiDpiChild.View", QDir::currentPath(), environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return run.lines;
}

TEST(HiDpi, TheViewIsDrawnAtTheScreensOwnPixels) {
    const QStringList one = ViewAtRatio("1");
    const QStringList two = ViewAtRatio("2");
    ASSERT_EQ(one.size(), 5) << one.join('\n').toStdString();
    EXPECT_EQ(one[0], "ratio 1.000000");
    EXPECT_TRUE(one[1].startsWith("picture 380x")) << one[1].toStdString();
    EXPECT_EQ(one[1].section(' ', 1, 1), one[1].section(' ', 3, 3));
    EXPECT_EQ(one[2], "map edge -1"); // the map is wider than the view
    EXPECT_EQ(one[3], "toolbar 16x15 drawn");
    EXPECT_EQ(one[4], "mouse down 100,50");
    ASSERT_EQ(two.size(), 5) << two.join('\n').toStdString();
    EXPECT_EQ(two[0], "ratio 2.000000");
    // The same view in the widget's coordinates has twice the pixels each way.
    const QString size1 = one.value(1).section(' ', 1, 1), size2 = two[1].section(' ', 1, 1);
    EXPECT_EQ(size2.section('x', 0, 0).toInt(), 2 * size1.section('x', 0, 0).toInt());
    EXPECT_EQ(size2.section('x', 1, 1).toInt(), 2 * size1.section('x', 1, 1).toInt());
    EXPECT_EQ(one.value(1).section(' ', 3), two[1].section(' ', 3));
    // Not an enlarged picture: the map is 512 of the screen's pixels wide, as at ratio 1 (and
    // the last texture cell's picture one pixel more), not 1024.
    EXPECT_EQ(two[2], "map edge 513");
    EXPECT_EQ(two[3], "toolbar 32x30 drawn");
    EXPECT_EQ(two[4], "mouse down 200,100");
}

TEST(HiDpi, TwiceSizedToolbarPicturesHaveNoBlendedColours) {
    for (std::int32_t id :
         {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave, CommandId::EditCut,
          CommandId::EditCopy, CommandId::EditPaste, CommandId::FilePrint, CommandId::AppAbout}) {
        const QImage one = ToolbarImage(id, 1).toImage();
        const QImage two = ToolbarImage(id, 2).toImage();
        ASSERT_EQ(two.size(), QSize(32, 30)) << id;
        EXPECT_EQ(two.devicePixelRatio(), 2.0);
        QSet<QRgb> colours;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                colours.insert(one.pixel(x, y));
        int blended = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x)
                blended += !colours.contains(two.pixel(x, y));
        EXPECT_EQ(blended, 0) << id;
    }
    EXPECT_TRUE(ToolbarIcon(CommandId::ViewGrid).isNull());
}

} // namespace
} // namespace moxel
