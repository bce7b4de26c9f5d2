#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(pelto::kApplicationTitle);
    pelto::QtUserInterface ui;
    pelto::TMainForm mainForm(ui); // creates the edit and About windows after itself
    ui.SetParent(&mainForm);
    mainForm.show();
    return app.exec();
}
