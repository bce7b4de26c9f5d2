#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelto %s\n", PROJECT_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(pelto::kApplicationTitle);
    QGuiApplication::setDesktopFileName("io.github.moxelpelto.Pelto");
    pelto::QtUserInterface ui;
    pelto::TMainForm mainForm(ui); // creates the edit and About windows after itself
    ui.SetParent(&mainForm);
    mainForm.show();
    return app.exec();
}
