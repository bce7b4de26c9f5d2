#include "qt/ActionEditorDialog.h"

#include "editor/ActionEditorPages.h"
#include "qt/DialogControls.h"
#include "qt/pages/CParam_Camera.h"
#include "qt/pages/CParam_NamedObjectList.h"
#include "qt/pages/CParam_Position.h"
#include "qt/pages/ParamPageWidget.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace moxel {
namespace {

// The pages whose layout is their own have windows of their own; every other page is laid
// out from its description.
std::unique_ptr<ParamPageWidget> CreatePageWidget(ParamPage& page, ActionEditorDialog& dialog) {
    switch (page.Kind()) {
    case ParamPageKind::Camera:
        return std::make_unique<CParam_Camera>(page, dialog);
    case ParamPageKind::Position:
        return std::make_unique<CParam_Position>(page, dialog);
    case ParamPageKind::NamedObjectList:
        return std::make_unique<CParam_NamedObjectList>(page, dialog);
    default:
        return std::make_unique<ParamPageWidget>(page, dialog);
    }
}

} // namespace

ActionEditorDialog::ActionEditorDialog(PageSheet& sheet, QWidget* parent)
    : QDialog(parent), sheet(sheet) {
    setWindowTitle(ToQt(sheet.Caption()));
    // Wide enough for the tabs of the longest page sets.
    setMinimumWidth(FontScaled(560, this));
    sheet.Begin();
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    // Every tab shows whole (AddEntity has eight): the dialog grows to the tabs instead of
    // hiding some behind scroll arrows.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    layout->addWidget(tabs);
    for (ParamPage* page : sheet.Pages()) {
        std::unique_ptr<ParamPageWidget> widget = CreatePageWidget(*page, *this);
        pageWidgets.push_back(widget.get());
        tabs->addTab(widget.release(), ToQt(page->Title()));
    }
    tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 2 * tabs->contentsMargins().left() +
                          4);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ActionEditorDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ActionEditorDialog::reject);
    connect(tabs, &QTabWidget::currentChanged, this, &ActionEditorDialog::TabChanged);
    RefreshPages();
}

ActionEditorDialog::~ActionEditorDialog() = default;

ParamPageWidget* ActionEditorDialog::PageWidget(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < pageWidgets.size()
               ? pageWidgets[static_cast<std::size_t>(index)]
               : nullptr;
}

void ActionEditorDialog::RefreshPages() {
    for (ParamPageWidget* widget : pageWidgets)
        widget->Refresh();
}

void ActionEditorDialog::TabChanged(int index) {
    if (reverting)
        return;
    if (!sheet.SelectPage(index)) {
        // The page's values are bad: the person stays on it.
        reverting = true;
        tabs->setCurrentIndex(sheet.Current());
        reverting = false;
    }
    RefreshPages();
}

void ActionEditorDialog::PressButton(int buttonId) {
    // A nested dialog is owned by this one.
    QtSheetRunner runner(this);
    if (sheet.Press(buttonId, runner)) {
        QDialog::accept();
        return;
    }
    RefreshPages();
}

void ActionEditorDialog::accept() {
    if (sheet.GetOutcome() == PageSheet::Outcome::Running && !sheet.Ok()) {
        RefreshPages();
        return;
    }
    if (sheet.GetOutcome() == PageSheet::Outcome::Ok)
        QDialog::accept();
}

void ActionEditorDialog::reject() {
    sheet.Cancel();
    QDialog::reject();
}

bool QtSheetRunner::Run(PageSheet& sheet) {
    ActionEditorDialog dialog(sheet, parent);
    return dialog.exec() == QDialog::Accepted;
}

ActionEditResult RunActionEditor(ActionValues& values, int actionType, QWidget* parent) {
    QtSheetRunner runner(parent);
    return ActionEditor::Edit(values, actionType, runner);
}

} // namespace moxel
