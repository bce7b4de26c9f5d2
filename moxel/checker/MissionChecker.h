#pragma once
// The mission checker: finds what would break an open mission in the game although it loads
// and saves cleanly (an order no unit can carry out, a script nothing runs, a unit placed on
// impassable ground, ...). It reads the open MapDocument, the Database and the script
// container and changes nothing.
//
// Each finding has a severity, the stable name of its check (what `moxel-tool lint --ignore`
// takes), a message naming the script and action (its position counted from 1 and its line in
// the tool panel's action list) or the object, and a map position where there is one.

#include "terrain/MapGeometry.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace moxel {

class MapDocument;
struct MapLocation;

enum class Severity {
    Error,   // the game will misbehave
    Warning, // very likely a mistake
    Note,    // worth a look
};
// "error", "warning", "note".
const char* SeverityName(Severity severity);

struct Finding {
    Severity severity = Severity::Error;
    std::string check = {};
    std::string message = {};
    // The script the finding is in; empty for one about the mission as a whole or a prop.
    std::string script = {};
    // The action's position in the script, counted from 1; 0 when it is about no action.
    int action = 0;
    // The name of the entity, drop zone, trigger, objective or prop type it is about.
    std::string object = {};
    // World metres.
    std::optional<WorldPoint> position = {};
};

// One check: its stable name and the line `moxel-tool lint --help` shows for it.
struct CheckInfo {
    const char* name;
    const char* help;
};
// Every check, in the order of the list of checks.
std::span<const CheckInfo> Checks();
bool IsCheckName(const std::string& name);

// What the checks read besides the document.
struct CheckInput {
    const MapDocument& document;
    // What the load of the mission sent to the message sink, in order; each becomes an
    // unresolved-reference finding with the load's text. Null for a document that is not as
    // it was loaded (made by New, or saved since): names read from the files are then no
    // longer compared with what they tied to, since the save has dropped those that did not.
    const std::vector<std::string>* loadMessages = nullptr;
    // Where the mission lives on disk (its session file is looked for there); null for a map
    // never saved.
    const MapLocation* location = nullptr;
};

// Every check over the document, sorted: findings about no script first, then script by
// script in the order of the scripts list, within a script by action and then by check name.
std::vector<Finding> CheckMission(const CheckInput& input);

// "SEVERITY: CHECK: MESSAGE", and " (at X, Z)" with one decimal when there is a position;
// line breaks inside the message written as "\n". What `moxel-tool lint` prints after the
// mission's path.
std::string FindingText(const Finding& finding);

struct FindingCounts {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
FindingCounts CountFindings(const std::vector<Finding>& findings);

} // namespace moxel
