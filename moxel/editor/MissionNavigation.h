#pragma once
// Taking the designer to a place of the mission: its script made current, its action selected
// in the tool panel, the view centred on where it lies on the map. Find uses it for the match
// chosen; Check Mission's findings go their own way (GoToFinding), which also selects through
// the panel's model.

#include "editor/AppState.h"
#include "terrain/MapGeometry.h"

namespace moxel {

class Action;
class Script;
struct FindMatch;

// Makes `script` current, selects `action` in the actions list (none: no entry) and centres
// the view on where the action lies, if anywhere. Nothing when the script is not the map's.
void GoToAction(AppState& state, Script& script, Action* action);

// The same for a match of Find: a prop's match centres the view on the prop. False when the
// match no longer points at anything of the map.
bool GoToMatch(AppState& state, const FindMatch& match);

} // namespace moxel
