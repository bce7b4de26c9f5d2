#pragma once
// The tool panel's New Action dialog: the action type list, "Edit Properties" (the action
// editor over the dialog's own values), OK and Cancel. OK stays disabled until the action
// editor ended with OK, which closes the dialog as if OK had been pressed.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QPushButton;

namespace moxel {

class ActionValues;
class NewActionDialogModel;

class NewActionDialog : public QDialog {
public:
    NewActionDialog(NewActionDialogModel& model, QWidget* parent = nullptr);

    // Control 1023 in the group "Action Type", and 1024.
    QComboBox* TypeList() const { return types; }
    QPushButton* EditButton() const { return edit; }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }

private:
    void TypeChosen(int index);
    void EditProperties();

    NewActionDialogModel& model;
    QComboBox* types = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Opens with the remembered type (`actionType` gives no other); true when the dialog closed
// with OK after its properties were edited, with the chosen type and its values.
bool ExecNewActionDialog(std::int32_t& actionType, ActionValues& values, QWidget* parent);

} // namespace moxel
