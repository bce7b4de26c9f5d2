// The main window at work: commands from menus and shortcuts, the document commands with
// their dialogs, closing, printing, the view's events and the display.

#include "QtTestSupport.h"

#include "datafiles/TextRecords.h"
#include "editor/CommandTable.h"
#include "qt/MapViewWidget.h"
#include "qt/QtDisplay.h"
#include "qt/QtUserInterface.h"
#include "terrain/TextureMap.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::WindowTest;
namespace fs = std::filesystem;

// Drives a real window through its actions and key presses, then checks two things: the
// application state that the commands share, and the record the scripted user interface keeps of
// what it was asked.
class MainWindowTest : public WindowTest {
protected:
    void SetUp() override {
        StartOverDemoData();
        QApplication::setActiveWindow(window.get());
        // Qt runs a shortcut only while its window is active, and activation arrives through the
        // event loop, so the key presses must wait for it. A failure here also keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    AppState& state = TheAppState();
};

TEST_F(MainWindowTest, ShortcutsRunOnlyEnabledCommands) {
    // Ctrl+S and the layer keys without a map do nothing.
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_1);
    EXPECT_TRUE(ui.asked.empty());

    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(state.document);
    EXPECT_EQ(window->windowTitle().toStdString(),
              std::string("Absolutely Untitled - ") + EditorVersion);
    EXPECT_TRUE(Action(CommandId::FileSave).isEnabled());
    // The new map's layer command is checked and disabled at once, so the two states are tested
    // apart.
    EXPECT_FALSE(Action(CommandId::ViewTextureMap).isEnabled());
    EXPECT_TRUE(Action(CommandId::ViewTextureMap).isChecked());

    Press(Qt::Key_1);
    EXPECT_EQ(state.mapView.layer, MapLayer::HeightMap);
    EXPECT_TRUE(Action(CommandId::ViewHeightMap).isChecked());
    Press(Qt::Key_B, Qt::ControlModifier); // objects cannot be hidden in ObjectEdit
    EXPECT_TRUE(state.viewOptions.ShowObjects);
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(state.viewOptions.ShowGrid);
    EXPECT_TRUE(Action(CommandId::ViewGrid).isChecked());
    // Measuring comes after Ctrl+B because the refusal to hide objects depends on the map still
    // being in ObjectEdit.
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(state.editMode, EditMode::Measure);
    EXPECT_TRUE(Action(CommandId::Measure).isChecked());
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(MainWindowTest, SaveAsThenOpenThroughTheWindow) {
    Action(CommandId::FileNew).trigger();
    fs::create_directories(game.Path("maps"));
    // Ctrl+S on a map never saved: Save As.
    ui.files = {game.Path("maps/hill.map")};
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.Kinds(), std::vector<Kind>{Kind::SaveFile});
    // The save puts the map in a directory of its own name: the chosen maps/hill.map becomes
    // maps/hill/hill.map, and the title takes "hill" without the extension.
    EXPECT_TRUE(fs::exists(game.Path("maps/hill/hill.map")));
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("hill - ") + EditorVersion);

    Action(CommandId::FileNew).trigger(); // asks; unscripted, so No
    ui.Clear();
    ui.answers = {Answer::Yes};
    Action(CommandId::FileNew).trigger();
    EXPECT_EQ(window->windowTitle().toStdString(),
              std::string("Absolutely Untitled - ") + EditorVersion);

    ui.Clear();
    ui.files = {game.Path("maps/hill/hill.map")};
    Press(Qt::Key_O, Qt::ControlModifier);
    // Exactly one question is expected. The new map being replaced has no changes, so nothing is
    // asked about saving it, and clearing the record beforehand keeps earlier questions out.
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::OpenFile});
    EXPECT_EQ(state.location.name, "hill");
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("hill - ") + EditorVersion);

    // Save of a map that has a name asks before it overwrites.
    ui.Clear();
    ui.answers = {Answer::No};
    Action(CommandId::FileSave).trigger();
    // With No as the answer the exchange ends at this one question; a later message would add a
    // second text and fail the comparison.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Are you sure you want to overwrite this map?"});
}

TEST_F(MainWindowTest, OpensASampleMission) {
    const std::string map = test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map";
    // Missing demo data stops the test here instead of looking like a failed open.
    ASSERT_TRUE(fs::exists(map));
    ui.files = {map};
    Action(CommandId::FileOpen).trigger();
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::OpenFile});
    ASSERT_TRUE(state.document);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("dawnbreak - ") + EditorVersion);
    EXPECT_TRUE(Action(CommandId::GenerateBriefingmap).isEnabled());
    EXPECT_FALSE(Action(CommandId::Session).isEnabled());
}

TEST_F(MainWindowTest, ClosingAsksOnlyForUnsavedWork) {
    Action(CommandId::FileNew).trigger();
    // A step in the history is enough to make the map count as changed, with no edit made. Without
    // it closing asks nothing, as the next test shows.
    state.history.Add(std::make_unique<test::NoteStep>());
    ui.answers = {Answer::Cancel};
    // Cancel refuses the close itself, so close() returns false and both the window and the
    // document stay as they were.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(state.document);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Save changes to the new map?"});

    ui.Clear();
    ui.answers = {Answer::No};
    Action(CommandId::AppExit).trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state.document);
    // The display goes when the window closes, so a pointer taken from CurrentDisplay() must not
    // be used after that.
    EXPECT_EQ(CurrentDisplay(), nullptr);
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::YesNoCancel});
}

TEST_F(MainWindowTest, ClosingAnUnchangedMapAsksNothing) {
    Action(CommandId::FileNew).trigger();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_FALSE(state.document);
}

TEST_F(MainWindowTest, PrintsTheViewsPicture) {
    EXPECT_FALSE(Action(CommandId::FilePrint).isEnabled());
    Action(CommandId::FileNew).trigger();
    Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(print.chosen, 1);
    ASSERT_TRUE(fs::exists(print.path));
    // The size only rules out an empty or stub file; the printed picture is not compared.
    EXPECT_GT(fs::file_size(print.path), 100u);
    EXPECT_TRUE(state.ignoreNextClick);

    // The first print's file has to go, or the check after the declined dialog would find it and
    // prove nothing.
    fs::remove(print.path);
    print.answer = false;
    Action(CommandId::FilePrint).trigger();
    EXPECT_FALSE(fs::exists(print.path));
    // The answer is still false here, yet a file appears: the preview does not depend on the print
    // dialog being accepted.
    Action(CommandId::FilePrintPreview).trigger();
    EXPECT_EQ(print.previews, 1);
    EXPECT_TRUE(fs::exists(print.path));
    Action(CommandId::FilePrintSetup).trigger();
    EXPECT_EQ(print.setUps, 1);
}

TEST_F(MainWindowTest, TheViewHandsItsEventsToTheController) {
    auto owned = std::make_unique<test::RecordingController>();
    // The reference is taken before the move, since the window owns the controller afterwards and
    // the unique_ptr here is empty.
    test::RecordingController& controller = *owned;
    window->SetViewController(std::move(owned));
    EXPECT_EQ(state.view, &controller);
    MapViewWidget& view = window->View();

    Action(CommandId::FileNew).trigger();
    EXPECT_GT(controller.redraws, 0);
    EXPECT_EQ(controller.width, view.width());

    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QTest::keyClick(&view, Qt::Key_Insert);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(&view, Qt::Key_Plus); // not the numeric pad: not the view's
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ShiftModifier); // Paste's, though disabled
    EXPECT_EQ(controller.keys, (std::vector<ViewKey>{ViewKey::Insert, ViewKey::PadPlus}));

    // The context menu: its items follow the mode, and its closing is reported.
    QTimer::singleShot(0, [] {
        // The open menu holds up sendEvent below until it closes. This timer, queued beforehand,
        // fires in the menu's own event loop and closes it; without it the test would hang.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                view.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&view, &menuEvent);
    EXPECT_EQ(controller.events,
              (std::vector<std::string>{"down 20,30", "up 20,30", "menu closed"}));
    EXPECT_TRUE(window->ContextMenu()->actions()[0]->isEnabled()); // Insert in ObjectEdit
    // Items are found by position, so a new item placed ahead of them shifts these indexes. The
    // chosen command goes to the controller.
    window->ContextMenu()->actions()[2]->trigger();                // Edit Object
    EXPECT_EQ(controller.commands, std::vector<std::int32_t>{CommandId::EditObject});
}

// The commands follow what the view's events changed: a stroke gives Undo something to undo.
TEST_F(MainWindowTest, TheCommandsFollowAStrokeInTheView) {
    Action(CommandId::FileNew).trigger();
    // The state is set directly and the ignored-click flag lowered, so that the press below begins
    // a stroke.
    state.document->textureMap->SelectTextureType(1);
    state.editMode = EditMode::TextureEdit;
    state.ignoreNextClick = false;
    EXPECT_FALSE(Action(CommandId::EditUndo).isEnabled());
    MapViewWidget& view = window->View();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(Action(CommandId::EditUndo).isEnabled());
    EXPECT_EQ(Action(CommandId::EditUndo).text(), "&Undo Paint\tCtrl+Z");
    EXPECT_TRUE(state.Modified());
}

TEST_F(MainWindowTest, TheDisplayDrawsTextPresentsAndInverts) {
    auto* display = dynamic_cast<QtDisplay*>(CurrentDisplay());
    ASSERT_NE(display, nullptr);
    Bitmap16& screen = display->Screen();
    // Blue is not a text colour, so a pixel that is no longer blue was set by the text.
    screen.Fill(Display::Pack(0, 0, 255), 0, 0, 0, 0, nullptr);
    display->DrawText(2, 2, "Object Edit", false);
    display->DrawText(2, 30, "Prop Edit", true);
    // Only the text's own colours, and only where the text is.
    int white = 0, black = 0, grey = 0, other = 0, beyond = 0;
    const std::uint16_t blue = Display::Pack(0, 0, 255);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const std::uint16_t p = screen.pixels[y * screen.width + x];
            white += p == 0xFFFF;
            black += p == 0;
            grey += p == Display::Pack(128, 128, 128);
            // Smoothed glyph edges would be counted here, as mixtures of a text colour and the
            // blue.
            other += p != 0xFFFF && p != 0 && p != blue && p != Display::Pack(128, 128, 128);
            // Both texts start at column 2 and must end before column 100.
            beyond += x >= 100 && p != blue;
        }
    EXPECT_GT(white, 10);
    EXPECT_GT(black, 10);
    EXPECT_GT(grey, 10);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(beyond, 0);
    // Text reaching past the screen's edges is cut.
    display->DrawText(-20, -5, "Edge", false);
    // Nothing is compared for these two: they exercise the clipping, without which pixels would be
    // written outside the screen's buffer.
    display->DrawText(screen.width - 5, screen.height - 3, "Edge", true);

    display->Present(40, 20);
    QImage& shown = window->View().WindowImage();
    const auto shownPixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint16_t*>(shown.constScanLine(y))[x];
    };
    // Presenting 40 by 20 covers columns 0 to 39 and rows 0 to 19, so this is the last pixel
    // copied.
    EXPECT_EQ(shownPixel(39, 19), screen.pixels[19 * screen.width + 39]);
    const std::uint16_t before = shownPixel(10, 10);
    display->InvertRect(5, 5, 10, 10);
    // The cast matters because ~ works on int: 0x001F gives 0xFFFFFFE0, which equals the pixel
    // only once cut to 0xFFE0.
    EXPECT_EQ(shownPixel(10, 10), std::uint16_t(~before));
    display->InvertRect(5, 5, 10, 10);
    EXPECT_EQ(shownPixel(10, 10), before);
    display->InvertRect(-50, -50, 10, 10); // wholly outside: nothing
    // A part of the screen: its pixels only, cut to the window.
    const std::uint16_t outside = shownPixel(52, 30);
    // Both screen pixels are made to differ from the window, so a copy shows. Right and bottom are
    // exclusive: the rectangle takes columns 45 to 51 and rows 25 to 30, which includes (50,30)
    // and leaves out (52,30).
    screen.pixels[30 * screen.width + 50] = std::uint16_t(~outside);
    screen.pixels[30 * screen.width + 52] = std::uint16_t(~outside);
    display->PresentRect(ClipRect{45, 25, 52, 31});
    EXPECT_EQ(shownPixel(50, 30), screen.pixels[30 * screen.width + 50]);
    EXPECT_EQ(shownPixel(52, 30), outside);
    display->PresentRect(ClipRect{-10, -10, 100000, 2});
    EXPECT_EQ(shownPixel(0, 0), screen.pixels[0]);
    display->FillWindow(255, 0, 0);
    EXPECT_EQ(shownPixel(0, 0), Display::Pack(255, 0, 0));
}

TEST(QtFileFilter, TurnsPairsIntoQtsForm) {
    // The label already has its pattern in parentheses, so the pattern is not added again.
    EXPECT_EQ(QtFileFilter("Moxel Map Files (*.map)|*.map||"), "Moxel Map Files (*.map)");
    // "Pictures" has no parentheses, so its patterns are appended, with spaces in place of
    // semicolons, and ";;" separates the pairs.
    EXPECT_EQ(QtFileFilter("Pictures|*.tga;*.bmp|All Files (*.*)|*.*||"),
              "Pictures (*.tga *.bmp);;All Files (*.*)");
}

} // namespace
} // namespace moxel
