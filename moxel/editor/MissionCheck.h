#pragma once
// Check Mission in the editor: the checker's findings over the open map, where a finding
// takes the designer (its script, its action, the mode that edits it and the place on the
// map), and what the status bar says after a save.

#include "checker/MissionChecker.h"
#include "document/EditMode.h"
#include "editor/AppState.h"

#include <optional>
#include <string>
#include <vector>

namespace moxel {

class Action;
class Script;
struct MapViewState;

// Every finding over the open map (none without one), with what its load reported while the
// map is as it was opened.
std::vector<Finding> CheckOpenMission(const AppState& state);

// Where a double-click on a finding goes; each part may be absent.
struct FindingTarget {
    // Becomes the current script.
    Script* script = nullptr;
    // Selected in the actions list: its index in the script (counted from 0), -1 for none.
    int actionIndex = -1;
    // Its point list becomes the script's current one (the points are edited on the map).
    Action* pointsOf = nullptr;
    std::optional<EditMode> mode;
    // The view is centred here.
    std::optional<MapPoint> centre;
};
// Found again by the script's name and the action's position, so a finding from before an
// edit goes nowhere wrong: what is gone is left out.
FindingTarget TargetOf(const Finding& finding);

// Goes to the finding's target and redraws; the answer is the action to select in the
// actions list (-1 for none), which the panel shows only after this.
int GoToFinding(AppState& state, const Finding& finding);

// "N problems found (F7 to show them)" with the number of errors and warnings; empty when
// there are none.
std::string ProblemsStatusText(const std::vector<Finding>& findings);

// After a successful save: the map is no longer as it was loaded, and the window's status bar
// tells how many problems the checks find (or is cleared), without asking anything.
void ReportProblemsAfterSave(AppState& state);

} // namespace moxel
