#include "qt/NewScriptDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

NewScriptDialog::NewScriptDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("New Script");
    auto* group = new QGroupBox("Name", this);
    name = new QLineEdit(group);
    name->setObjectName("1020");
    name->setMinimumWidth(200);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    cancel = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    return dialog.Name();
}

} // namespace moxel
