/*
 * Takes the editor to an action or to a match of a search. GoToMatch first makes sure the match
 * still exists, then hands matches in a script to GoToAction and centres the view itself for the
 * others. The edit mode is left alone.
 */
#include "editor/MissionNavigation.h"

#include "document/ToolPanelModel.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionSearch.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

namespace moxel {

void GoToAction(AppState& state, Script& script, Action* action) {
    const ScriptContainer* container = CurrentScriptContainer();
    if (!state.MapOpen() || !state.document || !container || container->IndexOfScript(&script) < 0)
        return;
    MapDocument& document = *state.document;
    document.SetCurrentScript(&script);
    if (document.toolPanel)
        document.toolPanel->SelectAction(script.IndexOfAction(action));
    // Wrapped as a match so that MatchPosition decides the place here as it does in GoToMatch.
    // Without a position the view stays put but is still redrawn.
    const std::optional<MapPoint> at =
        action ? MatchPosition(FindMatch{{}, &script, action, nullptr}) : std::nullopt;
    if (at)
        CentreViewOn(state.mapView, *at);
    state.RedrawView();
}

bool GoToMatch(AppState& state, const FindMatch& match) {
    if (!state.MapOpen() || !state.document || !MatchStillThere(match, *state.document))
        return false;
    if (match.script)
        GoToAction(state, *match.script, match.action);
    else if (const std::optional<MapPoint> at = MatchPosition(match)) {
        CentreViewOn(state.mapView, *at);
        state.RedrawView();
    }
    return true;
}

} // namespace moxel
