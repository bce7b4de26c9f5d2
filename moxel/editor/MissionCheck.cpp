/*
 * Runs the mission checker over the open map and takes the editor to the place a finding is about.
 * TargetOf looks the finding up in the current scripts without changing anything; GoToFinding then
 * applies the result to the document, the tool panel, the edit mode and the view, and redraws. A
 * target holds plain pointers to scripts and actions, so it is looked up afresh for each jump and
 * not kept.
 */
#include "editor/MissionCheck.h"

#include "document/MapDocument.h"
#include "document/ToolPanelModel.h"
#include "editor/MapViewGeometry.h"
#include "scripting/Action.h"
#include "scripting/MissionObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <algorithm>

namespace moxel {

std::vector<Finding> CheckOpenMission(const AppState& state) {
    if (!state.MapOpen() || !state.document)
        return {};
    return CheckMission(CheckInput{*state.document,
                                   state.loadMessages ? &*state.loadMessages : nullptr,
                                   state.location.IsEmpty() ? nullptr : &state.location});
}

// Fills the target from the general to the particular and returns at the first part not found, so
// a finding whose script is gone can still centre the view.
FindingTarget TargetOf(const Finding& finding) {
    FindingTarget target;
    if (finding.position)
        target.centre = WorldToMap(finding.position->x, finding.position->z);
    const ScriptContainer* container = CurrentScriptContainer();
    if (finding.script.empty() || !container) {
        // A prop is edited in PropEdit; the mission as a whole has no place to go to.
        if (finding.position)
            target.mode = EditMode::PropEdit;
        return target;
    }
    target.script = container->FindScript(finding.script);
    if (!target.script)
        return target;
    target.mode = EditMode::ObjectEdit;
    // Findings count actions from 1, with 0 for none: action 3 is index 2 here and in actionIndex.
    Action* action = finding.action > 0 ? target.script->ActionAt(finding.action - 1) : nullptr;
    if (!action)
        return target;
    target.actionIndex = finding.action - 1;
    if (const MissionObject* object = action->PickableObject()) {
        // The finding's own position takes precedence over the object's.
        if (!target.centre)
            target.centre = object->GetMapPosition();
    } else if (finding.position && action->GetPointList()) {
        // A point of the action's list: its point editing.
        target.pointsOf = action;
        target.mode = EditMode::PointEdit;
    }
    return target;
}

int GoToFinding(AppState& state, const Finding& finding) {
    MapDocument* document = state.document.get();
    if (!state.MapOpen() || !document)
        return -1;
    const FindingTarget target = TargetOf(finding);
    // The script is made current before the action is selected, because the index counts within
    // that script. An unset mode or centre leaves the editor's as it is.
    if (target.script)
        document->SetCurrentScript(target.script);
    if (document->toolPanel)
        document->toolPanel->SelectAction(target.actionIndex);
    if (target.pointsOf)
        target.script->SetCurrentPointList(target.pointsOf);
    if (target.mode)
        state.editMode = *target.mode;
    if (target.centre)
        CentreViewOn(state.mapView, *target.centre);
    state.RedrawView();
    return target.actionIndex;
}

std::string ProblemsStatusText(const std::vector<Finding>& findings) {
    const FindingCounts counts = CountFindings(findings);
    const int problems = counts.errors + counts.warnings;
    return problems > 0 ? std::to_string(problems) + " problems found (F7 to show them)"
                        : std::string();
}

void ReportProblemsAfterSave(AppState& state) {
    // Dropped before the check runs, because CheckOpenMission would otherwise pass the old load
    // messages on to the checker.
    state.loadMessages.reset();
    if (state.window)
        state.window->ShowStatusText(ProblemsStatusText(CheckOpenMission(state)));
}

} // namespace moxel
