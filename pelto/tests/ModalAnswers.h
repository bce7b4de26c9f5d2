#pragma once
// Answers the program's real modal windows (file dialogs, message boxes, its own dialogs) as
// they come up, each with the next answer in line, while the code under test waits in the
// window's event loop. One that comes up with no answer left is recorded and rejected, so
// that a run ends instead of waiting for ever.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace pelto::test {

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget&)>;

    ModalAnswers() {
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start(10);
    }

    void Then(Answer answer) { answers.push_back(std::move(answer)); }
    bool AllGiven() const { return answers.empty(); }

    std::vector<QString> unexpected; // titles of windows that came up with no answer left

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            answered = nullptr;
            return;
        }
        // The same window shown again (a dialog opened once more) counts as a new one once
        // it has been hidden in between.
        if (modal == answered || !modal->isVisible())
            return;
        answered = modal;
        if (answers.empty()) {
            unexpected.push_back(modal->windowTitle());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        answer(*modal);
    }

    QTimer timer;
    QPointer<QWidget> answered;
    std::deque<Answer> answers;
};

} // namespace pelto::test
