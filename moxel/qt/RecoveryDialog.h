#pragma once
// The recovery copies that a crash or a killed session left, offered at start-up: one line
// for each, with its mission's name, the directory it lives in and when it was written.
// Open opens the selected copy, Delete deletes it (after a question) and Keep closes the list
// with every copy kept for the next start.

#include "editor/Recovery.h"
#include "editor/UserInterface.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace moxel {

class RecoveryDialog : public QDialog {
public:
    RecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list; }
    QPushButton* OpenButton() const { return open; }
    QPushButton* DeleteButton() const { return remove; }
    QPushButton* KeepButton() const { return keep; }
    // What the button that closed the dialog chose, for the selected line.
    RecoveryAnswer Answer() const { return answer; }

private:
    void Choose(RecoveryChoice choice);

    QTreeWidget* list = nullptr;
    QPushButton* open = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* keep = nullptr;
    RecoveryAnswer answer;
};

RecoveryAnswer ExecRecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent);

} // namespace moxel
