/*
 * Creates the dialogs' controls and gives them a parent, which then owns them. Edits, lists, check
 * boxes and buttons carry their control number as object name, and FocusFailedField turns the
 * number in an error back into the edit by that name.
 */
#include "qt/DialogControls.h"

#include "editor/SettingsDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace moxel {

int FontScaled(int pixels, const QWidget* widget) {
    constexpr double kOrdinaryLineHeight = 14;
    const double scale = std::max(1.0, QFontMetrics(widget->font()).height() / kOrdinaryLineHeight);
    return int(std::lround(pixels * scale));
}

QGroupBox* MakeGroup(const char* title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QLineEdit* MakeEdit(int control, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::number(control));
    return edit;
}

QComboBox* MakeList(int control, const std::vector<std::string>& names, int selected,
                    QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(control));
    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    // Set after the items are added, since an empty list has no index to select and the first item
    // added becomes current by itself.
    list->setCurrentIndex(selected);
    return list;
}

QCheckBox* MakeCheck(int control, const char* text, bool checked, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::number(control));
    check->setChecked(checked);
    return check;
}

QPushButton* MakeButton(int control, const char* text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(control));
    // Qt makes push buttons inside a dialog auto-default unless told otherwise.
    button->setAutoDefault(false);
    return button;
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                               OkDefault okDefault) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    ok = buttons->button(QDialogButtonBox::Ok);
    cancel = buttons->button(QDialogButtonBox::Cancel);
    if (okDefault == OkDefault::Yes)
        ok->setDefault(true);
    // QDialog::accept is virtual, so a dialog's own override runs when OK is pressed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Searches nested group boxes too, but only line edits: without an error, or with a number that
// belongs to no edit, the focus stays where it is.
void FocusFailedField(QWidget* dialog, const std::optional<FieldError>& error) {
    if (auto* field =
            error ? dialog->findChild<QLineEdit*>(QString::number(error->control)) : nullptr) {
        field->setFocus();
        field->selectAll();
    }
}

} // namespace moxel
