/*
 * Lets the person pick an action type and edit its properties, with the model holding the chosen
 * type and values. Choosing a type passes its name to the model, and a successful edit closes the
 * dialog. The Exec function then copies the result out of the model.
 */
#include "qt/NewActionDialog.h"

#include "document/ToolPanelModel.h"
#include "qt/DialogControls.h"
#include "scripting/ActionValues.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

NewActionDialog::NewActionDialog(NewActionDialogModel& model, QWidget* parent)
    : QDialog(parent), model(model) {
    setWindowTitle("New Action");
    types = MakeList(1023, NewActionDialogModel::TypeNames(), model.ChosenType(), this);
    types->setMaxVisibleItems(20);
    QGroupBox* group = MakeGroup("Action Type", types, this);
    edit = MakeButton(1024, "Edit Properties", this);
    edit->setEnabled(false);
    QDialogButtonBox* buttons = MakeOkCancel(this, ok, cancel);
    ok->setEnabled(model.OkEnabled());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(edit);
    layout->addWidget(buttons);

    // Run once by hand, since the signal is not connected yet; an empty list gives -1 and leaves
    // the edit button disabled.
    TypeChosen(types->currentIndex());
    connect(types, &QComboBox::currentIndexChanged, this, [this](int index) { TypeChosen(index); });
    connect(edit, &QPushButton::clicked, this, [this] { EditProperties(); });
}

void NewActionDialog::TypeChosen(int index) {
    if (index < 0)
        return;
    // The type is passed by its text, so the list's order need not match the type numbers.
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
    // On false, actionType and values keep what the caller had in them.
    if (!model.ResultUsable(closedWithOk))
        return false;
    actionType = model.ChosenType();
    values = model.Values();
    return true;
}

} // namespace moxel
