/*
 * Turns the tool panel's events into calls on the open map's panel model, which does the actual
 * work. Handlers that need the model look it up through Model() on each event and do nothing, or
 * answer 0, without one. Script, action and placement edits run between the construction of a
 * recording and its Finish call, which names the step; a family change builds its step from values
 * saved beforehand. Handlers that run a dialog through the user interface look the model up again
 * afterwards.
 */
#include "editor/ToolPanelController.h"

#include "document/ToolPanelModel.h"
#include "editor/AppState.h"
#include "editor/EditRecording.h"
#include "editor/MapSteps.h"
#include "editor/UserInterface.h"
#include "scripting/ActionValues.h"
#include "terrain/TextureMap.h"

namespace moxel {

// The pointer belongs to the document, so it must not be kept across a dialog.
ToolPanelModel* ToolPanelController::Model() const {
    return state.MapOpen() && state.document ? state.document->toolPanel.get() : nullptr;
}

void ToolPanelController::TreeItemClicked(const ObjectTreeNode* item) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // An empty answer leaves the edit mode alone, but the view is redrawn either way.
    if (const std::optional<EditMode> mode = model->SelectTreeItem(item))
        state.editMode = *mode;
    state.RedrawView();
}

void ToolPanelController::TreeSelectionMoved(const ObjectTreeNode* item) {
    // The mode the model answers is dropped on purpose; using it would make arrow keys switch
    // tools.
    if (ToolPanelModel* model = Model())
        model->SelectTreeItem(item);
}

void ToolPanelController::TexturePressed(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // No answer means no mode change and no redraw.
    if (const std::optional<EditMode> mode = model->PressTexture(index)) {
        state.editMode = *mode;
        state.RedrawView();
    }
}

void ToolPanelController::FamilyChosen(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // Another family starts every cell of the texture map afresh: the step keeps them all.
    const TextureMap* map = state.document->textureMap.get();
    // Name, generation and codes are taken before the model call, because afterwards the map holds
    // the new family's.
    const std::string familyBefore = map && map->FamilySet() ? map->FamilySet()->name : "";
    const std::uint64_t generation = map ? map->CellsGeneration() : 0;
    std::vector<std::uint16_t> cellsBefore = map ? map->CellCodes() : std::vector<std::uint16_t>();
    model->FamilySelectionChanged(index);
    // The generation tells whether the cells were replaced: 7 before and 7 after adds no step, 7
    // and then 8 adds one.
    if (map && map->CellsGeneration() != generation && map->FamilySet())
        AddEditStep(state, std::make_unique<FamilyStep>(familyBefore, std::move(cellsBefore),
                                                        map->FamilySet()->name));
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
    // Set before the name is looked at, so it holds after Cancel too.
    state.ignoreNextClick = true;
    // The dialog may have run a while; the map is asked for again.
    if (ToolPanelModel* model = Model()) {
        ObjectsRecording recording(state);
        // A cancelled dialog's empty name is passed on as well; the model handles it.
        model->NewScript(name);
        recording.Finish("New Script");
    }
    state.RedrawView();
}

void ToolPanelController::DeleteScript(int selected) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // Must come before the deletion, to have the state from before it. With -1 nothing is deleted,
    // yet the recording is still finished.
    ObjectsRecording recording(state);
    if (selected >= 0)
        model->DeleteScript(selected);
    recording.Finish("Delete Script");
    state.RedrawView();
}

void ToolPanelController::ActionSelected(int index) {
    if (ToolPanelModel* model = Model()) {
        model->SelectAction(index);
        state.CommandsChanged();
    }
}

void ToolPanelController::WorkIn(WorkArea area) {
    // Repeated clicks in the same area stop here, so commands are refreshed only on a real change.
    if (state.workArea == area)
        return;
    state.workArea = area;
    state.CommandsChanged();
}

void ToolPanelController::EditAction(int index) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    // Only an edit that changes what a save writes is a step: a cancelled editor, or OK
    // with every value as it was, adds none.
    ObjectsRecording recording(state);
    model->EditActionAt(index);
    recording.Finish("Edit Action");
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
    // Needs both OK and a map still open; otherwise the values are discarded and only the redraw
    // follows.
    if (ToolPanelModel* model = Model(); ok && model) {
        ObjectsRecording recording(state);
        model->NewAction(type, values);
        recording.Finish("New Action");
    }
    state.RedrawView();
}

void ToolPanelController::DeleteAction(int selected) {
    ToolPanelModel* model = Model();
    if (!model)
        return;
    ObjectsRecording recording(state);
    if (selected >= 0)
        model->DeleteActionAt(selected);
    recording.Finish("Delete Action");
    state.RedrawView();
}

void ToolPanelController::ResetObjectsToGround() {
    if (ToolPanelModel* model = Model()) {
        // Placements are recorded here, not objects as in the script and action handlers.
        PlacementsRecording recording(state);
        model->ResetObjectsToGround();
        recording.Finish("Reset Objects to Heightmap");
        state.CommandsChanged();
    }
}

void ToolPanelController::ResetPropsToGround() {
    if (ToolPanelModel* model = Model()) {
        PlacementsRecording recording(state);
        model->ResetPropsToGround();
        recording.Finish("Reset Props to Heightmap");
        state.CommandsChanged();
    }
}

} // namespace moxel
