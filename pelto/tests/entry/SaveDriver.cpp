// Linked with the program's own main.cpp: once the application object exists, this works the
// real windows as a user would. It adds squads, saves them with Save As into the file named on
// the command line (answering Yes to a question) and prints every message box it is shown
// ("message: TEXT") and the caption at the end ("caption: TEXT"), then ends the event loop. Dialogs
// are the program's real ones, answered as they come up.
#include "qt/TFrmEdit.h"
#include "qt/TMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>

namespace {

using ModalAnswer = std::function<void(QWidget&)>;

std::deque<ModalAnswer>& Answers() {
    static std::deque<ModalAnswer> answers;
    return answers;
}

void Print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Answers each modal window that comes up with the next answer in line; an unexpected one is
// printed and rejected so that the run ends instead of waiting for ever.
void WatchModalWindows() {
    static QPointer<QWidget> answered;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered || !modal->isVisible()) {
            if (!modal)
                answered = nullptr;
            return;
        }
        answered = modal;
        if (Answers().empty()) {
            Print("unexpected: " + modal->windowTitle());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        ModalAnswer answer = std::move(Answers().front());
        Answers().pop_front();
        answer(*modal);
    });
    timer->start(10);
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
    pelto::TMainForm* form = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = dynamic_cast<pelto::TMainForm*>(window))
            form = main;
    if (!form || arguments.size() < 2) {
        Print("no main window or no file name");
        QCoreApplication::exit(2);
        return;
    }
    const QString file = arguments.at(1);

    Answers().push_back([](QWidget& window) {
        auto& edit = dynamic_cast<pelto::TFrmEdit&>(window);
        edit.EdtQuantity->setText("40");
        QTest::mouseClick(edit.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form->BtnAdd, Qt::LeftButton);

    Answers().push_back([file](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(file);
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    // Whatever the save reports.
    for (int i = 0; i < 3; ++i)
        Answers().push_back(AnswerMessageBox);
    form->MenuSaveAs->trigger();

    Print("caption: " + form->windowTitle());
    QCoreApplication::exit(0);
}

void StartDriver() {
    QTimer::singleShot(0, [] {
        WatchModalWindows();
        Drive();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
