#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelto %s\n", PROJECT_VERSION);
        return 0;
    }
    // A write past a file size limit then fails like a write to a full disk, and the save
    // reports it, instead of the signal ending the program with all unsaved squads.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(pelto::kApplicationTitle);
    QGuiApplication::setDesktopFileName("io.github.moxelpelto.Pelto");
    pelto::QtUserInterface ui;
    pelto::TMainForm mainForm(ui); // creates the edit and About windows after itself
    ui.SetParent(&mainForm);
    mainForm.show();
    return app.exec();
}
