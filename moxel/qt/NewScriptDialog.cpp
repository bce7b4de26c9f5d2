/*
 * Asks for a script name in a small modal dialog and returns the text as typed, with no trimming
 * or checks.
 */
#include "qt/NewScriptDialog.h"

#include "qt/DialogControls.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

NewScriptDialog::NewScriptDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("New Script");
    name = MakeEdit(1020, {}, this);
    name->setMinimumWidth(FontScaled(200, this));
    QGroupBox* group = MakeGroup("Name", name, this);
    // OkDefault::No is passed here, unlike the other dialogs' calls that leave this argument out.
    QDialogButtonBox* buttons = MakeOkCancel(this, ok, cancel, OkDefault::No);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    name->setFocus();
}

std::string NewScriptDialog::Name() const {
    return name->text().toStdString();
}

std::optional<std::string> ExecNewScriptDialog(QWidget* parent) {
    NewScriptDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty field gives an empty string, so nullopt means only that the dialog was not
    // accepted.
    return dialog.Name();
}

} // namespace moxel
