// The tool panel docked in the real main window over a new map of the demo data: tree clicks,
// the texture buttons of a family with fewer than nine textures, the family chooser, the
// brush field, the scripts and actions lists with their dialogs, the overview; and the New
// Script and New Action dialogs themselves.

#include "qt/ToolPanelWidget.h"

#include "QtTestSupport.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "imaging/Display.h"
#include "qt/ActionEditorDialog.h"
#include "qt/NewActionDialog.h"
#include "qt/NewScriptDialog.h"
#include "refdata/Database.h"
#include "refdata/TextureFamily.h"
#include "scripting/ActionValues.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::WindowTest;

// Green as the display's 16-bit pixels hold it.
QRgb Green() {
    // Packing to 16 bits can lose precision, so the expected colour takes the same way through
    // Pack() and Unpack() as the drawn pixels instead of being written as plain 0, 255, 0.
    const Rgb8 c = Display::Unpack(Display::Pack(0, 255, 0));
    return qRgb(c.r, c.g, c.b);
}

// Each test begins with the window started and a new map open, so the panel is already filled when
// the test body runs.
class ToolPanelWidgetTest : public WindowTest {
protected:
    void SetUp() override {
        // The remembered type belongs to the class, not to a dialog, and would otherwise carry
        // over from one test to the next.
        NewActionDialogModel::ResetRememberedType();
        StartOverDemoData();
        Action(CommandId::FileNew).trigger();
        // A fatal failure in SetUp() keeps the test body from running, so the tests may use
        // state.document without checking it again.
        ASSERT_TRUE(state.document);
        // Forgets the dialogs of the start, so that a test can compare ui.Kinds() with exactly
        // those it caused itself.
        ui.Clear();
    }
    ToolPanelWidget& Panel() { return window->ToolPanel(); }
    // Looked up through the open document on every call; it must not be used once the map is
    // closed.
    ToolPanelModel& Model() { return *state.document->toolPanel; }
    // Clicks the item as the person would, after opening the branches above it.
    void ClickItem(const ObjectTreeNode* node) {
        QTreeWidgetItem* item = Panel().ItemFor(node);
        // A failed ASSERT returns from this helper only; the calling test goes on and fails at its
        // own checks.
        ASSERT_NE(item, nullptr);
        // An item inside a closed branch has no visible rectangle, so every ancestor is opened
        // before the position is asked for.
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        QTreeWidget* tree = Panel().Tree();
        tree->scrollToItem(item);
        // Item views take their mouse events on the viewport, and visualItemRect() is given in its
        // coordinates. Scrolling came first, since a row outside the viewport cannot be hit.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    // Reads the rows from top to bottom as std::string, the form in which the model gives its own
    // lines, so both can be compared directly.
    static std::vector<std::string> Lines(const QListWidget* list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    AppState& state = TheAppState();
};

TEST_F(ToolPanelWidgetTest, ShownWithTheMapAndGoneWithIt) {
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(window->dockWidgetArea(&Panel()), Qt::RightDockWidgetArea);
    QTreeWidget* tree = Panel().Tree();
    // The checks below reach into item 3 and its first child, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Belmaris");
    EXPECT_EQ(tree->topLevelItem(3)->child(0)->text(0), "DropZone");
    EXPECT_EQ(tree->topLevelItem(2)->childCount(), int(Model().Tree().PropRoot()->children.size()));
    EXPECT_EQ(Lines(Panel().Scripts()), std::vector<std::string>{"START"});
    EXPECT_EQ(Panel().Scripts()->currentRow(), 0);
    EXPECT_EQ(Panel().Families()->count(), int(Model().Families().size()));
    EXPECT_EQ(Panel().Families()->currentIndex(), 0);
    EXPECT_EQ(Panel().BrushField()->text(), "3");
    EXPECT_EQ(Panel().ResetPropsButton()->text(), kResetPropsButton);

    // close() ends the document but not the window object, so the panel can still be asked: it is
    // hidden and its tree is empty.
    window->close();
    EXPECT_FALSE(state.document);
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_EQ(Panel().Tree()->topLevelItemCount(), 0);
}

TEST_F(ToolPanelWidgetTest, TreeClicksChooseTheMode) {
    const ObjectTree& tree = Model().Tree();
    const ObjectTreeNode* infantry = tree.Category(0, 0);
    ASSERT_FALSE(infantry->children.empty());
    const struct {
        const ObjectTreeNode* node;
        EditMode mode; // from Measure
    } cases[] = {
        {infantry, EditMode::Measure},
        {infantry->children.front().get(), EditMode::ObjectEdit},
        {tree.PropRoot()->children.front().get(), EditMode::PropEdit},
        {tree.FactionRoot(1), EditMode::ObjectEdit},
        {tree.PropRoot(), EditMode::PropEdit},
        {tree.DropZone(), EditMode::ObjectEdit},
    };
    for (const auto& c : cases) {
        // Every case starts from Measure, so a click that leaves the mode alone can be told from
        // one that sets it. The category row keeps Measure, for example, while the entry below it
        // gives ObjectEdit.
        state.editMode = EditMode::Measure;
        ClickItem(c.node);
        EXPECT_EQ(state.editMode, c.mode) << c.node->text;
        // The clicked row becomes the selection in the model even when the mode stays as it was.
        EXPECT_EQ(Model().SelectedTreeItem(), c.node);
    }
    // The selection stays shown while the lists change.
    ui.newScriptNames = {std::string("Ambush")};
    QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    // The last case left the drop zone selected, and adding a script must not move the tree's
    // current item away from it.
    EXPECT_EQ(Panel().Tree()->currentItem(), Panel().ItemFor(tree.DropZone()));
}

TEST_F(ToolPanelWidgetTest, TexturesOfAFamilyWithFewerThanNine) {
    int available = 0;
    for (int i = 0; i < kTextureButtonCount; ++i) {
        const QImage& picture = Panel().Texture(i)->Picture();
        // A button without a picture stands for a texture the family lacks, so the two must agree
        // for each of the buttons.
        EXPECT_EQ(picture.isNull(), !Model().TextureAvailable(i)) << i;
        available += picture.isNull() ? 0 : 1;
    }
    // The clicks below need a texture on button 3 and none on button 8; these bounds stop the test
    // if the demo data no longer suits them.
    ASSERT_GE(available, 4);
    ASSERT_LT(available, 9);
    // The selected texture is framed in green, the others are not.
    EXPECT_EQ(Panel().Texture(0)->Picture().pixel(0, 0), Green());
    EXPECT_EQ(Panel().Texture(0)->Picture().pixel(37, 20), Green());
    EXPECT_NE(Panel().Texture(1)->Picture().pixel(0, 0), Green());

    // A mode other than TextureEdit is set first, so that a click taken by the empty button would
    // show. Neither the mode nor the selected texture 0 may change.
    state.editMode = EditMode::ObjectEdit;
    QTest::mouseClick(Panel().Texture(8), Qt::LeftButton);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(Model().SelectedTexture(), 0);

    // A button with a texture does both things at once: it switches to TextureEdit and moves the
    // green frame, here from button 0 to button 3.
    QTest::mouseClick(Panel().Texture(3), Qt::LeftButton);
    EXPECT_EQ(state.editMode, EditMode::TextureEdit);
    EXPECT_EQ(Model().SelectedTexture(), 3);
    EXPECT_EQ(Panel().Texture(3)->Picture().pixel(0, 0), Green());
    EXPECT_NE(Panel().Texture(0)->Picture().pixel(0, 0), Green());

    // Another family: the previews follow it, the selected texture starts again at 0.
    Panel().Families()->setCurrentIndex(2);
    EXPECT_EQ(Model().SelectedFamily(), 2);
    // The choice reaches the map's own texture map, not just the previews of the panel.
    EXPECT_EQ(state.document->textureMap->FamilySet()->name, Model().Families()[2]);
    for (int i = 0; i < kTextureButtonCount; ++i)
        EXPECT_EQ(Panel().Texture(i)->Picture().isNull(), !Model().TextureAvailable(i)) << i;
}

// The field takes what was typed when the typing ends, then keeps the size in its range.
TEST_F(ToolPanelWidgetTest, BrushFieldTakesWhatWasTypedWhenTheTypingEnds) {
    // Focus moves only within the active window.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* field = Panel().BrushField();
    // Selecting everything first makes the keys replace the old text instead of adding to it. The
    // helper does not end the typing; each use decides how that happens.
    const auto type = [field](const char* keys) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
    };
    type("12");
    EXPECT_EQ(field->text(), "12") << "nothing is taken while typing";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(state.document->textureMap->BrushSize(), 12);
    EXPECT_EQ(field->text(), "12");
    type("1");
    QTest::keyClick(field, Qt::Key_Enter);
    // The size is held between 2 and 64: the typed 1 is raised to 2, and the 100 below is cut to
    // 64.
    EXPECT_EQ(field->text(), "2");
    // The focus leaving the field ends the typing too.
    type("100");
    // Moving the focus to another widget is enough; no key is pressed.
    Panel().Scripts()->setFocus();
    EXPECT_EQ(field->text(), "64");
    EXPECT_EQ(state.document->textureMap->BrushSize(), 64);
    // At the upper limit Grow changes nothing, so the field stays at 64 and the Shrink that
    // follows gives 63.
    QTest::mouseClick(Panel().GrowButton(), Qt::LeftButton);
    EXPECT_EQ(field->text(), "64");
    QTest::mouseClick(Panel().ShrinkButton(), Qt::LeftButton);
    EXPECT_EQ(field->text(), "63");
    // + and - take the typed size and step from it.
    type("9+");
    EXPECT_EQ(field->text(), "10");
    EXPECT_EQ(state.document->textureMap->BrushSize(), 10);
    type("30-");
    EXPECT_EQ(field->text(), "29");
    // The buttons take a typed size first as well.
    field->setText("20");
    // The brush stands at 29 from the step before. Growing that would give 30; the expected 21
    // shows that the 20 in the field was taken first.
    QTest::mouseClick(Panel().GrowButton(), Qt::LeftButton);
    EXPECT_EQ(field->text(), "21");
    EXPECT_EQ(state.document->textureMap->BrushSize(), 21);
}

// The tree, the scripts and the actions share the panel's height through splitters; on a
// screen of 1080 pixels ten script names show without scrolling; a long description shows
// whole in its tool tip.
TEST_F(ToolPanelWidgetTest, SplittersTenScriptsAndWholeDescriptions) {
    QSplitter* splitter = Panel().Splitter();
    ASSERT_EQ(splitter->count(), 3);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(Panel().Tree()));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(Panel().Scripts()));
    EXPECT_TRUE(splitter->widget(2)->isAncestorOf(Panel().Actions()));
    QList<int> sizes = splitter->sizes();
    // The two lower parts get 200 pixels each and the tree the rest, so the total stays what it
    // was.
    splitter->setSizes({sizes[0] + sizes[1] + sizes[2] - 2 * 200, 200, 200});
    // If the tree had swallowed the whole height, the lists below it would have collapsed.
    EXPECT_LT(splitter->sizes()[0], sizes[0] + sizes[1] + sizes[2]);

    window->resize(1920, 1080 - 40);
    // Lets the layout settle at the new size before any row is measured.
    QApplication::processEvents();
    // The answers are queued before the first click, and each click on New Script uses up one.
    // With START already there, the list ends at 13.
    for (int i = 0; i < 12; ++i)
        ui.newScriptNames.push_back("Script " + std::to_string(i));
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    QListWidget* scripts = Panel().Scripts();
    ASSERT_EQ(scripts->count(), 13);
    scripts->scrollToTop();
    // Row 9 is the tenth script. With the list scrolled to its top, its lower edge must still lie
    // within the visible height.
    EXPECT_LE(scripts->visualItemRect(scripts->item(9)).bottom(), scripts->viewport()->height());

    ActionValues values;
    values.SetText(std::string(300, 'x'));
    // Stands in for the New Action dialog: it fills in the type and the values through its
    // references and returns true, as if OK had been pressed.
    ui.newActionDialog = [&](std::int32_t& type, ActionValues& out) {
        type = ActionType::MessageBox;
        out = values;
        return true;
    };
    QTest::mouseClick(Panel().NewActionButton(), Qt::LeftButton);
    QListWidgetItem* line = Panel().Actions()->item(0);
    ASSERT_NE(line, nullptr);
    // The row holds the 300 characters uncut with further text around them, and the tool tip has
    // to repeat it in full.
    EXPECT_GT(line->text().size(), 300);
    EXPECT_EQ(line->toolTip(), line->text());
}

// The panel's width as the designer left it comes back with the next start.
TEST_F(ToolPanelWidgetTest, ThePanelsWidthIsKept) {
    window->resizeDocks({&Panel()}, {480}, Qt::Horizontal);
    QApplication::processEvents();
    const int width = Panel().width();
    // Guards the comparison at the end: at its default width the panel would look the same after
    // the second start even if nothing had been kept.
    EXPECT_NE(width, Panel().sizeHint().width());
    // The second Start() needs the first one fully undone. A display that still exists would make
    // it end with NoDisplay, so the window, the state and the display go first.
    ASSERT_TRUE(window->close());
    window.reset();
    ResetAppState();
    DestroyDisplay();
    ASSERT_EQ(Start(), StartUpStatus::Started);
    // The panel is visible only while a map is open, so its width is measured after a new one is
    // made.
    Action(CommandId::FileNew).trigger();
    QApplication::processEvents();
    EXPECT_EQ(Panel().width(), width);
}

TEST_F(ToolPanelWidgetTest, NewScriptCancelledAndDeletingAScript) {
    // The clicks use these answers in order; the empty one is a cancelled dialog.
    ui.newScriptNames = {std::string("Ambush"), std::string("Retreat"), std::nullopt};
    QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(Panel().Scripts()), (std::vector<std::string>{"START", "Ambush", "Retreat"}));
    // A new script goes to the end of the list and becomes current at once.
    EXPECT_EQ(Panel().Scripts()->currentRow(), 2);
    EXPECT_EQ(state.document->currentScript->GetName(), "Retreat");

    // Cancelled: the first script of the list becomes current.
    QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    EXPECT_EQ(Panel().Scripts()->currentRow(), 0);
    EXPECT_EQ(state.document->currentScript->GetName(), "START");

    ClickRow(Panel().Scripts(), 1);
    EXPECT_EQ(state.document->currentScript->GetName(), "Ambush");
    QTest::mouseClick(Panel().DeleteScriptButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(Panel().Scripts()), (std::vector<std::string>{"START", "Retreat"}));
    // After a deletion the first script becomes current, not the one that moved into the gap: row
    // 1 is now Retreat, yet row 0 is selected.
    EXPECT_EQ(Panel().Scripts()->currentRow(), 0);
    EXPECT_EQ(state.document->currentScript->GetName(), "START");
    EXPECT_TRUE(state.Modified());
}

TEST_F(ToolPanelWidgetTest, ActionsListNewEditDelete) {
    ui.newActionDialog = [](std::int32_t& type, ActionValues&) {
        type = ActionType::EndMission;
        return true;
    };
    QTest::mouseClick(Panel().NewActionButton(), Qt::LeftButton);
    ASSERT_EQ(Panel().Actions()->count(), 1);
    // The list shows the model's lines as they are, in the same order.
    EXPECT_EQ(Lines(Panel().Actions()), Model().ActionLines());

    int edits = 0;
    // Returning false stands for a cancelled editor, so opening it is counted here without the
    // action being changed.
    ui.actionEditor = [&](ActionValues&, int type) {
        ++edits;
        EXPECT_EQ(type, ActionType::EndMission);
        return false;
    };
    QListWidget* list = Panel().Actions();
    // Adding an action does not select its row, so Delete finds nothing to take and the count
    // stays at 1.
    QTest::mouseClick(Panel().DeleteActionButton(), Qt::LeftButton); // nothing selected
    EXPECT_EQ(list->count(), 1);
    const QPoint row = list->visualItemRect(list->item(0)).center();
    // The single click selects the row; the double click after it opens the editor, and must do so
    // exactly once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(ui.Kinds().back(), Kind::EditAction);
    // The edited action's row stays selected; Delete takes it.
    QTest::mouseClick(Panel().DeleteActionButton(), Qt::LeftButton);
    EXPECT_EQ(list->count(), 0);
    // The action has to leave the script itself, not just the list on the screen.
    EXPECT_EQ(state.document->currentScript->ActionCount(), 0u);
}

TEST_F(ToolPanelWidgetTest, TheActionEditorCancelledOrUnchangedLeavesTheMapUnmodified) {
    ui.newActionDialog = [](std::int32_t& type, ActionValues& values) {
        type = ActionType::MessageBox;
        values.SetText("Hold the line");
        return true;
    };
    QTest::mouseClick(Panel().NewActionButton(), Qt::LeftButton);
    ASSERT_EQ(Panel().Actions()->count(), 1);
    // The real action editor, as the program runs it.
    ui.actionEditor = [this](ActionValues& values, int type) {
        return RunActionEditor(values, type, window.get()).accepted;
    };
    QListWidget* list = Panel().Actions();
    const QPoint row = list->visualItemRect(list->item(0)).center();
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        const char* what = button == QDialogButtonBox::Ok ? "OK" : "Cancel";
        // Adding the action has modified the map, so each round starts from a saved state and
        // Modified() then speaks for the editor alone.
        state.history.MarkSaved();
        bool pressed = false;
        // The double click below does not return while the modal editor is open, so the press on
        // its button is queued beforehand and runs inside the editor's own event loop.
        QTimer::singleShot(0, [&pressed, button] {
            auto* dialog = dynamic_cast<ActionEditorDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                dialog->ButtonBox()->button(button)->click();
                pressed = true;
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                // Closing an unexpected dialog lets the double click return, so the test fails at
                // the check of pressed instead of hanging.
                other->close();
            }
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        // Without this the test would also pass if the editor had never opened, since the map
        // would be unmodified then too.
        EXPECT_TRUE(pressed) << what;
        EXPECT_FALSE(state.Modified()) << what;
    }
    EXPECT_EQ(ui.Kinds(), (std::vector<Kind>{Kind::NewAction, Kind::EditAction, Kind::EditAction}));
}

TEST_F(ToolPanelWidgetTest, ResetButtonsTouchOnlyTheCurrentScriptsObjectsAndTheProps) {
    const EntityType* type = Model().Tree().Category(0, 1)->children.front()->entityType;
    // Raises the object to 999 and keeps its x and z, so that a later reset shows as a change of
    // height alone.
    const auto lift = [](MissionObject& object) {
        const GroundPoint p = object.GetWorldPosition();
        object.SetWorldPosition(p.x, 999, p.z);
    };
    const auto onGround = [this](const MissionObject& object) {
        const GroundPoint p = object.GetWorldPosition();
        // Height lookups count z from the opposite side of the map: the prop placed at z 1000 is
        // looked up at 6400 - 1000 = 5400.
        return p.y == state.document->layers.HeightAt(p.x, 6400 - p.z);
    };
    Script* start = state.document->currentScript;
    ASSERT_TRUE(start->AddEntityAt(type, MapPoint{0.2f, 0.2f}));
    // The entity just added is the newest action, so its object is found at the back of the list.
    MissionObject& first = *start->Actions().back()->PickableObject();
    ui.newScriptNames = {std::string("Ambush")};
    QTest::mouseClick(Panel().NewScriptButton(), Qt::LeftButton);
    // The new script is current from here on, which leaves the first object in a script that is
    // not.
    Script* ambush = state.document->currentScript;
    ASSERT_TRUE(ambush->AddEntityAt(type, MapPoint{0.7f, 0.4f}));
    MissionObject& second = *ambush->Actions().back()->PickableObject();
    PropObject* prop = state.document->props->InsertProp(
        CurrentDatabase()->PropTypes().front().get(), GroundPoint{1000, 0, 1000});
    ASSERT_NE(prop, nullptr);
    lift(first);
    lift(second);
    lift(*prop);

    // Three objects are now in the air. This button may bring down the one of the current script;
    // the START script's object and the prop stay at 999.
    QTest::mouseClick(Panel().ResetObjectsButton(), Qt::LeftButton);
    EXPECT_TRUE(onGround(second));
    EXPECT_EQ(first.GetWorldPosition().y, 999);
    EXPECT_EQ(prop->GetWorldPosition().y, 999);
    // The prop belongs to the map and not to a script, so it has a button of its own, which must
    // leave the first object raised.
    QTest::mouseClick(Panel().ResetPropsButton(), Qt::LeftButton);
    EXPECT_TRUE(onGround(*prop));
    EXPECT_EQ(first.GetWorldPosition().y, 999);
}

TEST_F(ToolPanelWidgetTest, OverviewFramesTheVisiblePart) {
    const QPixmap pixmap = Panel().Overview()->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    const QImage image = pixmap.toImage();
    EXPECT_EQ(image.size(), Panel().Overview()->size());
    // The view starts at the map's top-left corner.
    EXPECT_EQ(image.pixel(0, 0), Green());
    // A second point down the left edge shows that a side of the frame is drawn and not just its
    // corner.
    EXPECT_EQ(image.pixel(0, 5), Green());
}

TEST_F(ToolPanelWidgetTest, NewScriptDialogGivesTheTypedName) {
    NewScriptDialog dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), "New Script");
    // show() returns at once, unlike exec(), so the test can type and click while the dialog is
    // open.
    dialog.show();
    QTest::keyClicks(dialog.NameField(), "Ambush");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The name can still be read after the dialog has closed.
    EXPECT_EQ(dialog.Name(), "Ambush");
}

TEST_F(ToolPanelWidgetTest, NewActionDialogOkOnlyAfterEditedProperties) {
    {
        // This dialog is neither confirmed nor used for editing; choosing Camera in it is enough
        // for the next one to open with that type.
        NewActionDialogModel first;
        NewActionDialog dialog(first, window.get());
        // The row number is the action type itself, so the list has to keep the order of the
        // types.
        dialog.TypeList()->setCurrentIndex(ActionType::Camera);
    }
    NewActionDialogModel model;
    NewActionDialog dialog(model, window.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New Action");
    EXPECT_EQ(dialog.TypeList()->count(), kActionTypeCount);
    EXPECT_EQ(dialog.TypeList()->currentText().toStdString(),
              Types::NameForActionType(ActionType::Camera));
    // OK stays disabled until the properties have been edited, so an action cannot be confirmed
    // without them.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.EditButton()->isEnabled());
    EXPECT_EQ(dialog.EditButton()->text(), "Edit properties");

    std::vector<int> edited;
    // Captured by reference, so the same scripted editor first cancels and later accepts.
    bool answer = false;
    ui.actionEditor = [&](ActionValues&, int type) {
        edited.push_back(type);
        return answer;
    };
    // A cancelled edit leaves the dialog open and OK disabled, as if nothing had happened.
    QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Return); // the disabled default button does nothing
    EXPECT_TRUE(dialog.isVisible());

    dialog.TypeList()->setCurrentIndex(ActionType::MessageBox);
    answer = true;
    // An accepted edit closes the dialog as accepted by itself; OK is not clicked.
    QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(model.ResultUsable(true));
    EXPECT_EQ(model.ChosenType(), ActionType::MessageBox);
    // The editor is given the type selected at each click, so the list holds Camera from the
    // cancelled try and MessageBox from the accepted one.
    EXPECT_EQ(edited, (std::vector<int>{ActionType::Camera, ActionType::MessageBox}));
    EXPECT_EQ(NewActionDialogModel::RememberedType(), ActionType::MessageBox);
}

} // namespace
} // namespace moxel
