/*
 * Shows the model's fields as editable text and hands them back whole for each decision. A press
 * of an offset button or OK gathers the screen with Fields(), passes it to the model, and then
 * either shows the result, closes, or returns to the field named by LastError(). The dialog does
 * no arithmetic and reads no numbers itself.
 */
#include "qt/CloneDialog.h"

#include "qt/DialogControls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

// Both the model and the parameter are called `model`, so the lambdas write this->model to reach
// the member, which is a reference: the model must outlive the dialog.
CloneDialog::CloneDialog(CloneDialogModel& model, QWidget* parent) : QDialog(parent), model(model) {
    namespace C = CloneControl;
    setWindowTitle(kCloneCaption);

    auto* offsets = new QGroupBox("Offset X Z", this);
    auto* offsetsLayout = new QGridLayout(offsets);
    offsetX = MakeEdit(C::kOffsetX, {}, offsets);
    offsetZ = MakeEdit(C::kOffsetZ, {}, offsets);
    getY = MakeCheck(C::kGetY, "Get Y", false, offsets);
    // Rows 1 to 4 sit under the edits of row 0, X in column 0 and Z in column 1.
    const struct {
        CloneButton button;
        int control;
        const char* text;
        int row;
        int column;
    } layout[] = {
        {CloneButton::PlusDiameterX, C::kPlusDiameterX, "+ Diameter", 1, 0},
        {CloneButton::MinusDiameterX, C::kMinusDiameterX, "- Diameter", 2, 0},
        {CloneButton::PlusSlopeX, C::kPlusSlopeX, "+ Slope X", 3, 0},
        {CloneButton::MinusSlopeX, C::kMinusSlopeX, "- Slope X", 4, 0},
        {CloneButton::PlusDiameterZ, C::kPlusDiameterZ, "+ Diameter", 1, 1},
        {CloneButton::MinusDiameterZ, C::kMinusDiameterZ, "- Diameter", 2, 1},
        {CloneButton::PlusSlopeZ, C::kPlusSlopeZ, "+ Slope Z", 3, 1},
        {CloneButton::MinusSlopeZ, C::kMinusSlopeZ, "- Slope Z", 4, 1},
    };
    offsetsLayout->addWidget(offsetX, 0, 0);
    offsetsLayout->addWidget(offsetZ, 0, 1);
    offsetsLayout->addWidget(getY, 0, 2);
    const bool slopes = model.SlopeButtonsEnabled();
    for (const auto& b : layout) {
        QPushButton* button = MakeButton(b.control, b.text, offsets);
        const bool slope =
            b.button == CloneButton::PlusSlopeX || b.button == CloneButton::MinusSlopeX ||
            b.button == CloneButton::PlusSlopeZ || b.button == CloneButton::MinusSlopeZ;
        // Diameter buttons are always enabled; slope buttons follow the model's answer, asked once
        // when the dialog is built.
        button->setEnabled(!slope || slopes);
        // Copied because the click comes long after the loop and its table are gone.
        const CloneButton which = b.button;
        connect(button, &QPushButton::clicked, this, [this, which] {
            if (const std::optional<CloneFields> shown = this->model.Press(which, Fields()))
                Show(*shown);
            else
                FocusFailedField(this, this->model.LastError());
        });
        buttons[b.button] = button;
        offsetsLayout->addWidget(button, b.row, b.column);
    }

    rotationDelta = MakeEdit(C::kRotationDelta, {}, this);
    QGroupBox* rotation = MakeGroup("Rotation Delta", rotationDelta, this);
    name = MakeEdit(C::kName, {}, this);
    name->setEnabled(model.NameEnabled());
    QGroupBox* nameGroup = MakeGroup("Name", name, this);

    QDialogButtonBox* box = MakeOkCancel(this, ok, cancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(offsets);
    main->addWidget(rotation);
    main->addWidget(nameGroup);
    main->addWidget(box);

    // Shown before the name is connected, so filling in the starting name does not run the check.
    Show(model.Fields());
    // Every change of the name, typed or not, is checked at once.
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = QString::fromStdString(this->model.NameChanged(text.toStdString()));
        // Setting the text fires textChanged again; the chain ends once the model returns the text
        // it was given.
        if (kept != text)
            name->setText(kept);
    });
}

// Numbers travel as typed, so an unreadable one reaches the model and can be reported there.
CloneFields CloneDialog::Fields() const {
    CloneFields f;
    f.offsetX = offsetX->text().toStdString();
    f.offsetZ = offsetZ->text().toStdString();
    f.rotationDelta = rotationDelta->text().toStdString();
    f.getY = getY->isChecked();
    f.name = name->text().toStdString();
    return f;
}

void CloneDialog::Show(const CloneFields& f) {
    offsetX->setText(QString::fromStdString(f.offsetX));
    offsetZ->setText(QString::fromStdString(f.offsetZ));
    rotationDelta->setText(QString::fromStdString(f.rotationDelta));
    getY->setChecked(f.getY);
    name->setText(QString::fromStdString(f.name));
}

// OK arrives here through the virtual QDialog::accept; a refusal leaves the dialog open.
void CloneDialog::accept() {
    if (model.Accept(Fields()))
        QDialog::accept();
    else
        FocusFailedField(this, model.LastError());
}

// False means either no source to clone or a cancelled dialog. The model is declared first and so
// outlives the dialog that refers to it.
bool ExecCloneDialog(CloneRequest& request, UserInterface& ui, QWidget* parent) {
    if (!request.source)
        return false;
    CloneDialogModel model(request, ui);
    CloneDialog dialog(model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moxel
