#pragma once
// How the editor's edits become steps of the open map's history (AppState::history), and
// Undo and Redo. The map view's tools report their finished gestures to the EditRecorder;
// the commands and the tool panel take what an edit may change before it runs and add what
// it did change afterwards. An edit that changed nothing adds no step.

#include "editor/MapEdit.h"
#include "editor/ScriptSteps.h"

#include <memory>
#include <string>

namespace moxel {

struct AppState;
class EditStep;

// The map view's edit listener: strokes, drags and playfield changes become steps.
class EditRecorder final : public MapEditListener {
public:
    explicit EditRecorder(AppState& state) : state(state) {}
    void EditFinished(const MapEdit& edit) override;

private:
    AppState& state;
};

// Adds the step (nothing for none) to the open map's history. The caller has the window
// follow the commands, as after any edit.
void AddEditStep(AppState& state, std::unique_ptr<EditStep> step);

// An edit of the map's scripts or props: takes them as they are; Finish adds what the edit
// changed as one step, named `name`, or `propsName` when it changed only props.
class ObjectsRecording {
public:
    explicit ObjectsRecording(AppState& state);
    void Finish(const std::string& name, const std::string& propsName);
    void Finish(const std::string& name) { Finish(name, name); }

private:
    AppState& state;
    ScriptsSnapshot scripts;
    PropsSnapshot props;
};

// An edit that puts objects elsewhere without adding or taking away any (the reset buttons):
// takes the placement of every prop and mission object; Finish adds those that changed.
class PlacementsRecording {
public:
    explicit PlacementsRecording(AppState& state);
    void Finish(const std::string& name);

private:
    AppState& state;
    std::vector<std::pair<const MissionObject*, ObjectPlacement>> placements;
};

// Edit > Undo and Edit > Redo: the history's last step taken back, or the next one done
// again, whatever the edit mode; the tool panel, the view and the window follow. Nothing
// without a map or a step.
void UndoEdit(AppState& state);
void RedoEdit(AppState& state);

} // namespace moxel
