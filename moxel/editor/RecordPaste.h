#pragma once
// Pasting records that were read from the clipboard into the open map: props into the prop
// container, actions outside any script into a script at a given place, scripts as new
// scripts. Names that the map has taken already (entities, drop zones, triggers, scripts) are
// made unique, entities with UniqueEntityName of their type and the others with the same rule
// on their own names. The records' references are tied by name: to what the records
// themselves make where they make it (a squad pasted with its orders keeps its orders, whatever
// its new name), else to what the map has; a single reference to something the map lacks
// keeps its name, as when a mission is loaded. Point objectives keep their names, which are the
// player's texts.

#include "editor/MissionRecords.h"
#include "terrain/MapGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace moxel {

class MapDocument;
class PropObject;
class Script;

struct PastePlace {
    // The map point the middle of the pasted props and objects moves to, their places to one
    // another kept (each is held on the map); none leaves them where the records put them.
    std::optional<MapPoint> at;
    // The script that actions outside any script go into (none: the current one), and their
    // place in it (clamped to its list).
    Script* script = nullptr;
    int index = 0;
};

struct PastedRecords {
    std::vector<PropObject*> props;
    // The actions that went into the place's script, in order.
    std::vector<Action*> actions;
    Script* script = nullptr;
    std::vector<Script*> scripts;

    bool Empty() const { return props.empty() && actions.empty() && scripts.empty(); }
    // "1 prop", "2 actions into START", "1 script (Reinforce 3)", joined by commas.
    std::string Summary() const;
};

// Adds the records to the open map (the process's script container and `document`'s props).
// Needs a map whose script container exists.
PastedRecords PasteRecords(ParsedRecords records, MapDocument& document, const PastePlace& place);

} // namespace moxel
