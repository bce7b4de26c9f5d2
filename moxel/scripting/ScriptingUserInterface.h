#pragma once
// What the scripting layer needs of the layers above it, as small interfaces those layers
// implement: the action editor and the Clone dialog (editor), the editor-wide rotation
// choice, and the prop container that takes the props of old script files (mission
// document). Tests implement them with scripted answers. Messages go to the message sink.

#include <cstdio>
#include <string>

namespace moxel {

class ActionValues;
class MissionObject;

// Kept from one Clone to the next, for entities and props alike, until the editor ends.
struct CloneSettings {
    float offsetX = 0;       // metres, east
    float offsetZ = 0;       // metres, north
    float rotationDelta = 0; // degrees
    bool getY = true;        // take the terrain height at the clone's place
};

struct CloneRequest {
    const MissionObject* source = nullptr;
    // The clone's name (entities only): proposed by the caller, as accepted on OK.
    std::string name;
    bool nameEnabled = true;
    CloneSettings settings;
};

class ScriptingUserInterface {
public:
    virtual ~ScriptingUserInterface() = default;
    // Runs the action editor over `values` for an action of `actionType`; true on OK.
    virtual bool EditAction(ActionValues& values, int actionType) = 0;
    // Runs the Clone dialog; true on OK, with the request holding the accepted values.
    virtual bool RunCloneDialog(CloneRequest& request) = 0;
    // The "Random" choice of the action editor's rotation page.
    virtual bool RandomRotation() const = 0;
};

// Reads the prop record of an AddProp action in a script file and adds the prop to the
// mission's props; true when a prop could be made, also when its reading failed.
class PropScriptReader {
public:
    virtual ~PropScriptReader() = default;
    virtual bool ReadPropFromScript(std::FILE* file) = 0;
};

// Process-wide; none by default. Without a user interface every dialog counts as cancelled
// and the rotation is not random; without a prop reader the props of AddProp records are
// read and dropped, so that the rest of the file stays in step.
void SetScriptingUserInterface(ScriptingUserInterface* ui);
ScriptingUserInterface* CurrentScriptingUserInterface();
void SetPropScriptReader(PropScriptReader* reader);
PropScriptReader* CurrentPropScriptReader();

CloneSettings& RememberedCloneSettings();
// Back to the values the editor starts with (tests).
void ResetCloneSettings();

} // namespace moxel
