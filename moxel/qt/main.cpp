// Moxel, the mission editor for Corvane.

#include "datafiles/MessageSink.h"
#include "qt/Launcher.h"
#include "qt/MainWindow.h"
#include "qt/PrintDialogs.h"
#include "qt/QtUserInterface.h"
#include "scripting/ScriptingUserInterface.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // A write past a file size limit then fails (EFBIG) and the save shows its message as on a
    // full disk, instead of the signal ending the editor with all unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before the toolkit starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("moxel %s\n", PROJECT_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: moxel [--data DIR]\n"
                        "       moxel --version\n\n"
                        "Starts the mission editor on the Corvane game data in DIR, else in the\n"
                        "working directory when it holds the game's archives, else in the game\n"
                        "directory chosen once and remembered.\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    // Ties the windows to the desktop entry (its icon and name in task switchers).
    QGuiApplication::setDesktopFileName("io.github.moxelpelto.Moxel");
    moxel::QtUserInterface ui;
    moxel::SetMessageSink(&ui);
    moxel::SetScriptingUserInterface(&ui);

    moxel::QtPrintDialogs print;
    moxel::LaunchResult launched =
        moxel::LaunchEditor(QApplication::arguments(), ui, print,
                            [&ui](moxel::MainWindow& window) { ui.SetParent(&window); });
    int code = launched.exitCode;
    if (launched.started.window)
        code = application.exec();
    ui.SetParent(nullptr);
    launched.started.window.reset();
    moxel::SetScriptingUserInterface(nullptr);
    moxel::SetMessageSink(nullptr);
    return code;
}
