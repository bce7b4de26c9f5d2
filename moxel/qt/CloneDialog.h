#pragma once
// The Clone dialog over its model: the X and Z offsets with their diameter and slope
// buttons, Get Y, the rotation delta and (entities only) the clone's name.

#include "editor/CloneDialogModel.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace moxel {

class CloneDialog : public QDialog {
public:
    CloneDialog(CloneDialogModel& model, QWidget* parent = nullptr);

    QLineEdit* OffsetX() const { return offsetX; }
    QLineEdit* OffsetZ() const { return offsetZ; }
    QCheckBox* GetY() const { return getY; }
    QLineEdit* RotationDelta() const { return rotationDelta; }
    QLineEdit* Name() const { return name; }
    QPushButton* Button(CloneButton button) const { return buttons.at(button); }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }

    CloneFields Fields() const;
    void accept() override;

private:
    void Show(const CloneFields& fields);

    CloneDialogModel& model;
    QLineEdit* offsetX = nullptr;
    QLineEdit* offsetZ = nullptr;
    QCheckBox* getY = nullptr;
    QLineEdit* rotationDelta = nullptr;
    QLineEdit* name = nullptr;
    std::map<CloneButton, QPushButton*> buttons;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

bool ExecCloneDialog(CloneRequest& request, UserInterface& ui, QWidget* parent);

} // namespace moxel
