/*
 * Works the main window through its own buttons, menus and grids and checks what the user sees
 * against the model and the bytes on disk. Dialogs and questions go through ScriptedUi: a test
 * first queues scripts and answers, then clicks or triggers, and afterwards reads the requests and
 * messages recorded there. The order matters, because the dialog has come and gone by the time the
 * click returns. The fixture gives each test a fresh window, script queue and temporary directory,
 * and the parameterised suite runs one body over many ways of leaving unsaved squads. Two tests at
 * the end do without the fixture.
 */
#include "ScriptedUi.h"
#include "TestFiles.h"

#include "qt/TFrmAbout.h"
#include "qt/TFrmEdit.h"
#include "qt/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace pelto {
namespace {

using test::ReadBytes;
using test::ScriptedUi;
using test::TempDir;
using test::WriteBytes;

const QString kNotNumeric = "ERROR: Quantity is not numeric.";

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A cast to a reference throws std::bad_cast when some other dialog has come up, so a script
// cannot go on with the wrong window.
TFrmEdit& AsEdit(QDialog& dialog) {
    return dynamic_cast<TFrmEdit&>(dialog);
}

// A script that fills the edit window and presses OK.
std::function<void(QDialog&)> Enter(const QString& squad, const QString& quantity = "1",
                                    const QString& weapon = "Default",
                                    const QString& ship = "None") {
    // Captured by value, since the script runs after the arguments of this call are gone. The
    // configuration and the equipment are not touched, so a caller can set those two before
    // running the script.
    return [=](QDialog& dialog) {
        TFrmEdit& form = AsEdit(dialog);
        // findText gives -1 for a name that is not in the list, which leaves the box with no
        // selection; the names must be spelled as the current side lists them.
        form.CbSquad->setCurrentIndex(form.CbSquad->findText(squad));
        form.CbShip->setCurrentIndex(form.CbShip->findText(ship));
        form.EdtWeapon->setText(weapon);
        form.EdtQuantity->setText(quantity);
        Click(form.Button1);
    };
}

std::function<void(QDialog&)> PressCancel() {
    return [](QDialog& dialog) { Click(AsEdit(dialog).Button2); };
}

class MainFormTest : public testing::Test {
protected:
    // Shown so that isVisible can later tell whether leaving the program really closed the window.
    MainFormTest() { form.show(); }

    // Reads the grid rather than the model, so a test that uses both also checks that they agree.
    // A cell without an item reads as a null string, which compares equal to "".
    QStringList Column(int side, int column) const {
        QStringList texts;
        QTableWidget* grid = form.Grid(side);
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
        return texts;
    }
    // Asks the model for the header text because QTableWidget numbers a row itself when it has no
    // header item. A blank result therefore means that a blank header was set on purpose.
    QStringList Numbers(int side) const {
        QStringList texts;
        QTableWidget* grid = form.Grid(side);
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->model()->headerData(r, Qt::Vertical).toString();
        return texts;
    }
    // Queues one script and clicks once for each squad, so the dialogs and the scripts stay in
    // step. The squads go to the side being edited, and the names must come from that side's list.
    void AddSquads(std::initializer_list<const char*> squads) {
        for (const char* squad : squads) {
            ui.modalScripts.push_back(Enter(squad));
            Click(form.BtnAdd);
        }
    }
    void ChooseMission(int index) {
        form.CbMission->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand. Index 0 is single player and 1 multi player.
        emit form.CbMission->activated(index);
    }
    void ChooseSingleTeam(int index) {
        form.CbSingleTeam->setCurrentIndex(index);
        // Sent by hand for the same reason as in ChooseMission. Index 0 chooses side 1 and index 1
        // side 2.
        emit form.CbSingleTeam->activated(index);
    }

    // Declared before the form, which is built with it and uses it while the test runs; members
    // are destroyed in reverse order, so it also outlives the form.
    ScriptedUi ui;
    TMainForm form{ui};
    TempDir dir;
};

TEST_F(MainFormTest, StartsAsANewFile) {
    EXPECT_EQ(form.windowTitle(), "Pelto: New");
    EXPECT_EQ(form.CbMission->currentText(), "Single Player");
    EXPECT_EQ(form.CbSingleTeam->currentText(), "Belmaris Corporation");
    EXPECT_TRUE(form.CbSingleTeam->isEnabled());
    EXPECT_TRUE(form.LblSingleTeam->isEnabled());
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_EQ(form.PCTroupConfig->currentIndex(), 0);
    EXPECT_EQ(form.PCTroupConfig->tabText(0), "Belmaris Corporation");
    EXPECT_EQ(form.PCTroupConfig->tabText(1), "Solvenar");
    EXPECT_EQ(form.Model().currentFile, "New");

    // Both sides are checked, although the tab of side 2 is hidden in a new file: its grid must be
    // ready before a mission type or team shows it.
    for (int side : {1, 2}) {
        QTableWidget* grid = form.Grid(side);
        ASSERT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->verticalHeader()->width(), 30);
        const int widths[] = {150, 120, 120, 120, 90};
        const char* headers[] = {"SQUAD", "CONFIGURATION", "SPECIAL WEAPON", "SPECIAL EQUIPMENT",
                                 "DROP SHIP"};
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(grid->columnWidth(c), widths[c]);
            EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), headers[c]);
        }
        // An empty side still has one grid row, blank and disabled. The row count is then 1 while
        // the squad count is 0, so squads must be counted in the model or the label.
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_TRUE(grid->verticalHeader()->sectionsMovable());
        QLabel* count = form.CountLabel(side);
        EXPECT_EQ(count->text(), "0");
        EXPECT_TRUE(count->font().bold());
        EXPECT_EQ(count->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    QStringList buttons;
    for (QPushButton* b : {form.BtnAdd, form.BtnInsert, form.BtnEdit, form.BtnRemove})
        buttons << b->text();
    EXPECT_EQ(buttons, QStringList({"A&dd", "&Insert", "&Edit", "&Remove"}));
    QStringList menus;
    // Flattens the menu bar into one list, each menu's title followed by its items, with "-" for a
    // separator, so that a single comparison covers order, grouping and access keys.
    for (QAction* menu : form.menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            menus << (item->isSeparator() ? "-" : item->text());
    }
    EXPECT_EQ(menus, QStringList({"&File", "&New", "-", "&Open", "&Save", "S&ave As", "-", "E&xit",
                                  "Edi&t", "&Undo", "&Redo", "&Help", "&About"}));
    EXPECT_EQ(form.MenuUndo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form.MenuRedo->shortcut(), QKeySequence("Ctrl+Y"));
    EXPECT_FALSE(form.MenuUndo->isEnabled());
    EXPECT_FALSE(form.MenuRedo->isEnabled());
    QStringList popup;
    for (QAction* item : form.PopupMenu->actions())
        popup << item->text();
    EXPECT_EQ(popup, QStringList({"A&dd", "&Insert", "&Edit", "&Remove"}));
    EXPECT_EQ(form.ToolBtnNew->toolTip(), "New");
    EXPECT_EQ(form.ToolBtnOpen->toolTip(), "Open");
    EXPECT_EQ(form.ToolBtnSave->toolTip(), "Save");
    // These sizes hold for the ordinary font; WindowSizes checks how they grow with a larger one.
    EXPECT_EQ(form.EditForm().size(), QSize(394, 271));
    EXPECT_EQ(form.AboutForm().size(), QSize(372, 307));
    EXPECT_EQ(form.AboutForm().windowTitle(), "About");
    EXPECT_EQ(form.AboutForm().palette().color(QPalette::Window), QColor(255, 255, 179));
    EXPECT_EQ(form.AboutForm().Image1->size(), QSize(210, 120));
}

TEST_F(MainFormTest, QuantityDecidesHowManySquadsAreAdded) {
    // One or two digits are taken, and "00" counts as zero. Three digits, a letter, a leading
    // space and an empty field are refused.
    struct Case {
        const char* quantity;
        int added; // -1: refused
    } cases[] = {{"12", 12}, {"0", 0}, {"00", 0}, {"123", -1}, {"1a", -1}, {" 1", -1}, {"", -1}};
    for (const Case& c : cases) {
        // Starts each pass without squads or old messages, so that the counts below belong to this
        // quantity alone: the 12 squads of the first case must not show up in the second.
        form.Reset();
        ui.messages.clear();
        bool stayedOpen = false;
        // Wraps the usual script to look at the window right after OK. A refused quantity leaves
        // it open, and the script then has to close it with Cancel.
        ui.modalScripts.push_back([&](QDialog& dialog) {
            Enter("Bastion Tank", c.quantity)(dialog);
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                Click(AsEdit(dialog).Button2);
        });
        Click(form.BtnAdd);
        // The checks below are shared by seven cases, so a failure has to name the quantity it
        // belongs to.
        SCOPED_TRACE(c.quantity);
        if (c.added < 0) {
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, kNotNumeric);
            EXPECT_EQ(ui.messages[0].caption, "Pelto Editor");
            EXPECT_EQ(form.Model().SquadCount(1), 0);
        } else {
            // Zero goes this way too: the window closes without a message, nothing is added and
            // the grid stays disabled.
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(form.Model().SquadCount(1), c.added);
            EXPECT_EQ(form.LblBelmSquads->text(), QString::number(c.added));
            EXPECT_EQ(form.StgBelmaris->isEnabled(), c.added > 0);
        }
    }
    EXPECT_EQ(ui.modalTitles.back(), "Add New Squad");
}

TEST_F(MainFormTest, AddFillsTheEditWindowAndWritesTheRow) {
    ui.modalScripts.push_back([](QDialog& dialog) {
        TFrmEdit& edit = AsEdit(dialog);
        // The values the window offers before anything is entered: the first squad of side 1, a
        // balanced configuration, no ship and a quantity of 1.
        EXPECT_EQ(edit.CbSquad->count(), 13);
        EXPECT_EQ(edit.CbSquad->currentText(), "Line Troopers");
        EXPECT_FALSE(edit.CbSquad->isEditable());
        EXPECT_EQ(edit.CbConfig->currentText(), "Balanced");
        EXPECT_EQ(edit.CbShip->currentText(), "None");
        EXPECT_EQ(edit.EdtWeapon->text(), "Default");
        EXPECT_EQ(edit.EdtEquipment->text(), "Default");
        EXPECT_EQ(edit.EdtQuantity->text(), "1");
        // Set before Enter runs, which leaves these two fields alone. Index 3 is "Recon/Speed",
        // and it has to survive the change of squad that follows.
        edit.CbConfig->setCurrentIndex(3);
        edit.EdtEquipment->setText("Flare\nPod"); // a line break would break the file
        Enter("Recon Drone", "2", "Gauss Cannon", "Ship 2")(dialog);
    });
    Click(form.BtnAdd);
    EXPECT_EQ(Numbers(1), QStringList({"1", "2"}));
    EXPECT_EQ(Column(1, 0), QStringList({"Recon Drone", "Recon Drone"}));
    EXPECT_EQ(Column(1, 1), QStringList({"Recon/Speed", "Recon/Speed"}));
    EXPECT_EQ(Column(1, 2), QStringList({"Gauss Cannon", "Gauss Cannon"}));
    // The line break is dropped and nothing is put in its place.
    EXPECT_EQ(Column(1, 3), QStringList({"FlarePod", "FlarePod"}));
    EXPECT_EQ(Column(1, 4), QStringList({"Ship 2", "Ship 2"}));
    // Add leaves the last new row selected: two squads added to an empty side take rows 0 and 1,
    // so row 1 is current.
    EXPECT_EQ(form.StgBelmaris->currentRow(), 1);
    EXPECT_EQ(form.Model().Squads(1)[0],
              (SquadRecord{"Recon Drone", "Recon/Speed", "Gauss Cannon", "FlarePod", "Ship 2"}));
}

TEST_F(MainFormTest, CancelAndTheCloseBoxAddNothing) {
    AddSquads({"Mule Repair Truck"});
    ui.modalScripts.push_back(PressCancel());
    Click(form.BtnAdd);
    // Closing the dialog without pressing a button must count as Cancel.
    ui.modalScripts.push_back([](QDialog& dialog) { dialog.close(); });
    form.PopUpAdd->trigger();
    EXPECT_EQ(form.Model().SquadCount(1), 1);
    EXPECT_EQ(form.LblBelmSquads->text(), "1");
    // Both scripts were used up, so both dialogs did open. Without this check the count of 1 would
    // also hold if the second and third requests had done nothing.
    EXPECT_TRUE(ui.modalScripts.empty());
}

TEST_F(MainFormTest, EditShowsTheRowAndOnlyOkChangesIt) {
    AddSquads({"Line Troopers", "Harrow Artillery"});
    // Edit works on the current row, so the second squad has to be the one shown in the window.
    form.StgBelmaris->setCurrentCell(1, 0);
    ui.modalScripts.push_back([](QDialog& dialog) {
        TFrmEdit& edit = AsEdit(dialog);
        EXPECT_EQ(edit.CbSquad->currentText(), "Harrow Artillery");
        // A changed value followed by Cancel; the grid must still show the old squad afterwards.
        edit.CbSquad->setCurrentIndex(0);
        Click(edit.Button2);
    });
    Click(form.BtnEdit);
    EXPECT_EQ(ui.modalTitles.back(), "Edit Squad");
    EXPECT_EQ(Column(1, 0), QStringList({"Line Troopers", "Harrow Artillery"}));

    ui.modalScripts.push_back([](QDialog& dialog) {
        TFrmEdit& edit = AsEdit(dialog);
        edit.EdtQuantity->setText("x"); // not used, but still checked
        // The refused OK leaves the window open, so the same script can correct the quantity and
        // press OK again.
        Click(edit.Button1);
        EXPECT_TRUE(edit.isVisible());
        edit.EdtQuantity->setText("5");
        Enter("Aegis Flak Carrier", "5", "Default", "Ship 1")(dialog);
    });
    form.PopUpEdit->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kNotNumeric);
    // The quantity of 5 adds no rows here: there are still two, and just the selected one has
    // changed.
    EXPECT_EQ(Column(1, 0), QStringList({"Line Troopers", "Aegis Flak Carrier"}));
    EXPECT_EQ(Column(1, 4), QStringList({"None", "Ship 1"}));
    EXPECT_EQ(form.StgBelmaris->currentRow(), 1);
}

TEST_F(MainFormTest, EditAndOkKeepLongWeaponAndEquipmentTexts) {
    // Longer than an edit field takes by default; a file can hold such texts.
    const std::string weapon(40000, 'W');
    // QLineEdit holds 32,767 characters unless told otherwise, so both texts, 40,000 and 33,003
    // characters long, would be cut. The different ending would be the first thing lost.
    const std::string equipment = std::string(33000, 'e') + "Pod";
    const std::string file = "SQUAD\r\nMULE_B\r\n" + weapon + "\r\n" + equipment + "\r\n0\r\n";
    std::string path = dir.File("long.sqd");
    WriteBytes(path, file);
    // Stands for the file the user picks in the Open dialog; each Open that gets as far as the
    // dialog takes one answer from this queue.
    ui.openAnswers.push_back(QString::fromStdString(path));
    form.MenuOpen->trigger();
    // OK without touching a field: whatever the window cannot hold would be written back
    // shortened.
    ui.modalScripts.push_back([](QDialog& dialog) { Click(AsEdit(dialog).Button1); });
    Click(form.BtnEdit);
    ASSERT_EQ(form.Model().SquadCount(1), 1);
    // Compared by size first so that a failure does not print 40,000 characters.
    EXPECT_EQ(form.Model().Squads(1)[0].specialWeapon.size(), weapon.size());
    EXPECT_EQ(form.Model().Squads(1)[0].specialEquipment.size(), equipment.size());
    form.MenuSave->trigger();
    // A plain true or false check, because EXPECT_EQ would print both files. Opening, pressing OK
    // and saving must give back the same bytes.
    EXPECT_TRUE(ReadBytes(path) == file);
}

TEST_F(MainFormTest, InsertPutsTheNewSquadsAtTheSelectedRow) {
    AddSquads({"Line Troopers", "Breacher Squad", "Scout Buggy"});
    // With row 1 selected the two new squads take rows 1 and 2, and the Breacher Squad moves from
    // row 1 to row 3.
    form.StgBelmaris->setCurrentCell(1, 0);
    ui.modalScripts.push_back(Enter("Warden APC", "2"));
    Click(form.BtnInsert);
    EXPECT_EQ(ui.modalTitles.back(), "Insert New Squad");
    EXPECT_EQ(Column(1, 0), QStringList({"Line Troopers", "Warden APC", "Warden APC",
                                         "Breacher Squad", "Scout Buggy"}));
    EXPECT_EQ(Numbers(1), QStringList({"1", "2", "3", "4", "5"}));
    // Insert leaves the first new row selected, whereas Add selects the last one.
    EXPECT_EQ(form.StgBelmaris->currentRow(), 1);
    EXPECT_EQ(form.LblBelmSquads->text(), "5");

    // Nothing to insert into on the empty side: no dialog at all.
    ChooseSingleTeam(1);
    // No script is queued, so this relies on Insert returning before it opens the edit window.
    form.PopUpInsert->trigger();
    EXPECT_EQ(form.Model().SquadCount(2), 0);
}

TEST_F(MainFormTest, RemoveTakesTheSelectedRowAndEmptiesTheGridAtTheEnd) {
    AddSquads({"Line Troopers", "Breacher Squad", "Scout Buggy"});
    form.StgBelmaris->setCurrentCell(0, 0);
    Click(form.BtnRemove);
    EXPECT_EQ(Column(1, 0), QStringList({"Breacher Squad", "Scout Buggy"}));
    EXPECT_EQ(Numbers(1), QStringList({"1", "2"}));
    // Removing the last row of two leaves row 1 without a squad, so the selection has to move up
    // to row 0. The next click on Remove depends on that.
    form.StgBelmaris->setCurrentCell(1, 0);
    form.PopUpRemove->trigger();
    EXPECT_EQ(form.StgBelmaris->currentRow(), 0);
    Click(form.BtnRemove);
    // With the last squad gone the side looks as it did at the start: count 0, grid disabled and
    // one blank row.
    EXPECT_EQ(form.LblBelmSquads->text(), "0");
    EXPECT_FALSE(form.StgBelmaris->isEnabled());
    EXPECT_EQ(form.StgBelmaris->rowCount(), 1);
    EXPECT_EQ(Column(1, 0), QStringList({""}));
    // The number is blank as well, since a "1" here would suggest that there is a squad.
    EXPECT_EQ(Numbers(1), QStringList({""}));
    Click(form.BtnRemove); // nothing left: nothing happens
    EXPECT_EQ(form.Model().SquadCount(1), 0);
}

TEST_F(MainFormTest, MissionTypeAndSingleTeamChooseTheTabs) {
    ChooseMission(1);
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_FALSE(form.CbSingleTeam->isEnabled());
    EXPECT_FALSE(form.LblSingleTeam->isEnabled());
    // The model counts mission types from 1: index 0 of the box is type 1 and index 1 is type 2.
    EXPECT_EQ(form.Model().missionType, 2);

    // In multi player the front tab decides which side is edited; tab index 1 makes side 2 the
    // current team.
    form.PCTroupConfig->setCurrentIndex(1);
    EXPECT_EQ(form.Model().currentTeam, 2);
    // A squad of side 2, which can be chosen because the edit window lists the squads of the
    // current team.
    AddSquads({"Drift Carrier"});
    EXPECT_EQ(form.Model().SquadCount(2), 1);
    EXPECT_EQ(form.LblSolvenarSquads->text(), "1");

    // Back to single player for side 1: only its tab, and its squads are the ones edited.
    ChooseMission(0);
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_TRUE(form.CbSingleTeam->isEnabled());
    EXPECT_EQ(form.Model().missionType, 1);
    // Tab 1 was in front, but the team chosen for single player is still side 1, and that choice
    // wins over the tab last used.
    EXPECT_EQ(form.Model().currentTeam, 1);

    ChooseSingleTeam(1);
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_EQ(form.Model().singlePlayerTeam, 2);
    EXPECT_EQ(form.Model().currentTeam, 2);
    ui.modalScripts.push_back([](QDialog& dialog) {
        TFrmEdit& edit = AsEdit(dialog);
        // The list has been refilled for side 2; for side 1 entry 0 is "Line Troopers".
        EXPECT_EQ(edit.CbSquad->itemText(0), "Vanguard Cell");
        EXPECT_EQ(edit.CbSquad->itemText(12), "Zephyr Bomber");
        Click(edit.Button2);
    });
    Click(form.BtnAdd);

    // Going to multi player and back must keep side 2 as the single player team rather than fall
    // back to side 1.
    ChooseMission(1);
    ChooseMission(0);
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(1));
}

TEST_F(MainFormTest, DraggedRowMovesItsSquadAndRenumbers) {
    AddSquads({"Line Troopers", "Breacher Squad", "Scout Buggy"});
    // The drag ends in the header moving its section; that is what a drag emits.
    form.StgBelmaris->verticalHeader()->moveSection(0, 2);
    // Row 0 is dropped at position 2, so the two squads below it move up by one and the dragged
    // one comes last.
    EXPECT_EQ(Column(1, 0), QStringList({"Breacher Squad", "Scout Buggy", "Line Troopers"}));
    EXPECT_EQ(Numbers(1), QStringList({"1", "2", "3"}));
    // The selection follows the dragged squad to its new row.
    EXPECT_EQ(form.StgBelmaris->currentRow(), 2);
    // The header must be back in its natural order. The squads themselves have moved, so a section
    // left in its dragged position would apply the move a second time on screen.
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(form.StgBelmaris->verticalHeader()->logicalIndex(v), v);
    EXPECT_EQ(form.Model().Squads(1)[2].squad, "Line Troopers");
}

TEST_F(MainFormTest, SaveAsksForANameUntilTheFileHasOne) {
    AddSquads({"Kestrel Gunship"});
    // An empty optional stands for a cancelled dialog: nothing is saved and the caption keeps
    // "New".
    ui.saveAnswers.push_back(std::nullopt);
    form.MenuSave->trigger();
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].title, "Save As");
    EXPECT_EQ(ui.saveRequests[0].filter, "Squad Files (*.sqd)");
    EXPECT_EQ(ui.saveRequests[0].proposedName, "New");
    EXPECT_EQ(ui.saveRequests[0].defaultSuffix, "sqd");
    EXPECT_EQ(form.windowTitle(), "Pelto: New");

    QString name = QString::fromStdString(dir.File("first"));
    // The name is given without an extension; ".sqd" has to be there both in the caption and on
    // disk.
    ui.saveAnswers.push_back(name);
    Click(form.ToolBtnSave);
    EXPECT_EQ(form.windowTitle(), "Pelto: " + name + ".sqd");
    // Shows how a squad with the default values is written: the keyword with "_B" for "Balanced",
    // DUMMYWEAP and DUMMYEQU1 for the two "Default" texts and -1 for the ship "None", each on a
    // line ended by \r\n.
    EXPECT_EQ(ReadBytes(dir.File("first.sqd")),
              "SQUAD\r\nKESTREL_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1\r\n");

    AddSquads({"Mule Repair Truck"});
    form.MenuSave->trigger(); // now without a dialog
    // Still 2, the cancelled request and the one that gave the name, so the last save went
    // straight to the known file.
    EXPECT_EQ(ui.saveRequests.size(), 2u);
    EXPECT_NE(ReadBytes(dir.File("first.sqd")).find("MULE_B"), std::string::npos);
}

TEST_F(MainFormTest, SaveAsConfirmsReplacingAFile) {
    AddSquads({"Kestrel Gunship"});
    std::string path = dir.File("old.sqd");
    WriteBytes(path, "old");
    QString name = QString::fromStdString(path);
    // Two answers, because No to the replace question brings the Save As dialog back. The first
    // round ends with false, the second with true.
    ui.saveAnswers = {name, name};
    ui.answers = {false, true};
    form.MenuSaveAs->trigger();
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].text, "old.sqd already exists.\nDo you want to replace it?");
    EXPECT_EQ(ui.questions[0].caption, "Save As");
    EXPECT_EQ(ui.saveRequests[1].proposedName, name); // the dialog came back after No
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // file begins with the new squad.
    EXPECT_EQ(ReadBytes(path).rfind("SQUAD\r\nKESTREL_B", 0), 0u);
}

TEST_F(MainFormTest, SaveAsTakesTheNameEvenWhenTheWriteIsRefused) {
    QString name = QString::fromStdString(dir.File("empty.sqd"));
    ui.saveAnswers.push_back(name);
    // The side has no squads, so the write is refused with a message and no file appears. The
    // caption nevertheless takes the chosen name.
    form.MenuSaveAs->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "ERROR: No Belmaris Squads");
    EXPECT_EQ(ui.messages[0].caption, "Pelto Editor");
    EXPECT_EQ(form.windowTitle(), "Pelto: " + name);
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.sqd")));
}

TEST_F(MainFormTest, OpenSetsTheOptionsFromTheFileAndSaveWritesBackThere) {
    std::string single = dir.File("side2.sqd");
    // There is no side heading in this file, so the form has to tell from the squads that it is a
    // single player file for side 2.
    WriteBytes(single, "SQUAD\r\nSHADE_O\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n1\r\n\r\n"
                       "SQUAD\r\nVXZEPHYR_R\r\nNapalm\r\nDUMMYEQU1\r\n2\r\n");
    ui.openAnswers.push_back(QString::fromStdString(single));
    Click(form.ToolBtnOpen);
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].title, "Open");
    EXPECT_EQ(ui.openRequests[0].filter, "Squad Files (*.sqd)");
    EXPECT_EQ(ui.openRequests[0].proposedName, "");
    EXPECT_EQ(form.windowTitle(), "Pelto: " + QString::fromStdString(single));
    EXPECT_EQ(form.CbMission->currentText(), "Single Player");
    EXPECT_EQ(form.CbSingleTeam->currentText(), "Solvenar");
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_EQ(form.Model().currentTeam, 2);
    EXPECT_EQ(Column(2, 0), QStringList({"Shade Infiltrators", "Zephyr Bomber"}));
    EXPECT_EQ(Column(2, 2), QStringList({"Default", "Napalm"}));
    EXPECT_EQ(form.LblSolvenarSquads->text(), "2");

    // Opening leaves the first row selected, so Remove takes the Shade Infiltrators and the bomber
    // is all that is saved.
    Click(form.BtnRemove);
    form.MenuSave->trigger();
    EXPECT_TRUE(ui.saveRequests.empty());
    EXPECT_EQ(ReadBytes(single), "SQUAD\r\nVXZEPHYR_R\r\nNapalm\r\nDUMMYEQU1\r\n2\r\n");

    std::string multi = dir.File("multi.sqd");
    // The two headings make this a multi player file. The last line has no line break, and its
    // squad must be read all the same.
    WriteBytes(multi, "[BELMARIS]\r\n\r\nSQUAD\r\nCONDOR_D\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n0\r\n\r\n"
                      "[VEXIL]\r\n\r\nSQUAD\r\nWISP_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1");
    ui.openAnswers.push_back(QString::fromStdString(multi));
    form.MenuOpen->trigger();
    EXPECT_EQ(form.CbMission->currentText(), "Multi Player");
    EXPECT_FALSE(form.CbSingleTeam->isEnabled());
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(0));
    EXPECT_TRUE(form.PCTroupConfig->isTabVisible(1));
    // Holds whichever tab is in front: tab index 0 goes with team 1 and index 1 with team 2.
    EXPECT_EQ(form.Model().currentTeam, form.PCTroupConfig->currentIndex() + 1);
    EXPECT_EQ(Column(1, 0), QStringList({"Condor Interceptor"}));
    EXPECT_EQ(Column(2, 0), QStringList({"Wisp Repair Skiff"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormTest, FailedOpenAndCancelledOpen) {
    AddSquads({"Line Troopers"});
    // Two answers, since the cancelled Open leaves the squads unsaved and the second Open has to
    // ask again.
    ui.threeWayAnswers = {Answer::No, Answer::No};
    ui.openAnswers.push_back(std::nullopt);
    form.MenuOpen->trigger();
    // Answering No does not yet discard anything: with the dialog cancelled, the squad is still
    // there and still unsaved.
    EXPECT_EQ(form.Model().SquadCount(1), 1);
    EXPECT_TRUE(form.IsModified());

    std::string bad = dir.File("bad.sqd");
    // Stops after the third of the five lines that make up a squad.
    WriteBytes(bad, "SQUAD\r\nLINETROOP_B\r\nDUMMYWEAP\r\n");
    // Moves away from the starting state, so that the checks below can see the mission type being
    // set back.
    ChooseMission(1);
    ui.openAnswers.push_back(QString::fromStdString(bad));
    form.MenuOpen->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "ERROR: Errors in sqd file.");
    EXPECT_EQ(form.windowTitle(), "Pelto: New");
    // A file that cannot be read leaves an empty new file, not the squads that were there before.
    EXPECT_EQ(form.Model().SquadCount(1), 0);
    EXPECT_EQ(form.CbMission->currentText(), "Single Player");
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(1));
    EXPECT_FALSE(form.StgBelmaris->isEnabled());
}

TEST_F(MainFormTest, NewAndAbout) {
    AddSquads({"Line Troopers"});
    // Switches to multi player so that New has a mission type and a second tab to set back.
    ChooseMission(1);
    ui.threeWayAnswers = {Answer::No};
    Click(form.ToolBtnNew);
    // The emptied state counts as saved, and there is no earlier edit left to undo.
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(form.MenuUndo->isEnabled());
    EXPECT_EQ(form.Model().SquadCount(1), 0);
    EXPECT_EQ(form.CbMission->currentText(), "Single Player");
    EXPECT_FALSE(form.PCTroupConfig->isTabVisible(1));

    ui.modalScripts.push_back([](QDialog& dialog) {
        auto& about = dynamic_cast<TFrmAbout&>(dialog);
        Click(about.BtnClose);
    });
    form.MenuAbout->trigger();
    EXPECT_EQ(ui.modalTitles.back(), "About");
    EXPECT_FALSE(form.AboutForm().isVisible());
}

// What a file holding these squads of side 1 looks like.
std::string SquadFile(std::initializer_list<const char*> keywords) {
    // A blank line separates two squads: each block ends in \r\n and each one after the first
    // starts with another. Two keywords thus give "...-1\r\n\r\nSQUAD...". The remaining lines are
    // those of a squad added with default values.
    std::string text;
    for (const char* keyword : keywords)
        text += (text.empty() ? "" : "\r\n") + std::string("SQUAD\r\n") + keyword +
                "_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1\r\n";
    return text;
}

// Exit, the close box, New and Open with unsaved squads.
enum class Leave { Exit, CloseBox, New, Open };
// What becomes of the save: NotAsked goes with the answers No and Cancel, Fails means that the
// file cannot be written, and Cancelled that the Save As dialog is closed without a name.
enum class SaveOutcome { NotAsked, Written, Fails, Cancelled };

struct LeaveCase {
    const char* title;
    Leave leave;
    bool newFile; // never saved: Yes goes to Save As
    Answer answer;
    SaveOutcome save;
    // Whether the program carries on with leaving; if not, the squads must still be there,
    // unsaved.
    bool goesOn;
};

// Takes the fixture along, so each case runs with its own window and directory.
class SaveChangesQuestion : public MainFormTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(SaveChangesQuestion, AsksBeforeUnsavedSquadsAreReplaced) {
    const LeaveCase& c = GetParam();
    const std::string path = dir.File("squads.sqd");
    const QString name = QString::fromStdString(path);
    // Opening a file first gives the form a name, so that Yes saves without a dialog. These cases
    // have two squads after the Add below, the never saved ones just one.
    if (!c.newFile) {
        WriteBytes(path, SquadFile({"LINETROOP"}));
        ui.openAnswers.push_back(name);
        form.MenuOpen->trigger();
    }
    AddSquads({"Mule Repair Truck"});
    ASSERT_TRUE(form.IsModified());
    // Cleared so that the check for exactly one question counts what leaving asks and nothing from
    // the steps before.
    ui.questions.clear();

    ui.threeWayAnswers.push_back(c.answer);
    if (c.save == SaveOutcome::Fails) // a folder where the file was
        std::filesystem::remove(path), std::filesystem::create_directory(path);
    // Queued for the Save As dialog, which comes up when the answer is Yes and the file has no
    // name yet.
    if (c.newFile && c.answer == Answer::Yes)
        ui.saveAnswers.push_back(c.save == SaveOutcome::Cancelled ? std::nullopt
                                                                  : std::optional(name));
    // An Open that goes on reaches the file dialog, which needs an answer too. Cancelling it is
    // enough, as the case is about getting that far.
    if (c.leave == Leave::Open && c.goesOn)
        ui.openAnswers.push_back(std::nullopt);
    switch (c.leave) {
    case Leave::Exit:
        form.MenuExit->trigger();
        break;
    case Leave::CloseBox:
        form.close();
        break;
    case Leave::New:
        Click(form.ToolBtnNew);
        break;
    case Leave::Open:
        Click(form.ToolBtnOpen);
        break;
    }

    // ASSERT rather than EXPECT, because the next lines read the first element.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Save changes to " + (c.newFile ? "New" : name) + "?");
    EXPECT_EQ(ui.questions[0].caption, "Pelto Editor");
    // Empty queues prove that the question was answered and that Save As came up where it was
    // expected.
    EXPECT_TRUE(ui.threeWayAnswers.empty());
    EXPECT_TRUE(ui.saveAnswers.empty());
    if (c.save == SaveOutcome::Written) {
        // The squad added in the test is the last one in the file, after the one that was opened.
        EXPECT_EQ(ReadBytes(path),
                  c.newFile ? SquadFile({"MULE"}) : SquadFile({"LINETROOP", "MULE"}));
        EXPECT_FALSE(form.IsModified() && c.leave != Leave::New);
    }
    if (c.save == SaveOutcome::Fails) {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "ERROR: Cannot write file.");
    }
    switch (c.leave) {
    case Leave::Exit:
    case Leave::CloseBox:
        // Exit and the close box share this check: the window is gone when leaving goes on and
        // stays up when it does not.
        EXPECT_EQ(form.isVisible(), !c.goesOn);
        break;
    case Leave::New:
        // New empties the side when it goes on; otherwise the one or two squads remain.
        EXPECT_EQ(form.Model().SquadCount(1), c.goesOn ? 0 : (c.newFile ? 1 : 2));
        break;
    case Leave::Open:
        // An existing file has already used one request in the setup, and an Open that goes on
        // adds another. OpenNo gives 1 + 1 = 2, OpenCancel on a new file 0 + 0 = 0.
        EXPECT_EQ(ui.openRequests.size(), (c.newFile ? 0u : 1u) + (c.goesOn ? 1u : 0u));
        break;
    }
    if (!c.goesOn) {
        EXPECT_TRUE(form.IsModified()); // nothing was lost
        EXPECT_EQ(form.Model().SquadCount(1), c.newFile ? 1 : 2);
    }
}

// The title becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChangesQuestion,
    testing::Values(
        LeaveCase{"ExitYesSaves", Leave::Exit, false, Answer::Yes, SaveOutcome::Written, true},
        LeaveCase{"ExitNo", Leave::Exit, false, Answer::No, SaveOutcome::NotAsked, true},
        LeaveCase{"ExitCancel", Leave::Exit, false, Answer::Cancel, SaveOutcome::NotAsked, false},
        LeaveCase{"ExitYesSaveFails", Leave::Exit, false, Answer::Yes, SaveOutcome::Fails, false},
        LeaveCase{"CloseBoxYesSaveAs", Leave::CloseBox, true, Answer::Yes, SaveOutcome::Written,
                  true},
        LeaveCase{"CloseBoxYesSaveAsCancelled", Leave::CloseBox, true, Answer::Yes,
                  SaveOutcome::Cancelled, false},
        LeaveCase{"CloseBoxNo", Leave::CloseBox, true, Answer::No, SaveOutcome::NotAsked, true},
        LeaveCase{"CloseBoxCancel", Leave::CloseBox, false, Answer::Cancel, SaveOutcome::NotAsked,
                  false},
        LeaveCase{"NewYesSaves", Leave::New, false, Answer::Yes, SaveOutcome::Written, true},
        LeaveCase{"NewCancel", Leave::New, true, Answer::Cancel, SaveOutcome::NotAsked, false},
        LeaveCase{"NewYesSaveFails", Leave::New, false, Answer::Yes, SaveOutcome::Fails, false},
        LeaveCase{"OpenNo", Leave::Open, false, Answer::No, SaveOutcome::NotAsked, true},
        LeaveCase{"OpenCancel", Leave::Open, true, Answer::Cancel, SaveOutcome::NotAsked, false},
        LeaveCase{"OpenYesSaveAsCancelled", Leave::Open, true, Answer::Yes, SaveOutcome::Cancelled,
                  false}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.title); });

TEST_F(MainFormTest, NoQuestionWithoutUnsavedChanges) {
    const std::string path = dir.File("squads.sqd");
    WriteBytes(path, SquadFile({"LINETROOP", "BREACHER"}));
    ui.openAnswers.push_back(QString::fromStdString(path));
    form.MenuOpen->trigger();
    EXPECT_FALSE(form.IsModified());

    // OK with every value as it was, choosing the mission type it has, a row dropped where it
    // was: nothing changed.
    ui.modalScripts.push_back([](QDialog& dialog) { Click(AsEdit(dialog).Button1); });
    Click(form.BtnEdit);
    ChooseMission(0);
    form.StgBelmaris->verticalHeader()->moveSection(1, 1);
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(form.MenuUndo->isEnabled());

    // Changed and taken back to the saved state.
    AddSquads({"Scout Buggy"});
    ChooseMission(1);
    EXPECT_TRUE(form.IsModified());
    // Two steps, because the added squad and the mission type are separate edits. Back at the
    // opened state the form must no longer count as modified.
    form.MenuUndo->trigger();
    form.MenuUndo->trigger();
    EXPECT_FALSE(form.IsModified());

    // Changed and saved.
    form.MenuRedo->trigger();
    form.MenuSave->trigger();
    EXPECT_FALSE(form.IsModified());
    EXPECT_EQ(ReadBytes(path), SquadFile({"LINETROOP", "BREACHER", "SCOUTBUGGY"}));

    // No answer is queued for New or Exit; the last check makes sure that neither asked.
    Click(form.ToolBtnNew);
    form.MenuExit->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(MainFormTest, CtrlZAndCtrlYTakeBackAndRemakeEveryEdit) {
    const std::string path = dir.File("squads.sqd");
    const std::string original = SquadFile({"LINETROOP", "BREACHER"});
    WriteBytes(path, original);
    ui.openAnswers.push_back(QString::fromStdString(path));
    form.MenuOpen->trigger();
    QApplication::setActiveWindow(&form);
    // Key presses reach the menu shortcuts just while their window is the active one, so the test
    // cannot go on before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The parts of the window that the edits below can change, gathered so that one comparison
    // covers them all.
    struct Shown {
        QStringList squads, numbers;
        QString count, mission;
        bool secondTab;
        bool operator==(const Shown&) const = default;
    };
    auto shown = [this] {
        return Shown{Column(1, 0), Numbers(1), form.LblBelmSquads->text(),
                     form.CbMission->currentText(), form.PCTroupConfig->isTabVisible(1)};
    };
    // states[i] is what the window shows after i edits, with states[0] the file as opened. Undo
    // and redo are compared with these by index.
    std::vector<Shown> states = {shown()};
    // By initials the squads go from L B to L B M M, then K B M M after Edit, B M K M after the
    // drag, B S M K M after Insert and B M K M again after Remove. The last edit changes the
    // mission type alone. Remove relies on Insert leaving the new row 1 selected.
    std::vector<std::function<void()>> edits = {
        [&] {
            ui.modalScripts.push_back(Enter("Mule Repair Truck", "2"));
            Click(form.BtnAdd);
        },
        [&] {
            form.StgBelmaris->setCurrentCell(0, 0);
            ui.modalScripts.push_back(Enter("Kestrel Gunship"));
            Click(form.BtnEdit);
        },
        [&] { form.StgBelmaris->verticalHeader()->moveSection(0, 2); },
        [&] {
            form.StgBelmaris->setCurrentCell(1, 0);
            ui.modalScripts.push_back(Enter("Scout Buggy"));
            Click(form.BtnInsert);
        },
        [&] { Click(form.BtnRemove); },
        [&] { ChooseMission(1); },
    };
    for (auto& edit : edits) {
        edit();
        states.push_back(shown());
        EXPECT_TRUE(form.MenuUndo->isEnabled());
        // Nothing has been undone yet, so there must be nothing to redo.
        EXPECT_FALSE(form.MenuRedo->isEnabled());
    }
    EXPECT_EQ(states.back().squads, QStringList({"Breacher Squad", "Mule Repair Truck",
                                                 "Kestrel Gunship", "Mule Repair Truck"}));

    // Goes back from the newest edit: undoing edit i must show states[i - 1]. Six key presses end
    // at the file as opened.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(shown() == states[i - 1]) << "after undoing edit " << i;
        // Compares the model as well as the grid; the row count can be used because the side is
        // not empty in any of these states.
        EXPECT_EQ(form.Model().SquadCount(1), states[i - 1].squads.size());
        EXPECT_TRUE(form.MenuRedo->isEnabled());
    }
    EXPECT_FALSE(form.MenuUndo->isEnabled());
    EXPECT_FALSE(form.IsModified());
    // Saving after the last undo must write the original bytes. It must also leave the redo steps
    // alone, since the loop below needs all six.
    form.MenuSave->trigger();
    EXPECT_TRUE(ReadBytes(path) == original);

    for (std::size_t i = 1; i < states.size(); ++i) {
        QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(shown() == states[i]) << "after redoing edit " << i;
    }
    EXPECT_FALSE(form.MenuRedo->isEnabled());
    // The redone edits lie beyond the state that was just saved, so the form counts as modified
    // again.
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(FileFilter, PairsBecomeQtFilters) {
    // The input is pairs of a name and its patterns, divided by "|". A name that already shows its
    // patterns in brackets is taken over as it is.
    EXPECT_EQ(QtFileFilter("Squad Files (*.sqd)|*.sqd"), "Squad Files (*.sqd)");
    // "Text" has no brackets, so its patterns are added, with the semicolon turned into the space
    // that Qt expects. Qt separates filters by ";;".
    EXPECT_EQ(QtFileFilter("Text|*.txt;*.log|All (*.*)|*.*"), "Text (*.txt *.log);;All (*.*)");
}

// The windows' fixed sizes are laid out for the ordinary desktop font; a larger font gets
// room in proportion, which the tests above see as the sizes given for the windows.
TEST(WindowSizes, GrowWithALargerFont) {
    // Kept to be put back at the end, because the application font is shared with the other tests
    // of the same run.
    const QFont ordinary = QApplication::font();
    QFont large = ordinary;
    large.setPixelSize(28);
    QApplication::setFont(large);
    {
        // Built after the font is set, and in a block of its own so that the windows are gone
        // before the old font returns.
        ScriptedUi ui;
        TMainForm form(ui);
        // The fixed sizes belong to a font 14 pixels high. A height of 28, for example, would give
        // a scale of 2 and make a 75 pixel button 150 pixels wide.
        const double scale = QFontMetrics(large).height() / 14.0;
        // Makes sure that the font really has grown; with a scale near 1 the checks below would
        // pass without any scaling.
        ASSERT_GT(scale, 1.5);
        const auto scaled = [&](int pixels) { return int(std::lround(pixels * scale)); };
        EXPECT_EQ(form.EditForm().size(), QSize(scaled(394), scaled(271)));
        EXPECT_EQ(form.AboutForm().size(), QSize(scaled(372), scaled(307)));
        EXPECT_EQ(form.width(), scaled(785));
        EXPECT_EQ(form.Grid(1)->columnWidth(0), scaled(150));
        EXPECT_EQ(form.BtnAdd->width(), scaled(75));
    }
    QApplication::setFont(ordinary);
}

} // namespace
} // namespace pelto
