// Moxel, the mission editor for Corvane.

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

#include "datafiles/MessageSink.h"
#include "qt/MainWindow.h"
#include "qt/PrintDialogs.h"
#include "qt/QtUserInterface.h"
#include "qt/StartUp.h"
#include "scripting/ScriptingUserInterface.h"

int main(int argc, char** argv) {
    // A write past a file size limit then fails (EFBIG) and the save shows its message as on a
    // full disk, instead of the signal ending the editor with all unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    moxel::QtUserInterface ui;
    moxel::SetMessageSink(&ui);
    moxel::SetScriptingUserInterface(&ui);

    // A desktop launcher does not start in the game's directory: --data names it.
    QString error;
    const std::optional<QString> data =
        moxel::DataDirectoryArgument(QApplication::arguments(), error);
    if (!error.isEmpty() || (data && !QDir::setCurrent(*data))) {
        const QString text = error.isEmpty() ? "Cannot use the data directory " + *data : error;
        std::fprintf(stderr, "moxel: %s\n", text.toLocal8Bit().constData());
        ui.ShowMessage(text.toStdString(), moxel::kMoxelCaption, moxel::MessageIcon::Error);
        return 2;
    }

    moxel::QtPrintDialogs print;
    moxel::StartUpResult started =
        moxel::StartEditor(ui, print, [&ui](moxel::MainWindow& window) { ui.SetParent(&window); });
    int code = moxel::ExitCodeFor(started.status);
    if (started.window)
        code = application.exec();
    ui.SetParent(nullptr);
    started.window.reset();
    moxel::SetScriptingUserInterface(nullptr);
    moxel::SetMessageSink(nullptr);
    return code;
}
