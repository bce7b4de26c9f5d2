#pragma once
// Edit > Find and the map's Find Usages, over the open map: what matches a text among the
// scripts, their actions and the props, and which actions name an object. Letter case is
// ignored (the Latin-1 letters of the mission's texts included).

#include "terrain/MapGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace moxel {

class Action;
class MapDocument;
class MissionObject;
class PropObject;
class Script;

struct FindMatch {
    // The line the list shows: "Reinforce", "START: AddEntity (Tank 5)",
    // "START: AddPointObjective (Bridge, Visible): Hold the bridge", "Prop TREE at 1200, 3400".
    std::string label;
    // The script matched by its name, or the script of the action; null for a prop.
    Script* script = nullptr;
    Action* action = nullptr;
    const PropObject* prop = nullptr;
};

// Whether `text` holds `query`, letter case ignored; an empty query is in nothing.
bool ContainsIgnoringCase(const std::string& text, const std::string& query);

// Every script whose name holds the query, every action whose description, name (of the
// entity, drop zone, trigger, objective or flag it makes or sets) or text (message, objective
// description) holds it, and every prop whose type name holds it: scripts and their actions in
// script order, then the props.
std::vector<FindMatch> FindInMission(const std::string& query, const MapDocument& document);

// The object Find Usages works on at map point `p`: the current script's object there, else
// the first other script's.
MissionObject* UsagesObjectAt(const MapDocument& document, MapPoint p);
// The action that places `object`, then every action and order of any script that names it,
// in script order.
std::vector<FindMatch> ListUsages(const MissionObject& object, const MapDocument& document);
// "Usages of Tank 5".
std::string UsagesTitle(const MissionObject& object);

// Whether what the match points at is still part of the map.
bool MatchStillThere(const FindMatch& match, const MapDocument& document);
// Where on the map the match lies: its prop, the object its action places, or the first point
// of its action's point list; none for a script or an action without a place.
std::optional<MapPoint> MatchPosition(const FindMatch& match);

} // namespace moxel
