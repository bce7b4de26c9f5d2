#include "editor/ToolPanelController.h"

#include "document/ToolPanelModel.h"
#include "editor/ActionEditor.h"
#include "editor/AppState.h"
#include "editor/UserInterface.h"
#include "scripting/ActionValues.h"
#include "scripting/Script.h"

namespace moxel {

ToolPanelModel* ToolPanelController::Model() const {
    return state.MapOpen() && state.document ? state.document->toolPanel.get() : nullptr;
}

void ToolPanelController::Modified() const {
    if (state.document)
        state.document->modified = true;
}

void ToolPanelController::TreeItemClicked(const ObjectTreeNode* item) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    if (const std::optional<EditMode> mode = model->SelectTreeItem(item))
        state.editMode = *mode;
    state.RedrawView();
}

void ToolPanelController::TreeSelectionMoved(const ObjectTreeNode* item) {
    if (ToolPanelModel* model = Model())
        model->SelectTreeItem(item);
}

void ToolPanelController::TexturePressed(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    if (const std::optional<EditMode> mode = model->PressTexture(index)) {
        state.editMode = *mode;
        state.RedrawView();
    }
}

void ToolPanelController::FamilyChosen(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    const int before = model->SelectedFamily();
    model->FamilySelectionChanged(index);
    // Another family starts the texture map afresh.
    if (model->SelectedFamily() != before)
        Modified();
    state.RedrawView();
}

int ToolPanelController::GrowBrush() {
    ToolPanelModel* model = Model();
    return model ? model->GrowBrush() : 0;
}

int ToolPanelController::ShrinkBrush() {
    ToolPanelModel* model = Model();
    return model ? model->ShrinkBrush() : 0;
}

int ToolPanelController::BrushTextChanged(const std::string& text) {
    ToolPanelModel* model = Model();
    return model ? model->SetBrushSizeText(text) : 0;
}

void ToolPanelController::ScriptChosen(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    model->ScriptSelectionChanged(index);
    state.RedrawView();
}

void ToolPanelController::NewScript() {
    if (!Model())
        return;
    const std::optional<std::string> name = ui.RunNewScriptDialog();
    state.ignoreNextClick = true;
    // The dialog may have run a while; the map is asked for again.
    if (ToolPanelModel* model = Model(); model && model->NewScript(name))
        Modified();
    state.RedrawView();
}

void ToolPanelController::DeleteScript(int selected) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    if (selected >= 0 && model->DeleteScript(selected))
        Modified();
    state.RedrawView();
}

void ToolPanelController::ActionSelected(int index) {
    if (ToolPanelModel* model = Model()) {
        model->SelectAction(index);
        state.CommandsChanged();
    }
}

void ToolPanelController::WorkIn(WorkArea area) {
    if (state.workArea == area)
        return;
    state.workArea = area;
    state.CommandsChanged();
}

void ToolPanelController::EditAction(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // Only an edit that changes what a save writes marks the map: a cancelled editor, or OK
    // with every value as it was, leaves it as it is.
    Script* script = state.document->currentScript;
    Action* action = script ? script->ActionAt(index) : nullptr;
    const std::string before = action ? SavedForm(*action) : std::string();
    if (model->EditActionAt(index) && action && SavedForm(*action) != before)
        Modified();
    state.ignoreNextClick = true;
    state.RedrawView();
}

void ToolPanelController::NewAction() {
    if (!Model())
        return;
    std::int32_t type = NewActionDialogModel::RememberedType();
    ActionValues values;
    const bool ok = ui.RunNewActionDialog(type, values);
    state.ignoreNextClick = true;
    if (ToolPanelModel* model = Model(); ok && model && model->NewAction(type, values))
        Modified();
    state.RedrawView();
}

void ToolPanelController::DeleteAction(int selected) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    if (selected >= 0 && model->DeleteActionAt(selected))
        Modified();
    state.RedrawView();
}

void ToolPanelController::ResetObjectsToGround() {
    if (ToolPanelModel* model = Model()) {
        model->ResetObjectsToGround();
        Modified();
    }
}

void ToolPanelController::ResetPropsToGround() {
    if (ToolPanelModel* model = Model()) {
        model->ResetPropsToGround();
        Modified();
    }
}

} // namespace moxel
