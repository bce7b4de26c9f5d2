#pragma once
// The action editor's window: a modal dialog of tabs over one PageSheet, with OK and Cancel.
// Leaving a tab and OK go through the sheet, which may keep the person on a page; a
// "Graphic" button or the OK of a nested dialog ends it as with OK.

#include "editor/ActionEditor.h"

#include <QDialog>

#include <memory>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

namespace moxel {

class ActionValues;
class ParamPageWidget;

class ActionEditorDialog : public QDialog {
public:
    // Starts a run of the sheet (its first page is shown).
    ActionEditorDialog(PageSheet& sheet, QWidget* parent);
    ~ActionEditorDialog() override;

    PageSheet& Sheet() { return sheet; }
    QTabWidget* Tabs() const { return tabs; }
    QDialogButtonBox* ButtonBox() const { return buttonBox; }
    ParamPageWidget* PageWidget(int index) const;

    // Every page shows its model again.
    void RefreshPages();
    // A button of the current page was pressed.
    void PressButton(int buttonId);

    // OK: only when the sheet accepts it. Cancel, Esc and the close box cancel.
    void accept() override;
    void reject() override;

private:
    void TabChanged(int index);

    PageSheet& sheet;
    QTabWidget* tabs = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    std::vector<ParamPageWidget*> pageWidgets;
    bool reverting = false;
};

// Runs each sheet as a modal ActionEditorDialog over `parent`.
class QtSheetRunner : public SheetRunner {
public:
    explicit QtSheetRunner(QWidget* parent) : parent(parent) {}
    bool Run(PageSheet& sheet) override;

private:
    QWidget* parent;
};

// The action editor of `actionType` over `values`, modal over `parent`; what
// UserInterface::EditAction does in the program.
ActionEditResult RunActionEditor(ActionValues& values, int actionType, QWidget* parent);

} // namespace moxel
