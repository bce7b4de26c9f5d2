/*
 * Turns finished edits into history steps and moves the map along that history. EditRecorder is
 * handed an edit that is already over; the recording classes capture the map when constructed and
 * compare it in Finish, so they have to be built before the edit starts. Their steps enter the
 * history through AddEditStep. UndoEdit and RedoEdit run a step and then bring the view and the
 * current script up to date.
 */
#include "editor/EditRecording.h"

#include "document/PropContainer.h"
#include "editor/AppState.h"
#include "editor/MapSteps.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

namespace moxel {

namespace {

bool HistoryOpen(const AppState& state) {
    return state.document != nullptr;
}

// Null means there is nothing to record; AddEditStep ignores it, so the caller passes the result
// on unchecked.
std::unique_ptr<EditStep> MoveStep(const MapDocument& document, const MoveEdit& move) {
    if (!move.object)
        return nullptr;
    if (const std::optional<ObjectLocator> where = ObjectLocator::Of(document, move.object)) {
        const char* name = where->kind == ObjectLocator::Kind::Prop ? "Move Prop" : "Move Object";
        return std::make_unique<PlacementStep>(
            name, std::vector<PlacementStep::Entry>{{*where, move.from, move.to}});
    }
    // A point of the current point list: its action changed in its place. Its form before
    // the drag is taken with the point put back for a moment.
    Script* script = document.currentScript;
    Action* owner = script ? script->CurrentPointListOwner() : nullptr;
    const ScriptContainer* container = CurrentScriptContainer();
    if (!owner || !container)
        return nullptr;
    // Both forms are taken with this one numbering, so that a difference between them comes from
    // the point and not from the numbering.
    const std::shared_ptr<const TextTable> numbering = CurrentObjectiveNumbering();
    // The drag has already ended at move.to. Each SetPlacement must come before its
    // TakeActionForm, and the second also leaves the point where the user dropped it.
    move.object->SetPlacement(move.from);
    ActionForm before = TakeActionForm(*owner, numbering);
    move.object->SetPlacement(move.to);
    ActionForm after = TakeActionForm(*owner, numbering);
    auto step = std::make_unique<ScriptsStep>("Move Point", container->IndexOfScript(script),
                                              script->IndexOfAction(owner), std::move(before),
                                              std::move(after));
    if (step->Empty())
        return nullptr;
    return step;
}

} // namespace

void EditRecorder::EditFinished(const MapEdit& edit) {
    if (!HistoryOpen(state))
        return;
    MapDocument& document = *state.document;
    if (const auto* stroke = std::get_if<StrokeEdit>(&edit)) {
        if (!document.textureMap)
            return;
        auto step = std::make_unique<StrokeStep>(*stroke, *document.textureMap);
        if (!step->Empty())
            AddEditStep(state, std::move(step));
    } else if (const auto* move = std::get_if<MoveEdit>(&edit)) {
        if (Moved(*move))
            AddEditStep(state, MoveStep(document, *move));
    } else if (const auto* playfield = std::get_if<PlayfieldChange>(&edit)) {
        AddEditStep(state, std::make_unique<PlayfieldStep>(playfield->before, playfield->after));
    }
}

void AddEditStep(AppState& state, std::unique_ptr<EditStep> step) {
    if (!step || !HistoryOpen(state))
        return;
    state.history.Add(std::move(step));
}

ObjectsRecording::ObjectsRecording(AppState& appState) : state(appState) {
    if (HistoryOpen(state)) {
        scripts = ScriptsSnapshot::Take();
        props = PropsSnapshot::Take(*state.document);
    }
}

// Compares both snapshots with the present map and adds at most one step: a change to scripts,
// alone or with props, is called name, a change to props alone propsName. If an edit removes an
// action and a prop, the two parts form one group, so a single Undo covers both.
void ObjectsRecording::Finish(const std::string& name, const std::string& propsName) {
    // The edit may have run dialogs for a while; the map is asked for again.
    if (!HistoryOpen(state))
        return;
    auto scriptsStep = std::make_unique<ScriptsStep>(name, scripts, ScriptsSnapshot::Take());
    auto propsStep =
        std::make_unique<PropsStep>(propsName, props, PropsSnapshot::Take(*state.document));
    if (scriptsStep->Empty()) {
        if (!propsStep->Empty())
            AddEditStep(state, std::move(propsStep));
    } else if (propsStep->Empty()) {
        AddEditStep(state, std::move(scriptsStep));
    } else {
        auto group = std::make_unique<StepGroup>(name);
        group->Add(std::move(scriptsStep));
        group->Add(std::move(propsStep));
        AddEditStep(state, std::move(group));
    }
}

// Raw pointers are kept, so the objects must live until Finish, which reads their placement before
// looking them up. Actions without a pickable object are skipped.
PlacementsRecording::PlacementsRecording(AppState& appState) : state(appState) {
    if (!HistoryOpen(state))
        return;
    if (const PropContainer* props = state.document->props.get())
        for (const auto& prop : props->Props())
            placements.push_back({prop.get(), prop->GetPlacement()});
    if (const ScriptContainer* container = CurrentScriptContainer())
        for (const auto& script : container->Scripts())
            for (const auto& action : script->Actions())
                if (const MissionObject* object = action->PickableObject())
                    placements.push_back({object, object->GetPlacement()});
}

void PlacementsRecording::Finish(const std::string& name) {
    if (!HistoryOpen(state))
        return;
    const MapDocument& document = *state.document;
    std::vector<PlacementStep::Entry> moved;
    for (const auto& [object, before] : placements) {
        const ObjectPlacement now = object->GetPlacement();
        if (now == before)
            continue;
        // An object that ObjectLocator cannot find gets no entry, since the step refers to objects
        // by locator and not by pointer.
        if (const std::optional<ObjectLocator> where = ObjectLocator::Of(document, object))
            moved.push_back({*where, before, now});
    }
    // With forty objects noted and two moved, the step holds two entries; with none moved, no step
    // is added.
    if (!moved.empty())
        AddEditStep(state, std::make_unique<PlacementStep>(name, std::move(moved)));
}

namespace {

// The map as the step left it: the view lets go of what is gone, the tool panel shows the
// current script and the view and the window follow.
void AfterHistoryMove(AppState& state) {
    MapDocument& document = *state.document;
    // Comes before currentScript is read below, because the step may have removed objects the
    // document still refers to.
    document.ForgetVanishedObjects();
    // Setting the script to itself is intended: it refreshes the tool panel.
    document.SetCurrentScript(document.currentScript);
    state.RedrawView();
}

} // namespace

void UndoEdit(AppState& state) {
    // The tests run left to right, so Undo is reached only with a document; when there is nothing
    // to undo it returns false and no redraw follows.
    if (state.MapOpen() && state.document && state.history.Undo(*state.document))
        AfterHistoryMove(state);
}

void RedoEdit(AppState& state) {
    if (state.MapOpen() && state.document && state.history.Redo(*state.document))
        AfterHistoryMove(state);
}

} // namespace moxel
