#pragma once
// The real main window started as the program starts it, over a game directory of the test's
// choosing, with dialogs answered through the scripted user interface and printing into PDF
// files.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "editor/AppState.h"
#include "editor/EditorTestSupport.h"
#include "editor/ViewController.h"
#include "imaging/Display.h"
#include "qt/MainWindow.h"
#include "qt/PrintDialogs.h"
#include "qt/StartUp.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "tool/DemoData.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moxel::test {

// Prints into a PDF file instead of asking for a printer.
class PdfPrintDialogs : public PrintDialogs {
public:
    explicit PdfPrintDialogs(std::string path) : path(std::move(path)) {}
    bool ChoosePrinter(QPrinter& printer, QWidget*) override {
        ++chosen;
        ToPdf(printer);
        return answer;
    }
    void Preview(QPrinter& printer, QWidget*,
                 const std::function<void(QPrinter*)>& paint) override {
        ++previews;
        ToPdf(printer);
        paint(&printer);
    }
    void SetUp(QPrinter&, QWidget*) override { ++setUps; }

    std::string path;
    bool answer = true;
    int chosen = 0;
    int previews = 0;
    int setUps = 0;

private:
    void ToPdf(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
    }
};

// A view controller that records what the widget handed it.
class RecordingController : public ViewController {
public:
    void SetGeometry(std::int32_t w, std::int32_t h, std::int32_t, std::int32_t) override {
        width = w;
        height = h;
    }
    void Redraw() override { ++redraws; }
    bool KeyDown(ViewKey key, std::int32_t, std::int32_t) override {
        keys.push_back(key);
        return true;
    }
    void LeftButtonDown(std::int32_t x, std::int32_t y) override { Log("down", x, y); }
    void LeftButtonUp(std::int32_t x, std::int32_t y) override { Log("up", x, y); }
    void RightButtonDown(std::int32_t x, std::int32_t y) override { Log("right", x, y); }
    void MouseMove(std::int32_t, std::int32_t, bool) override { ++moves; }
    void ContextMenuClosed() override { events.push_back("menu closed"); }
    void RunViewCommand(std::int32_t id) override { commands.push_back(id); }

    void Log(const char* what, int x, int y) {
        events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    int width = 0;
    int height = 0;
    int redraws = 0;
    int moves = 0;
    std::vector<ViewKey> keys;
    std::vector<std::string> events;
    std::vector<std::int32_t> commands;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : print(game.Path("print.pdf")) {
        ResetAppState();
        DestroyDisplay();
        // Every test starts from empty settings (recent files, the panel's width).
        QCoreApplication::setOrganizationName(kSettingsOrganization);
        QCoreApplication::setApplicationName(kSettingsApplication);
        QSettings().clear();
    }
    ~WindowTest() override {
        window.reset();
        ResetAppState();
        DestroyDisplay();
    }

    // Writes the demo data set into the game directory.
    void WriteDemoData() {
        std::string error;
        ASSERT_TRUE(tool::WriteDemoData(game.Path(), tool::DemoDataOptions{}, error)) << error;
    }
    // Starts the editor in the game directory, as the program does.
    StartUpStatus Start() {
        StartUpResult result = StartEditor(ui, print);
        window = std::move(result.window);
        return result.status;
    }
    // Over the demo data written once for the test program.
    void StartOverDemoData() {
        SetBaseDirectory(DemoDataDirectory());
        ASSERT_TRUE(ChangeToBaseDirectory());
        ASSERT_EQ(Start(), StartUpStatus::Started);
        ui.Clear();
    }
    QAction& Action(std::int32_t id) {
        QAction* action = window->Action(id);
        EXPECT_NE(action, nullptr) << id;
        return *action;
    }
    // Clicks the list's row as the person would.
    static void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    // Presses a key on the main window, as a shortcut would come.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, modifiers);
    }

    TempDir game; // the game directory, also the base and current directory
    ScriptedUserInterface ui;
    PdfPrintDialogs print;
    std::unique_ptr<MainWindow> window;
};

} // namespace moxel::test
