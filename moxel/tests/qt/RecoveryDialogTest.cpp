// The start-up list of recovery copies as a widget: a line for each copy with its mission,
// directory and time, and what Open, Delete and Keep answer for the selected line.

#include "qt/RecoveryDialog.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace moxel {
namespace {

std::vector<RecoveryCopy> TwoCopies() {
    RecoveryCopy hill;
    hill.original = MapLocation{"/maps/hill", "hill"};
    hill.written = 1700000000;
    RecoveryCopy untitled;
    untitled.written = 1690000000;
    return {hill, untitled};
}

TEST(RecoveryDialog, ListsEachCopyAndAnswersForTheSelectedOne) {
    const std::vector<RecoveryCopy> copies = TwoCopies();
    RecoveryDialog dialog(copies);
    EXPECT_EQ(dialog.windowTitle(), kRecoveryCaption);
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "hill");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "/maps/hill");
    EXPECT_EQ(list->topLevelItem(0)->text(2).toStdString(), copies[0].WrittenText());
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Absolutely Untitled");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "(never saved)");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    const struct {
        QPushButton* button;
        int row;
        RecoveryChoice choice;
        int index;
    } cases[] = {
        {dialog.OpenButton(), 1, RecoveryChoice::Open, 1},
        {dialog.DeleteButton(), 0, RecoveryChoice::Delete, 0},
        {dialog.KeepButton(), 1, RecoveryChoice::Keep, 1},
    };
    for (const auto& c : cases) {
        list->setCurrentItem(list->topLevelItem(c.row));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialog.Answer().choice, c.choice) << c.button->text().toStdString();
        EXPECT_EQ(dialog.Answer().index, c.index) << c.button->text().toStdString();
    }
    // Without a selection only Keep is offered.
    list->setCurrentItem(nullptr);
    EXPECT_FALSE(dialog.OpenButton()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_TRUE(dialog.KeepButton()->isEnabled());
}

} // namespace
} // namespace moxel
