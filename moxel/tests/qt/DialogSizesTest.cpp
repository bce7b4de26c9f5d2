// The dialogs' fixed sizes are laid out for the ordinary desktop font and grow with a larger
// one, so that the text keeps its room.

#include "qt/DialogControls.h"
#include "qt/LightmapProgressWindow.h"
#include "qt/NewScriptDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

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

} // namespace
} // namespace moxel
