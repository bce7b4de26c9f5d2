// Check Mission in the real window: F7 lists the findings below the view, a double-click goes
// to one, Refresh runs the checks again, and every save counts the problems in the status bar.

#include "QtTestSupport.h"

#include "editor/CommandTable.h"
#include "qt/MissionCheckDock.h"
#include "qt/ToolPanelWidget.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <filesystem>

namespace moxel {
namespace {

using test::WindowTest;
namespace fs = std::filesystem;

class MissionCheckWindowTest : public WindowTest {
protected:
    void SetUp() override {
        StartOverDemoData();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ui.files = {test::DemoDataDirectory() + "/missions/brokenbridge/brokenbridge.map"};
        Action(CommandId::FileOpen).trigger();
        ASSERT_TRUE(state.document);
        ui.Clear();
    }
    // The row of the first finding of `check`.
    QTreeWidgetItem* Row(const QTreeWidget& list, const char* check) const {
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(1) == check)
                return list.topLevelItem(i);
        return nullptr;
    }
    void DoubleClick(QTreeWidget& list, QTreeWidgetItem* item) {
        list.scrollToItem(item);
        // A double-click starts with the press of its first click.
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    }
    AppState& state = TheAppState();
};

TEST_F(MissionCheckWindowTest, F7ListsTheFindingsAndADoubleClickGoesToOne) {
    EXPECT_EQ(window->CheckDock(), nullptr);
    EXPECT_EQ(Action(CommandId::CheckMission).text().toStdString(), "Check Mission...\tF7");
    Press(Qt::Key_F7);
    MissionCheckDock* dock = window->CheckDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QTreeWidget& list = *dock->List();
    ASSERT_EQ(list.topLevelItemCount(), 21);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "warning");
    EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "no-mission-end");
    EXPECT_FALSE(list.topLevelItem(0)->icon(0).isNull());
    // The unreachable point of the patrol, the 12th action of START.
    QTreeWidgetItem* unreachable = Row(list, "unreachable");
    ASSERT_NE(unreachable, nullptr);
    EXPECT_TRUE(unreachable->text(2).startsWith(
        "script \"START\", action 12 \"SetFallbackOrder (Rifles West)\": point 2 of the route"));

    state.mapView.zoom = 8;
    state.editMode = EditMode::TextureEdit;
    DoubleClick(list, unreachable);
    Script* start = state.document->currentScript;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetName(), "START");
    EXPECT_EQ(window->ToolPanel().Actions()->currentRow(), 11);
    EXPECT_EQ(state.editMode, EditMode::PointEdit);
    EXPECT_EQ(start->CurrentPointList(), start->ActionAt(11)->GetPointList());
    const MapViewState& view = state.mapView;
    const MapPoint target = WorldToMap(4000, 3100);
    EXPECT_NEAR(view.originU + float(view.viewRect.Width()) / 2 / view.MapPixels(), target.u, 1e-4);
    EXPECT_NEAR(view.originV + float(view.viewRect.Height()) / 2 / view.MapPixels(), target.v,
                1e-4);

    // One in another script: that script becomes current and its action is selected.
    DoubleClick(list, Row(list, "trigger-never-created"));
    EXPECT_EQ(state.document->currentScript->GetName(), "FAR_BANK");
    EXPECT_EQ(window->ToolPanel().Scripts()->currentItem()->text().toStdString(), "FAR_BANK");
    EXPECT_EQ(window->ToolPanel().Actions()->currentRow(), 2);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_TRUE(ui.asked.empty());

    // Refresh: the checks run again over what the map holds now.
    CurrentScriptContainer()->DeleteScriptAt(
        CurrentScriptContainer()->IndexOfScript(CurrentScriptContainer()->FindScript("RETREAT")));
    QTest::mouseClick(dock->RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(list.topLevelItemCount(), 20);
    EXPECT_EQ(Row(list, "script-never-run"), nullptr);

    // A new map: the window shows that map's findings.
    ui.answers = {Answer::Yes};
    Action(CommandId::FileNew).trigger();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "no-mission-end");
}

TEST_F(MissionCheckWindowTest, EverySaveCountsTheProblemsInTheStatusBar) {
    EXPECT_FALSE(window->statusBar()->currentMessage().contains("problems"));
    fs::create_directories(game.Path("maps"));
    ui.files = {game.Path("maps/broken.map")};
    Action(CommandId::FileSaveAs).trigger();
    ASSERT_TRUE(fs::exists(game.Path("maps/broken/broken.map")));
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
              "14 problems found (F7 to show them)");
    EXPECT_EQ(ui.Kinds(), std::vector<test::ScriptedUserInterface::Kind>{
                              test::ScriptedUserInterface::Kind::SaveFile});

    // The sample that has no problems: the next save clears the message.
    ui.files = {test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map"};
    Action(CommandId::FileOpen).trigger();
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), "");
    window->statusBar()->showMessage("3 problems found (F7 to show them)");
    ui.files = {game.Path("maps/dawn.map")};
    Action(CommandId::FileSaveAs).trigger();
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), "");
}

} // namespace
} // namespace moxel
