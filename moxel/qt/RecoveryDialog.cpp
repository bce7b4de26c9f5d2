/*
 * Lists the recovery copies in a modal dialog and reports what to do with which one. Every button,
 * and a double click on a line, goes through Choose(), which records the choice and the selected
 * row before closing. The dialog itself opens or deletes nothing: the caller acts on the answer
 * that ExecRecoveryDialog returns.
 */
#include "qt/RecoveryDialog.h"

#include "qt/DialogControls.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace moxel {

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kRecoveryCaption);
    auto* text = new QLabel("Moxel ended while these maps had unsaved changes. Open one to go "
                            "on with it, or keep them for later.",
                            this);
    text->setWordWrap(true);
    list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({"Mission", "Directory", "Saved at"});
    // Lines are added in the order of the copies, so a line's row is its index in the caller's
    // vector. Choose() relies on this; sorting the list would make the answer name the wrong copy.
    for (const RecoveryCopy& copy : copies) {
        const QString directory = copy.original.directory.empty()
                                      ? QString("(never saved)")
                                      : QString::fromStdString(copy.original.directory);
        new QTreeWidgetItem(list, {QString::fromStdString(copy.MapName()), directory,
                                   QString::fromStdString(copy.WrittenText())});
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setMinimumWidth(FontScaled(520, this));
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(this);
    open = buttons->addButton("&Open", QDialogButtonBox::AcceptRole);
    remove = buttons->addButton("&Delete", QDialogButtonBox::DestructiveRole);
    keep = buttons->addButton("&Keep for Later", QDialogButtonBox::RejectRole);
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, [this] { Choose(RecoveryChoice::Open); });
    connect(remove, &QPushButton::clicked, this, [this] { Choose(RecoveryChoice::Delete); });
    connect(keep, &QPushButton::clicked, this, [this] { Choose(RecoveryChoice::Keep); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(RecoveryChoice::Open); });
    // Open and Delete need a selected line, while Keep works without one.
    const auto follow = [this] {
        const bool selected = list->currentItem() != nullptr;
        open->setEnabled(selected);
        remove->setEnabled(selected);
    };
    connect(list, &QTreeWidget::currentItemChanged, this, follow);
    // The first line was selected before the signal was connected, so the buttons are set once by
    // hand. This also disables both for an empty list.
    follow();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(list);
    layout->addWidget(buttons);
}

void RecoveryDialog::Choose(RecoveryChoice choice) {
    answer.choice = choice;
    // Must be read while the list still has its selection; -1 stands for no line.
    answer.index = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    if (choice == RecoveryChoice::Keep)
        reject();
    else
        accept();
}

RecoveryAnswer ExecRecoveryDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent) {
    RecoveryDialog dialog(copies, parent);
    // The result code is not used, as Open and Delete both accept. Escape bypasses Choose() and
    // leaves the answer at its initial value.
    dialog.exec();
    return dialog.Answer();
}

} // namespace moxel
