#pragma once
// The action factory: from a type name in a script file, or from the action editor's values,
// to an action of the right class.
//
// Each action class plugs in with one function, ActionXxxClass(), declared below and defined
// in the class's own file ActionXxx.cpp, which names the class (for the "::Create(): Failed"
// message) and gives its two static constructors. A class that is not written yet is
// defined by a stand-in file of the same name whose entry has no constructors; the factory
// treats such a type like a name that is no action type ("Invalid actiontype encountered"
// when reading, "Illegal action!" when created from values). Writing the class means
// replacing that stand-in file by ActionXxx.h and ActionXxx.cpp; nothing else changes.

#include <cstdio>
#include <memory>
#include <string>

#include "scripting/Action.h"

namespace moxel {

using ActionCreateFunction = std::unique_ptr<Action> (*)(std::FILE* file, const ScriptTexts& texts);
using ActionFromValuesFunction = std::unique_ptr<Action> (*)(const ActionValues& values);

struct ActionClassInfo {
    // "ActionCamera"; the three multiplayer classes drop the "Multi_" of their type names.
    const char* className;
    // Reads one action of the class whose parameter lines come next; none when it cannot
    // be made. Null while the class is not written.
    ActionCreateFunction create;
    // A new action with the class's defaults and the record's values.
    ActionFromValuesFunction createFromValues;
};

const ActionClassInfo& ActionAddDropzoneClass();
const ActionClassInfo& ActionAddEntityClass();
const ActionClassInfo& ActionAddPointObjectiveClass();
const ActionClassInfo& ActionCameraClass();
const ActionClassInfo& ActionCompleteObjectiveClass();
const ActionClassInfo& ActionCountDownClass();
const ActionClassInfo& ActionCreateTriggerClass();
const ActionClassInfo& ActionDestroyTriggerClass();
const ActionClassInfo& ActionDropshipClass();
const ActionClassInfo& ActionEnableDropshipClass();
const ActionClassInfo& ActionEnableEntityClass();
const ActionClassInfo& ActionEndMissionClass();
const ActionClassInfo& ActionFailMissionClass();
const ActionClassInfo& ActionKillEntityClass();
const ActionClassInfo& ActionMessageBoxClass();
const ActionClassInfo& ActionPlayerControlClass();
const ActionClassInfo& ActionRemoveDropzoneClass();
const ActionClassInfo& ActionRemoveEntityClass();
const ActionClassInfo& ActionRemovePointObjectiveClass();
const ActionClassInfo& ActionRunScriptClass();
const ActionClassInfo& ActionSetBehaviourClass();
const ActionClassInfo& ActionSetCampaignFlagClass();
const ActionClassInfo& ActionSetDirectOrderClass();
const ActionClassInfo& ActionSetFallbackOrderClass();
const ActionClassInfo& ActionSoundTrackClass();
const ActionClassInfo& ActionSucceedMissionClass();
const ActionClassInfo& ActionTutorialThingClass();
const ActionClassInfo& ActionUnsetCampaignFlagClass();
const ActionClassInfo& ActionUseSpecEqClass();
const ActionClassInfo& ActionUseSpecEqPositionClass();
const ActionClassInfo& ActionAwardScoreClass();
const ActionClassInfo& ActionFlagZoneClass();
const ActionClassInfo& ActionScoreZoneClass();

// The class of an action type; null for AddProp (its records go to the prop container) and
// for any value outside the action types.
const ActionClassInfo* ActionClassFor(int actionType);
// True when the type's class is written (it has its constructors).
bool IsActionClassAvailable(int actionType);

// Reads the action whose type line held `typeName` (letter case ignored). None, after its
// message, for an unknown type or a failing Create; none without a message for AddProp,
// whose prop goes to the prop container.
std::unique_ptr<Action> CreateAction(const std::string& typeName, std::FILE* file,
                                     const ScriptTexts& texts);

// A new action of the type from the editor's values; "Illegal action!" and none for AddProp
// and any value that has no class.
std::unique_ptr<Action> CreateActionFromValues(int actionType, const ActionValues& values);

} // namespace moxel
