// Working through the real window: Cut, Copy and Paste of props, entities, actions and scripts
// into the same map and into a fresh one (the saved files compared whole with the expected
// ones under fixtures/workflow), text that is not records, Find and Find Usages, the recent
// missions across a restart, the wheel and Whole Map, and a press right after a dialog.

#include "QtTestSupport.h"

#include "datafiles/TextRecords.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionRecords.h"
#include "qt/FindBar.h"
#include "qt/MapViewWidget.h"
#include "qt/QtUserInterface.h"
#include "qt/ToolPanelWidget.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/PointList.h"
#include "scripting/PositionObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::WindowTest;
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text file as written, without its first line (which names where it was written) and with
// its line ends as the fixtures keep them.
std::string Body(const std::string& path) {
    std::string text = ReadFile(path);
    std::string lines;
    for (char c : text)
        if (c != '\r')
            lines += c;
    const std::size_t first = lines.find('\n');
    return first == std::string::npos ? lines : lines.substr(first + 1);
}

std::string Fixture(const std::string& name) {
    return ReadFile(std::string(MOXEL_FIXTURES_DIR) + "/workflow/" + name);
}

class WorkflowTest : public WindowTest {
protected:
    void SetUp() override {
        StartOverDemoData();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    MapViewWidget& View() { return window->View(); }
    ToolPanelWidget& Panel() { return window->ToolPanel(); }
    ScriptContainer& Scripts() { return *CurrentScriptContainer(); }

    // The view pixel of world (x, z) at the view's zoom and origin.
    QPoint PixelOf(float x, float z) const {
        const FloatPoint p = MapToView(state.mapView, WorldToMap(x, z));
        return QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }
    void MoveTo(QPoint p) { QTest::mouseMove(&View(), p); }
    // A left click in the view (the designer works on the map from then on).
    void ClickMap(QPoint p) {
        MoveTo(p);
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, p);
    }
    void ClickTreeRoot(int index) {
        QTreeWidget* tree = Panel().Tree();
        QTreeWidgetItem* item = tree->topLevelItem(index);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    // The key goes to the widget with the keyboard focus, as the designer's keys do.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    }
    // Saves the map as `name` in the game directory's maps folder.
    void SaveAs(const std::string& name) {
        fs::create_directories(game.Path("maps"));
        ui.files = {game.Path("maps/" + name + ".map")};
        Action(CommandId::FileSaveAs).trigger();
        ASSERT_TRUE(fs::exists(game.Path("maps/" + name + "/" + name + ".sct")));
    }
    std::string Saved(const std::string& name, const char* extension) {
        return Body(game.Path("maps/" + name + "/" + name + extension));
    }
    // The source mission of the clipboard tests: a new map with the fixture's records.
    void MakeSourceMission() {
        Action(CommandId::FileNew).trigger();
        ASSERT_TRUE(state.document);
        ui.clipboard = Fixture("source.txt");
        state.clipboardHasText = true;
        Panel().Actions()->setFocus(Qt::MouseFocusReason);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Status(), "Pasted 1 prop, 3 actions into START, script Reinforce");
        ClickRow(Panel().Scripts(), 0);
        ui.Clear();
    }

    // What the status bar's message pane says.
    std::string Status() const { return window->statusBar()->currentMessage().toStdString(); }

    AppState& state = TheAppState();
};

TEST_F(WorkflowTest, CopiesPastedIntoTheSameMapAndIntoAFreshOneSaveAsExpected) {
    MakeSourceMission();
    std::vector<std::string> copied;
    const auto copy = [&](const char* what) {
        Key(Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(ui.clipboard) << what;
        ASSERT_EQ(Status().rfind("Copied", 0), 0u) << what << ": " << Status();
        copied.push_back(*ui.clipboard);
    };

    // A prop under the pointer in PropEdit, pasted at the pointer.
    ClickTreeRoot(2);
    ASSERT_EQ(state.editMode, EditMode::PropEdit);
    ClickMap(QPoint(5, 5));
    MoveTo(PixelOf(1000, 1200));
    copy("the prop");
    EXPECT_EQ(Status(), "Copied prop PINE_YOUNG");
    MoveTo(QPoint(256, 256));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Pasted 1 prop");

    // An entity under the pointer in ObjectEdit.
    ClickTreeRoot(0);
    ASSERT_EQ(state.editMode, EditMode::ObjectEdit);
    ClickMap(QPoint(5, 5));
    MoveTo(PixelOf(2000, 2000));
    copy("the entity");
    EXPECT_EQ(Status(), "Copied AddEntity (Scout 1)");
    MoveTo(QPoint(300, 200));
    Key(Qt::Key_V, Qt::ControlModifier);

    // The selected action, which names the entity: pasted after it.
    ClickRow(Panel().Actions(), 1);
    ASSERT_EQ(Panel().Actions()->item(1)->text(), "SetFallbackOrder (Scout 1)");
    copy("the action");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Panel().Actions()->item(2)->text(), "SetFallbackOrder (Scout 1)");
    EXPECT_EQ(Panel().Actions()->currentRow(), 2);

    // The selected script with its actions.
    ClickRow(Panel().Scripts(), 1);
    ASSERT_EQ(state.document->currentScript->GetName(), "Reinforce");
    copy("the script");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Pasted script Reinforce 3");
    EXPECT_EQ(Panel().Scripts()->currentItem()->text(), "Reinforce 3");
    EXPECT_TRUE(ui.asked.empty()) << ui.asked.front().text;

    SaveAs("same");
    EXPECT_EQ(Saved("same", ".sct"), Fixture("same.sct"));
    EXPECT_EQ(Saved("same", ".prp"), Fixture("same.prp"));
    EXPECT_EQ(Saved("same", ".mbx"), Fixture("same.mbx"));

    // The same four into a fresh map: nothing there takes their names, and what they name is
    // found again among what was pasted before.
    ui.answers = {Answer::Yes};
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(state.document);
    ASSERT_EQ(copied.size(), 4u);
    ui.Clear();
    ClickTreeRoot(2);
    ClickMap(QPoint(400, 400));
    ui.clipboard = copied[0];
    MoveTo(QPoint(256, 256));
    Key(Qt::Key_V, Qt::ControlModifier);
    ClickTreeRoot(0);
    ClickMap(QPoint(400, 400));
    ui.clipboard = copied[1];
    MoveTo(QPoint(300, 200));
    Key(Qt::Key_V, Qt::ControlModifier);
    ClickRow(Panel().Actions(), 0);
    ui.clipboard = copied[2];
    Key(Qt::Key_V, Qt::ControlModifier);
    ClickRow(Panel().Scripts(), 0);
    ui.clipboard = copied[3];
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Pasted script Reinforce");
    EXPECT_TRUE(ui.asked.empty()) << ui.asked.front().text;
    SaveAs("fresh");
    EXPECT_EQ(Saved("fresh", ".sct"), Fixture("fresh.sct"));
    EXPECT_EQ(Saved("fresh", ".prp"), Fixture("fresh.prp"));
    EXPECT_EQ(Saved("fresh", ".mbx"), Fixture("fresh.mbx"));
}

TEST_F(WorkflowTest, CutTakesTheSelectedActionButNeverTheStartScript) {
    MakeSourceMission();
    // Nothing is selected in the actions list: nothing to copy there.
    Panel().Actions()->clearSelection();
    Panel().Actions()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(Action(CommandId::EditCopy).isEnabled());
    ClickRow(Panel().Actions(), 2);
    EXPECT_TRUE(Action(CommandId::EditCut).isEnabled());
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Cut CreateTrigger (Bridge Reached) -> Reinforce");
    EXPECT_EQ(Panel().Actions()->count(), 2);
    // START cannot be cut, only copied.
    ClickRow(Panel().Scripts(), 0);
    EXPECT_TRUE(Action(CommandId::EditCopy).isEnabled());
    EXPECT_FALSE(Action(CommandId::EditCut).isEnabled());
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Scripts().Scripts().size(), 2u);
}

TEST_F(WorkflowTest, TextThatIsNotRecordsPastesNothingAndTheStatusBarSaysWhy) {
    MakeSourceMission();
    state.history.MarkSaved();
    const std::size_t actions = state.document->currentScript->ActionCount();
    ui.clipboard = std::string("Dear Commander,\nplease find the map attached.\n");
    ClickMap(QPoint(10, 10));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Nothing pasted: the clipboard holds no mission records "
                        "(Invalid actiontype encountered: 'Dear Commander,')");
    EXPECT_EQ(state.document->currentScript->ActionCount(), actions);
    EXPECT_FALSE(state.Modified());
    EXPECT_TRUE(ui.asked.empty());
}

// The system clipboard carries the records in the editor's own format and as plain text, so
// that another running editor, or a text editor, takes them.
TEST(QtClipboard, CarriesTheEditorsFormatAndPlainText) {
    QtUserInterface ui;
    ui.PutClipboardRecords("\tFailMission\n\t\t//team\n\t\t1\n");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(kRecordsMimeType), QByteArray("\tFailMission\n\t\t//team\n\t\t1\n"));
    EXPECT_EQ(data->text(), "\tFailMission\n\t\t//team\n\t\t1\n");
    EXPECT_EQ(ui.ClipboardRecords(), std::string("\tFailMission\n\t\t//team\n\t\t1\n"));
    // Text changed in a text editor comes back as plain text; Latin-1 letters stay themselves.
    QGuiApplication::clipboard()->setText(QString::fromLatin1("\tSoundTrack\n\t\tCAF\xC9.MPD\n"));
    EXPECT_EQ(ui.ClipboardRecords(), std::string("\tSoundTrack\n\t\tCAF\xC9.MPD\n"));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(ui.ClipboardRecords(), std::nullopt);
}

TEST_F(WorkflowTest, FindsByNameAndByMessageTextAndGoesToTheMatch) {
    MakeSourceMission();
    // Close enough that a match can be in the middle of the view.
    state.mapView.zoom = 4;
    Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    FindBar& find = window->Finder();
    ASSERT_TRUE(find.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find.Field());
    QTest::keyClicks(find.Field(), "lancers");
    ASSERT_EQ(find.Matches()->count(), 2);
    EXPECT_EQ(find.Matches()->item(0)->text(), "Reinforce: AddEntity (Lancers)");
    EXPECT_EQ(find.Summary()->text(), "2 matches");
    ClickRow(find.Matches(), 0);
    EXPECT_EQ(state.document->currentScript->GetName(), "Reinforce");
    EXPECT_EQ(Panel().Actions()->currentRow(), 0);
    EXPECT_TRUE(Panel().Actions()->currentItem()->isSelected());
    const MapPoint centre = ViewToMap(state.mapView, state.mapView.viewRect.Width() / 2,
                                      state.mapView.viewRect.Height() / 2);
    EXPECT_NEAR(centre.u, 2500.0f / 6400, 1e-5);

    // A message box's text, letter case ignored.
    find.Field()->selectAll();
    QTest::keyClicks(find.Field(), "HOLD THE BRIDGE");
    ASSERT_EQ(find.Matches()->count(), 1);
    EXPECT_EQ(find.Matches()->item(0)->text(),
              "Reinforce: MessageBox (0, Hold the bridge, Commander., <none>, 5.0, <none>)");
    // Enter in the field takes the first match.
    ClickRow(Panel().Scripts(), 0);
    find.Field()->setFocus();
    QTest::keyClick(find.Field(), Qt::Key_Return);
    EXPECT_EQ(state.document->currentScript->GetName(), "Reinforce");
    EXPECT_EQ(Panel().Actions()->currentRow(), 2);
    // Ctrl+F is still the playfield.
    ClickMap(QPoint(600, 10));
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(state.editMode, EditMode::PlayfieldEdit);
    // Esc in the field puts the bar away.
    find.Field()->setFocus();
    QTest::keyClick(find.Field(), Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());
}

TEST_F(WorkflowTest, FindUsagesListsEveryActionNamingTheObjectUnderThePointer) {
    MakeSourceMission();
    const QPoint scout = PixelOf(2000, 2000);
    QTest::mousePress(&View(), Qt::RightButton, Qt::NoModifier, scout);
    QTest::mouseRelease(&View(), Qt::RightButton, Qt::NoModifier, scout);
    window->RefreshCommands();
    EXPECT_EQ(window->ContextMenu()->actions().back(), &Action(CommandId::FindUsages));
    ASSERT_TRUE(Action(CommandId::FindUsages).isEnabled());
    Action(CommandId::FindUsages).trigger();
    FindBar& find = window->Finder();
    ASSERT_TRUE(find.isVisible());
    std::vector<std::string> lines;
    for (int i = 0; i < find.Matches()->count(); ++i)
        lines.push_back(find.Matches()->item(i)->text().toStdString());
    EXPECT_EQ(lines, (std::vector<std::string>{"START: AddEntity (Scout 1)",
                                               "START: SetFallbackOrder (Scout 1)",
                                               "START: CreateTrigger (Bridge Reached) -> Reinforce",
                                               "Reinforce: SetDirectOrder (Lancers)"}));
    EXPECT_EQ(find.Summary()->text(), "Usages of Scout 1: 4 matches");
    // Deleting an action that names it takes it off the list.
    ClickRow(find.Matches(), 1);
    QTest::mouseClick(Panel().DeleteActionButton(), Qt::LeftButton);
    EXPECT_EQ(find.Matches()->count(), 3);
    // Over empty ground there is nothing to find.
    QTest::mousePress(&View(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    window->RefreshCommands();
    EXPECT_FALSE(Action(CommandId::FindUsages).isEnabled());
}

TEST_F(WorkflowTest, TheRecentMissionsOutliveARestart) {
    const std::string dawnbreak = test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map";
    ui.files = {dawnbreak};
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(state.document);
    SaveAs("copy");
    const std::string copy = game.Path("maps/copy/copy.map");
    EXPECT_EQ(Action(CommandId::RecentFile).text().toStdString(), "&1 " + copy);
    EXPECT_EQ(Action(CommandId::RecentFile2).text().toStdString(), "&2 " + dawnbreak);
    EXPECT_FALSE(Action(CommandId::RecentFile3).isVisible());

    // The program ends and starts again.
    ASSERT_TRUE(window->close());
    window.reset();
    ResetAppState();
    DestroyDisplay();
    ASSERT_EQ(Start(), StartUpStatus::Started);
    ui.Clear();
    EXPECT_EQ(Action(CommandId::RecentFile).text().toStdString(), "&1 " + copy);
    EXPECT_TRUE(Action(CommandId::RecentFile2).isEnabled());
    Action(CommandId::RecentFile2).trigger();
    EXPECT_EQ(state.location.name, "dawnbreak");
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("dawnbreak - ") + EditorVersion);
    EXPECT_EQ(Action(CommandId::RecentFile).text().toStdString(), "&1 " + dawnbreak);

    // One that went is taken off the list with a message.
    fs::remove_all(game.Path("maps/copy"));
    Action(CommandId::RecentFile2).trigger();
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              std::vector<std::string>{copy + " no longer exists; it is taken off the list of "
                                              "recent files."});
    EXPECT_FALSE(Action(CommandId::RecentFile2).isVisible());
    window.reset();
    ResetAppState();
    DestroyDisplay();
    ASSERT_EQ(Start(), StartUpStatus::Started);
    EXPECT_EQ(Action(CommandId::RecentFile).text().toStdString(), "&1 " + dawnbreak);
    EXPECT_FALSE(Action(CommandId::RecentFile2).isVisible());
}

TEST_F(WorkflowTest, TheWheelZoomsAboutThePointerAndWholeMapGoesBack) {
    Key(Qt::Key_N, Qt::ControlModifier);
    const QPoint at(300, 200);
    const MapPoint under = ViewToMap(state.mapView, at.x(), at.y());
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(at), View().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
    };
    wheel(120);
    wheel(240);
    EXPECT_FLOAT_EQ(state.mapView.zoom, 1.25f * 1.25f * 1.25f);
    const MapPoint after = ViewToMap(state.mapView, at.x(), at.y());
    EXPECT_NEAR(after.u, under.u, 1e-5);
    EXPECT_NEAR(after.v, under.v, 1e-5);
    // A touch pad's small turns add up to a notch.
    wheel(60);
    EXPECT_FLOAT_EQ(state.mapView.zoom, 1.25f * 1.25f * 1.25f);
    wheel(60);
    EXPECT_FLOAT_EQ(state.mapView.zoom, 1.25f * 1.25f * 1.25f * 1.25f);
    wheel(-120);
    EXPECT_FLOAT_EQ(state.mapView.zoom, 1.25f * 1.25f * 1.25f);
    // The middle button drags the map.
    const float u = state.mapView.originU;
    QTest::mousePress(&View(), Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 200), View().mapToGlobal(QPointF(150, 200)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
    QTest::mouseRelease(&View(), Qt::MiddleButton, Qt::NoModifier, QPoint(150, 200));
    EXPECT_FLOAT_EQ(state.mapView.originU, u + 50 / state.mapView.MapPixels());

    EXPECT_EQ(Action(CommandId::WholeMap).text(), "&Whole Map\tCtrl+0");
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(state.mapView.zoom, 1.0f);
    EXPECT_EQ(state.mapView.originU, 0.0f);
    EXPECT_EQ(state.mapView.originV, 0.0f);
}

// After "Graphic" has closed the action editor and the New Action dialog, the designer's first
// press on the map acts: the point under it is dragged.
TEST_F(WorkflowTest, APressRightAfterADialogDragsThePoint) {
    Key(Qt::Key_N, Qt::ControlModifier);
    ui.newActionDialog = [this](std::int32_t& type, ActionValues& values) {
        type = ActionType::AddPointObjective;
        values.SetName("Bridge");
        values.SetPosition(GroundPoint{1000, 0, 3200});
        // What the Position page's "Graphic" does before it closes the dialogs.
        state.editMode = EditMode::PointEdit;
        return true;
    };
    QTest::mouseClick(Panel().NewActionButton(), Qt::LeftButton);
    ASSERT_EQ(state.editMode, EditMode::PointEdit);
    EXPECT_TRUE(state.ignoreNextClick);
    PointList* list = state.document->currentScript->CurrentPointList();
    ASSERT_NE(list, nullptr);
    const QPoint point = PixelOf(1000, 3200);
    const QPoint to(point.x() + 40, point.y() + 30);
    MoveTo(point);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, point);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), View().mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &drag);
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
    const MapPoint moved = list->FirstPoint()->GetMapPosition();
    const MapPoint expected = ViewToMap(state.mapView, to.x(), to.y());
    EXPECT_FLOAT_EQ(moved.u, expected.u);
    EXPECT_FLOAT_EQ(moved.v, expected.v);
}

} // namespace
} // namespace moxel
