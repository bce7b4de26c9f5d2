/*
 * Stands in for the user interface in tests: a call is recorded first and then answered from a
 * queue the test has filled beforehand. Each kind of question has its own queue, so order is kept
 * within a kind but not between kinds. An empty queue fails the test and gives the declining
 * answer, so the code under test runs on instead of waiting. Dialogs are driven by a script that
 * gets the real widget.
 */
#pragma once
// Answers the editor's questions from a script and records what was asked.

#include "QtPrinters.h"

#include "qt/UserInterface.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pelto::test {

class ScriptedUi : public UserInterface {
public:
    struct Message {
        QString text;
        QString caption;
    };

    void ShowMessage(const QString& text, const QString& caption) override {
        messages.push_back({text, caption});
    }
    bool AskYesNo(const QString& text, const QString& caption) override {
        questions.push_back({text, caption});
        if (answers.empty()) {
            // ADD_FAILURE is not fatal, so a return value is still needed; "no" is given.
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Answer AskYesNoCancel(const QString& text, const QString& caption) override {
        questions.push_back({text, caption});
        if (threeWayAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return Answer::Cancel;
        }
        Answer answer = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return answer;
    }
    std::optional<QString> ChooseOpenFile(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return Next(openAnswers, "open dialog");
    }
    std::optional<QString> ChooseSaveFile(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return Next(saveAnswers, "save dialog");
    }
    // Shows the dialog (not modally) and lets the next script work its widgets; the script
    // must end by closing it.
    bool RunModal(QDialog& dialog) override {
        modalTitles.push_back(dialog.windowTitle());
        // An Accepted left from an earlier showing of the same dialog must not count for this one.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (modalScripts.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        } else {
            // Taken off the queue before it runs, so a script that opens a second dialog gets the
            // next script and not itself again.
            auto script = std::move(modalScripts.front());
            modalScripts.pop_front();
            script(dialog);
        }
        // A script that forgot to close the dialog fails the test, and the rejection makes the
        // result false.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog left open: " << dialog.windowTitle().toStdString();
            dialog.reject();
        }
        return dialog.result() == QDialog::Accepted;
    }

    std::vector<Message> messages;
    std::vector<Message> questions;
    std::deque<bool> answers;           // for AskYesNo
    std::deque<Answer> threeWayAnswers; // for AskYesNoCancel
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    // A queued nullopt returns no file without failing the test, unlike an empty queue.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::function<void(QDialog&)>> modalScripts;
    std::vector<QString> modalTitles;

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& queue,
                                       const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        // Copied before pop_front(), which destroys the element that front() refers to.
        auto answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

} // namespace pelto::test
