// Save As through the program's real save dialog, worked as a user would.
#include "ModalAnswers.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pelto {
namespace {

using test::ModalAnswers;
using test::ReadBytes;
using test::TempDir;

// Types `name` into the file dialog and presses Return, as a user saving under it would.
ModalAnswers::Answer TypeName(const QString& name, QString* shownBefore = nullptr) {
    // The answer runs after this function has returned, so it copies `name`; `shownBefore` is
    // copied as a pointer and its target must outlive the dialog.
    return [=](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_TRUE(dialog);
        // Qt gives this object name to the name field of its own widget-based dialog; a native
        // dialog would have no such child.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(field);
        // Read before setText() overwrites it, so the caller gets what the dialog itself showed.
        if (shownBefore)
            *shownBefore = field->text();
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

ModalAnswers::Answer Cancel(QString* shownBefore) {
    return [=](QWidget& window) {
        auto* field = window.findChild<QLineEdit*>("fileNameEdit");
        // Without the field `shownBefore` keeps its old value, but the dialog is still rejected so
        // that it cannot stay open.
        if (field)
            *shownBefore = field->text();
        static_cast<QDialog&>(window).reject();
    };
}

ModalAnswers::Answer Note(QString* text) {
    return [=](QWidget& window) {
        // Title and text are joined, so one comparison in the test covers both.
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_TRUE(box);
        *text = box->windowTitle() + ": " + box->text();
        box->accept();
    };
}

class SaveDialog : public testing::Test {
protected:
    // The form takes `ui` in its constructor, so its own pointer can reach `ui` only afterwards.
    // The row gives Save As something to write and leaves the form modified.
    SaveDialog() {
        ui.SetParent(&form);
        form.show();
        form.AddRow(1, {"Line Troopers", "Balanced", "Default", "Default", "None"});
    }

    QString Missing() const { return QString::fromStdString(dir.File("missing/squads.sqd")); }

    // Order matters: `ui` must be built before `form`, which is constructed with it, and destroyed
    // after it.
    TempDir dir;
    QtUserInterface ui;
    TMainForm form{ui};
    ModalAnswers answers;
};

// One trigger() uses up all three answers: the refused name, the message, then a name in the
// existing folder.
TEST_F(SaveDialog, RefusesANameInAMissingFolderAndStaysOpen) {
    QString message, nameShownAgain;
    answers.Then(TypeName(Missing()));
    answers.Then(Note(&message));
    answers.Then(TypeName(QString::fromStdString(dir.File("squads.sqd")), &nameShownAgain));
    form.MenuSaveAs->trigger();

    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_EQ(message, "Save As: " + QString::fromStdString(dir.File("missing")) +
                           "\nThis folder does not exist.\nCheck the name and try again.");
    EXPECT_EQ(nameShownAgain, Missing()); // the dialog came back as the user left it
    EXPECT_EQ(ReadBytes(dir.File("squads.sqd")),
              "SQUAD\r\nLINETROOP_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1\r\n");
    // The refused name must not have created its folder either.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_EQ(form.windowTitle(), "Pelto: " + QString::fromStdString(dir.File("squads.sqd")));
    EXPECT_FALSE(form.IsModified());
}

TEST_F(SaveDialog, CancelAfterTheRefusalSavesNothing) {
    QString message, nameShownAgain;
    answers.Then(TypeName(Missing()));
    answers.Then(Note(&message));
    answers.Then(Cancel(&nameShownAgain));
    form.MenuSaveAs->trigger();

    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(answers.unexpected.empty());
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(nameShownAgain, Missing());
    // Neither the refused name nor the cancel may leave a file or folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    EXPECT_EQ(form.windowTitle(), "Pelto: New");
    EXPECT_TRUE(form.IsModified());
}

} // namespace
} // namespace pelto
