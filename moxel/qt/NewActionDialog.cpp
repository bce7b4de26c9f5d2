#include "qt/NewActionDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/ToolPanelModel.h"
#include "scripting/ActionValues.h"

namespace moxel {

NewActionDialog::NewActionDialog(NewActionDialogModel& model, QWidget* parent)
    : QDialog(parent), model(model) {
    setWindowTitle("New Action");
    auto* group = new QGroupBox("Action Type", this);
    types = new QComboBox(group);
    types->setObjectName("1023");
    types->setMaxVisibleItems(20);
    for (const std::string& name : NewActionDialogModel::TypeNames())
        types->addItem(QString::fromStdString(name));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(types);
    edit = new QPushButton("Edit Properties", this);
    edit->setObjectName("1024");
    edit->setAutoDefault(false);
    edit->setEnabled(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setDefault(true);
    ok->setEnabled(model.OkEnabled());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(edit);
    layout->addWidget(buttons);

    types->setCurrentIndex(model.ChosenType());
    TypeChosen(types->currentIndex());
    connect(types, &QComboBox::currentIndexChanged, this, [this](int index) { TypeChosen(index); });
    connect(edit, &QPushButton::clicked, this, [this] { EditProperties(); });
}

void NewActionDialog::TypeChosen(int index) {
    if (index < 0)
        return;
    model.SelectTypeName(types->itemText(index).toStdString());
    edit->setEnabled(true);
    edit->setText(model.EditButtonText());
}

void NewActionDialog::EditProperties() {
    const bool edited = model.EditProperties();
    ok->setEnabled(model.OkEnabled());
    if (edited)
        accept();
}

bool ExecNewActionDialog(std::int32_t& actionType, ActionValues& values, QWidget* parent) {
    NewActionDialogModel model;
    NewActionDialog dialog(model, parent);
    const bool closedWithOk = dialog.exec() == QDialog::Accepted;
    if (!model.ResultUsable(closedWithOk))
        return false;
    actionType = model.ChosenType();
    values = model.Values();
    return true;
}

} // namespace moxel
