#pragma once
// The tool panel's New Script dialog: a name, OK and Cancel.

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace moxel {

class NewScriptDialog : public QDialog {
public:
    explicit NewScriptDialog(QWidget* parent = nullptr);

    // Control 1020 in the group "Name".
    QLineEdit* NameField() const { return name; }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }
    std::string Name() const;

private:
    QLineEdit* name = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// The typed name on OK, nothing on Cancel.
std::optional<std::string> ExecNewScriptDialog(QWidget* parent);

} // namespace moxel
