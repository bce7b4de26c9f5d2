// Undo and Redo through the real main window on the sample mission: a stroke and a drag made
// with the mouse on the map view, a script deleted with the tool panel's button and the
// Environment dialog opened from its menu item, each taken back with Ctrl+Z and done again
// with the toolbar's Redo button; the saves come out as before and after the edit, and the
// menu, the toolbar and the title follow.

#include "QtTestSupport.h"

#include "datafiles/TextRecords.h"
#include "editor/CommandTable.h"
#include "qt/MapViewWidget.h"
#include "qt/ToolPanelWidget.h"
#include "scripting/EntityObject.h"
#include "scripting/ScriptContainer.h"
#include "support/FaultInjection.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace moxel {
namespace {

namespace fs = std::filesystem;
using Files = test::DirectorySnapshot;

class UndoWindowTest;

struct WindowEdit {
    const char* name;
    const char* step;
    std::function<void(UndoWindowTest&)> edit;
};

void PrintTo(const WindowEdit& edit, std::ostream* out) {
    *out << edit.name;
}

class UndoWindowTest : public test::WindowTest, public ::testing::WithParamInterface<WindowEdit> {
public:
    // The edits work the window as the tests of the fixture do.
    using WindowTest::Action;
    using WindowTest::ui;
    using WindowTest::window;
    AppState& state = TheAppState();

    void SetUp() override {
        StartOverDemoData();
        // Shortcuts go to the active window.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        fs::copy(test::DemoDataDirectory() + "/missions/dawnbreak", game.Path("dawnbreak"));
        ui.files = {game.Path("dawnbreak/dawnbreak.map")};
        Action(CommandId::FileOpen).trigger();
        ASSERT_TRUE(state.document);
        state.ignoreNextClick = false;
        ui.Clear();
    }

    MapViewWidget& View() { return window->View(); }
    // The view pixel over a map point: the map is 512 pixels wide at the zoom it opens with.
    static QPoint PixelOf(MapPoint p) { return QPoint(int(p.u * 512), int(p.v * 512)); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, View().mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&View(), &event);
    }
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QToolButton* ToolbarButton(std::int32_t command) {
        return qobject_cast<QToolButton*>(window->ToolBar()->widgetForAction(&Action(command)));
    }

    // Every file of a save into the same place (its text files name their own path).
    Files Save() {
        const std::string directory = game.Path("save/dawnbreak");
        fs::remove_all(directory);
        fs::create_directories(directory);
        std::srand(1); // the mission file begins with a random number
        EXPECT_TRUE(state.document->SaveMission(directory, "dawnbreak"));
        return test::Snapshot(directory);
    }
};

TEST_P(UndoWindowTest, CtrlZAndTheRedoButtonGiveTheSavesBeforeAndAfter) {
    const std::string title = std::string("dawnbreak - ") + EditorVersion;
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EXPECT_FALSE(Action(CommandId::EditUndo).isEnabled());
    EXPECT_FALSE(ToolbarButton(CommandId::EditUndo)->isEnabled());
    const Files before = Save();

    GetParam().edit(*this);
    ASSERT_FALSE(HasFailure());
    const std::string step = GetParam().step;
    EXPECT_EQ(Action(CommandId::EditUndo).text().toStdString(), "&Undo " + step + "\tCtrl+Z");
    EXPECT_TRUE(ToolbarButton(CommandId::EditUndo)->isEnabled());
    EXPECT_FALSE(ToolbarButton(CommandId::EditRedo)->isEnabled());
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("dawnbreak* - ") + EditorVersion);
    const Files after = Save();
    ASSERT_NE(test::Differences(after, before), std::vector<std::string>{});

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(test::Differences(Save(), before), std::vector<std::string>{});
    EXPECT_EQ(window->windowTitle().toStdString(), title);
    EXPECT_EQ(Action(CommandId::EditRedo).text().toStdString(), "&Redo " + step + "\tCtrl+Shift+Z");
    EXPECT_TRUE(ToolbarButton(CommandId::EditRedo)->isEnabled());

    QTest::mouseClick(ToolbarButton(CommandId::EditRedo), Qt::LeftButton);
    EXPECT_EQ(test::Differences(Save(), after), std::vector<std::string>{});
    EXPECT_FALSE(Action(CommandId::EditRedo).isEnabled());
    // Ctrl+Shift+Z after another Undo, from the keyboard as well.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(test::Differences(Save(), after), std::vector<std::string>{});
    EXPECT_TRUE(ui.asked.empty()) << ui.Texts().front();
}

const WindowEdit kWindowEdits[] = {
    {"Stroke", "Paint",
     [](UndoWindowTest& t) {
         QTest::mouseClick(t.window->ToolPanel().Texture(1), Qt::LeftButton);
         ASSERT_EQ(t.state.editMode, EditMode::TextureEdit);
         t.Drag(QPoint(150, 200), QPoint(220, 230));
     }},
    {"Drag", "Move Object",
     [](UndoWindowTest& t) {
         const EntityObject* relay = CurrentScriptContainer()->FindEntity("Relay Tower");
         ASSERT_NE(relay, nullptr);
         const QPoint at = UndoWindowTest::PixelOf(relay->GetMapPosition());
         ASSERT_TRUE(t.View().rect().contains(at + QPoint(-40, 30)));
         t.Drag(at, at + QPoint(-40, 30));
     }},
    {"ScriptDeletion", "Delete Script",
     [](UndoWindowTest& t) {
         QListWidget* scripts = t.window->ToolPanel().Scripts();
         const QList<QListWidgetItem*> found =
             scripts->findItems("REINFORCEMENTS", Qt::MatchExactly);
         ASSERT_EQ(found.size(), 1);
         QTest::mouseClick(scripts->viewport(), Qt::LeftButton, Qt::NoModifier,
                           scripts->visualItemRect(found.front()).center());
         QTest::mouseClick(t.window->ToolPanel().DeleteScriptButton(), Qt::LeftButton);
         ASSERT_TRUE(scripts->findItems("REINFORCEMENTS", Qt::MatchExactly).isEmpty());
     }},
    {"SettingsDialog", "Edit Environment",
     [](UndoWindowTest& t) {
         t.ui.environmentDialog = [](EnvironmentDialogRequest& request) {
             request.document->environment.fogFar = 1800;
             request.document->environment.textureStyle = "Winter";
             return true;
         };
         t.Action(CommandId::Environment).trigger();
         t.ui.Clear();
     }},
};

INSTANTIATE_TEST_SUITE_P(ThroughTheWindow, UndoWindowTest, ::testing::ValuesIn(kWindowEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace moxel
