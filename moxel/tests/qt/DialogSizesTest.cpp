// The dialogs' fixed sizes are laid out for the ordinary desktop font and grow with a larger
// one, so that the text keeps its room.

#include "editor/SettingsDialogs.h"
#include "qt/DialogControls.h"
#include "qt/LightmapProgressWindow.h"
#include "qt/NewScriptDialog.h"
#include "qt/PrintDialogs.h"
#include "qt/SessionConfigDialog.h"
#include "support/ScriptedUserInterface.h"
#include "terrain/SessionSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace moxel {
namespace {

struct SizedControl {
    const char* name;
    int designWidth;
    int (*minimumWidth)();
};

int NewScriptName() {
    NewScriptDialog dialog;
    return dialog.NameField()->minimumWidth();
}
int ProgressText() {
    LightmapProgressWindow window;
    return window.Text()->minimumWidth();
}

const SizedControl kControls[] = {{"New Script name", 200, NewScriptName},
                                  {"light map progress text", 240, ProgressText}};

TEST(DialogSizes, AreAsLaidOutWithTheOrdinaryFont) {
    for (const SizedControl& c : kControls)
        EXPECT_EQ(c.minimumWidth(), c.designWidth) << c.name;
}

TEST(DialogSizes, GrowWithALargerFont) {
    const QFont ordinary = QApplication::font();
    QFont large = ordinary;
    large.setPixelSize(30);
    QApplication::setFont(large);
    const double scale = QFontMetrics(large).height() / 14.0;
    for (const SizedControl& c : kControls)
        EXPECT_EQ(c.minimumWidth(), int(std::lround(c.designWidth * scale))) << c.name;
    QApplication::setFont(ordinary);
    EXPECT_GT(scale, 1.5);
}

// The Session Configuration dialog opens with room for all it holds, with the ordinary font
// and a large one: every control at least as large as it asks to be, and inside the dialog.
TEST(DialogSizes, TheSessionDialogShowsEverythingWhole) {
    const QFont ordinary = QApplication::font();
    for (int pixels : {0, 30}) {
        SCOPED_TRACE(pixels);
        if (pixels > 0) {
            QFont large = ordinary;
            large.setPixelSize(pixels);
            QApplication::setFont(large);
        }
        test::ScriptedUserInterface ui;
        SessionSettings session;
        SessionDialogRequest request;
        request.session = &session;
        SessionDialogModel model(request, ui);
        SessionConfigDialog dialog(model, nullptr);
        dialog.show();
        QApplication::processEvents();
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (!child->isVisible() ||
                !(qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child)))
                continue;
            const QRect shown(child->mapTo(&dialog, QPoint(0, 0)), child->size());
            EXPECT_TRUE(dialog.rect().contains(shown)) << child->objectName().toStdString();
            EXPECT_GE(child->width(), child->minimumSizeHint().width());
            EXPECT_GE(child->height(), child->minimumSizeHint().height());
        }
        dialog.reject();
    }
    QApplication::setFont(ordinary);
}

// Print Preview opens large enough to see the page, not at the size of its toolbar.
TEST(DialogSizes, PrintPreviewOpensAtFourFifthsOfTheScreen) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QSize shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            shown = preview->size();
            preview->close();
        }
    });
    QtPrintDialogs().Preview(printer, nullptr, [](QPrinter*) {});
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(shown, available * 4 / 5);
}

} // namespace
} // namespace moxel
