// Start-up of the real window: the base directory, the display, the archives, the About box
// and the window as it first shows.

#include "QtTestSupport.h"

#include "datafiles/BaseDirectory.h"
#include "editor/CommandTable.h"
#include "imaging/HeadlessDisplay.h"
#include "qt/MapViewWidget.h"
#include "qt/QtDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::WindowTest;

// With no archives written, the start still succeeds, and the list of asked dialogs must hold the
// About box alone, so an error message would fail the test as well.
TEST_F(WindowTest, StartsWithoutArchivesShowsTheAboutBoxAndNoMap) {
    ASSERT_EQ(Start(), StartUpStatus::Started);
    ASSERT_TRUE(window);
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::About});
    // canonical() resolves links in the path, so the comparison also holds where the temporary
    // directory is reached through one.
    EXPECT_EQ(BaseDirectory(), std::filesystem::canonical(game.Path()).string());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled - Moxel");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the decorated window as a whole has
    // to fit, not just its contents.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window->frameGeometry().size(), available.size());

    // The display takes the size of the whole screen, while the window above takes the available
    // area, which leaves out task bars and the like.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    auto* display = dynamic_cast<QtDisplay*>(CurrentDisplay());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->ScreenWidth(), screen.width());
    EXPECT_EQ(display->ScreenHeight(), screen.height());

    AppState& state = TheAppState();
    EXPECT_EQ(state.editMode, EditMode::None);
    EXPECT_FALSE(state.document);
    EXPECT_FALSE(state.ignoreNextClick);
    for (const Command& c : Commands())
        EXPECT_EQ(Action(c.id).isEnabled(), IsCommandEnabled(state, c.id)) << c.menuText;
    // The loop only compares the actions with IsCommandEnabled() and would pass if both were wrong
    // together; these fixed answers rule that out.
    EXPECT_FALSE(Action(CommandId::FileSave).isEnabled());
    EXPECT_FALSE(Action(CommandId::RecentFile).isEnabled());
    EXPECT_TRUE(Action(CommandId::FileNew).isEnabled());
    // QSettings objects made without names store under these two, so changing either would lose
    // sight of earlier settings.
    EXPECT_EQ(QCoreApplication::organizationName(), "Local AppWizard-Generated Applications");
    EXPECT_EQ(QCoreApplication::applicationName(), "Moxel");
}

TEST_F(WindowTest, MenusToolbarAndStatusBarFollowTheCommandTable) {
    ASSERT_EQ(Start(), StartUpStatus::Started);
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    QMenu* view = window->menuBar()->actions()[2]->menu();
    ASSERT_NE(view, nullptr);
    // actions() counts separators too, so one added above the HeightMap entry shifts both this
    // size and the index 13 below.
    EXPECT_EQ(view->actions().size(), 19);
    // Qt shows the part after the tab in the menu's shortcut column.
    EXPECT_EQ(view->actions()[13]->text(), "&HeightMap\t1");

    QStringList buttons;
    // Separators are written as "|" so that one list checks the grouping along with the order.
    for (QAction* action : window->ToolBar()->actions())
        buttons << (action->isSeparator() ? "|" : action->toolTip());
    EXPECT_EQ(buttons, (QStringList{"New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|", "Undo",
                                    "Redo", "|", "Print", "|", "About"}));
    for (QAction* action : window->ToolBar()->actions()) {
        if (!action->isSeparator()) {
            // QIcon does not enlarge a picture beyond what it holds, so a smaller image would give
            // a smaller pixmap here.
            EXPECT_EQ(action->icon().pixmap(16, 15).size(), QSize(16, 15));
        }
    }
    EXPECT_EQ(Action(CommandId::FileNew).statusTip(), "Create a new document");
    // The order counts: Qt shows the first shortcut of the list in the menu.
    EXPECT_EQ(Action(CommandId::EditUndo).shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}));
    EXPECT_EQ(window->ReadyLabel()->text(), "Ready");
    EXPECT_TRUE(window->statusBar()->isVisible());

    // View > Toolbar and View > Status Bar hide them and take their check marks away.
    Action(CommandId::ViewToolbar).trigger();
    Action(CommandId::ViewStatusBar).trigger();
    EXPECT_FALSE(window->ToolBar()->isVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(Action(CommandId::ViewToolbar).isChecked());
    Action(CommandId::ViewToolbar).trigger();
    EXPECT_TRUE(window->ToolBar()->isVisible());
    EXPECT_TRUE(Action(CommandId::ViewToolbar).isChecked());
}

TEST_F(WindowTest, MountsTheArchivesThatExist) {
    WriteDemoData();
    // The archive is removed before Start(). A missing one is passed over without a message,
    // unlike the damaged one in the next test.
    std::filesystem::remove(game.Path("music.sdf"));
    ASSERT_EQ(Start(), StartUpStatus::Started);
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::About});
    EXPECT_TRUE(DataFileExists("moxeldata/defaultdata/defaultlightmap.tga"));
}

TEST_F(WindowTest, ADamagedArchiveEndsTheStartUp) {
    game.WriteFile("data0.sdf", "this is no archive at all");
    EXPECT_EQ(Start(), StartUpStatus::ArchiveFailed);
    EXPECT_EQ(ExitCodeFor(StartUpStatus::ArchiveFailed), 1);
    EXPECT_FALSE(window);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].kind, Kind::Message);
    EXPECT_EQ(ui.asked[0].text, "Failed to access datafile data0.sdf");
    EXPECT_EQ(ui.asked[0].caption, "Moxel");
    // A start that fails leaves neither a window nor a display behind.
    EXPECT_EQ(CurrentDisplay(), nullptr);
}

TEST_F(WindowTest, WithoutADisplayTheStartUpEnds) {
    // A display that exists already cannot be made again.
    ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(8, 8)));
    EXPECT_EQ(Start(), StartUpStatus::NoDisplay);
    EXPECT_FALSE(window);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Failed to initialize video subsystem"});
}

TEST(DataArgument, NamesTheDirectoryOrNothing) {
    QString error;
    EXPECT_FALSE(DataDirectoryArgument({"moxel"}, error));
    EXPECT_EQ(DataDirectoryArgument({"moxel", "--data", "/games/corvane"}, error),
              QString("/games/corvane"));
    // Both spellings of the option work, and a further argument such as a map name does not
    // disturb it.
    EXPECT_EQ(DataDirectoryArgument({"moxel", "--data=demo", "some.map"}, error), QString("demo"));
    EXPECT_TRUE(error.isEmpty());
    // The result is empty here as it is without the option; the error text alone tells the two
    // apart.
    EXPECT_FALSE(DataDirectoryArgument({"moxel", "--data"}, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace moxel
