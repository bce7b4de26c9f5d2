// Linked with the program's own main.cpp: once the application object exists, this works the
// real windows as a user would. It adds squads, saves them with Save As into the file named on
// the command line (answering Yes to a question) and prints every message box it is shown
// ("message: TEXT") and the caption at the end ("caption: TEXT"), then ends the event loop. Dialogs
// are the program's real ones, answered as they come up.
#include "ModalAnswers.h"

#include "qt/TFrmEdit.h"
#include "qt/TMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace pelto {
namespace {

void Print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void AnswerMessageBox(QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (!box) {
        Print("not a message box: " + window.windowTitle());
        return;
    }
    Print("message: " + box->text());
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QTest::mouseClick(yes ? yes : box->buttons().first(), Qt::LeftButton);
}

void Drive() {
    const QStringList arguments = QCoreApplication::arguments();
    TMainForm* form = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = dynamic_cast<TMainForm*>(window))
            form = main;
    if (!form || arguments.size() < 2) {
        Print("no main window or no file name");
        QCoreApplication::exit(2);
        return;
    }
    const QString file = arguments.at(1);

    test::ModalAnswers answers;
    answers.Then([](QWidget& window) {
        auto& edit = dynamic_cast<TFrmEdit&>(window);
        edit.EdtQuantity->setText("40");
        QTest::mouseClick(edit.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form->BtnAdd, Qt::LeftButton);

    answers.Then([file](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(file);
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    // Whatever the save reports.
    for (int i = 0; i < 3; ++i)
        answers.Then(AnswerMessageBox);
    form->MenuSaveAs->trigger();

    for (const QString& title : answers.unexpected)
        Print("unexpected: " + title);
    Print("caption: " + form->windowTitle());
    QCoreApplication::exit(0);
}

} // namespace
} // namespace pelto

// Runs when the application object is made; the driving starts in its event loop, once the
// main window exists.
static void StartDriver() {
    QTimer::singleShot(0, [] { pelto::Drive(); });
}

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
