#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // A write past a file size limit then fails like a write to a full disk, and the save
    // reports it, instead of the signal ending the program with all unsaved squads.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(pelto::kApplicationTitle);
    pelto::QtUserInterface ui;
    pelto::TMainForm mainForm(ui); // creates the edit and About windows after itself
    ui.SetParent(&mainForm);
    mainForm.show();
    return app.exec();
}
