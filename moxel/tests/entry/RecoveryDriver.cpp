// Linked with the program's own main.cpp: once the application object exists, this works the
// real windows as a user would, in the round that MOXEL_DRIVE names. Every modal window is
// answered as it comes up (message boxes with Yes or their only button, file dialogs with the
// mission named on the command line, the recovery list with Open) and printed on a line of
// its own.
//   edit     opens the mission and deletes its script INTRO with the tool panel's button,
//            then waits: the test kills it once the autosave has written its copy.
//   recover  opens the recovery copy that start-up offers, saves it with Save, prints the
//            window's title ("title: TEXT") and ends.
#include "editor/CommandTable.h"
#include "qt/MainWindow.h"
#include "qt/RecoveryDialog.h"
#include "qt/ToolPanelWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace moxel {
namespace {

void Print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The mission: the last argument.
QString Mission() {
    return QCoreApplication::arguments().last();
}

MainWindow* FindMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = dynamic_cast<MainWindow*>(window))
            return main;
    return nullptr;
}

void Answer(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        Print("message: " + box->text());
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(yes ? yes : box->buttons().first(), Qt::LeftButton);
    } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
        Print("file dialog: " + files->windowTitle());
        files->selectFile(Mission());
        static_cast<QDialog*>(files)->accept(); // as its Open button does
    } else if (auto* recovery = dynamic_cast<RecoveryDialog*>(&modal)) {
        for (int i = 0; i < recovery->List()->topLevelItemCount(); ++i)
            Print("recovery copy: " + recovery->List()->topLevelItem(i)->text(0) + " in " +
                  recovery->List()->topLevelItem(i)->text(1));
        QTest::mouseClick(recovery->OpenButton(), Qt::LeftButton);
    } else {
        Print("unexpected: " + modal.windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(&modal))
            dialog->reject();
    }
}

void Edit(MainWindow& window) {
    window.Action(CommandId::FileOpen)->trigger();
    QListWidget* scripts = window.ToolPanel().Scripts();
    const QList<QListWidgetItem*> intro = scripts->findItems("INTRO", Qt::MatchExactly);
    if (intro.size() != 1) {
        Print("no script INTRO");
        QCoreApplication::exit(2);
        return;
    }
    QTest::mouseClick(scripts->viewport(), Qt::LeftButton, Qt::NoModifier,
                      scripts->visualItemRect(intro.front()).center());
    QTest::mouseClick(window.ToolPanel().DeleteScriptButton(), Qt::LeftButton);
    Print("edited");
}

void Recover(MainWindow& window) {
    window.Action(CommandId::FileSave)->trigger();
    Print("title: " + window.windowTitle());
    window.close();
    QCoreApplication::exit(0);
}

// The round's work in the main window, once start-up is over.
void Work() {
    MainWindow* window = FindMainWindow();
    const QByteArray round = qgetenv("MOXEL_DRIVE");
    if (window && round == "edit")
        Edit(*window);
    else if (window && round == "recover")
        Recover(*window);
    else
        QCoreApplication::exit(2);
}

// Answers modal windows as they come; once start-up is over and no modal window is up, the
// round's work starts, on a timer of its own: this one goes on answering the windows that
// the work brings up (a timer does not fire again while its own handler runs).
void Poll() {
    static QPointer<QWidget> answered;
    static bool working = false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
        if (modal != answered && modal->isVisible()) {
            answered = modal;
            Answer(*modal);
        }
        return;
    }
    answered = nullptr;
    const MainWindow* window = FindMainWindow();
    if (working || !window || !window->isVisible())
        return;
    working = true;
    QTimer::singleShot(0, qApp, [] { Work(); });
}

} // namespace
} // namespace moxel

// Runs when the application object is made; the polling runs in every event loop that
// follows, the modal windows' own included.
static void StartDriver() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { moxel::Poll(); });
    timer->start(10);
}

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
