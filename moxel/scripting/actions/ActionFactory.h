#pragma once
// The action factory: from a type name in a script file, or from the action editor's values,
// to an action of the right class. The factory's table holds one entry for each action type,
// with the class's name and its two constructors.

#include "scripting/Action.h"

#include <cstdio>
#include <memory>
#include <string>

namespace moxel {

using ActionCreateFunction = std::unique_ptr<Action> (*)(std::FILE* file, const ScriptTexts& texts);
using ActionFromValuesFunction = std::unique_ptr<Action> (*)(const ActionValues& values);

struct ActionClassInfo {
    // "ActionCamera"; the three multiplayer classes drop the "Multi_" of their type names.
    const char* className;
    // Reads one action of the class whose parameter lines come next; none when it cannot
    // be made.
    ActionCreateFunction create;
    // A new action with the class's defaults and the record's values.
    ActionFromValuesFunction createFromValues;
};

// The class of an action type; null for AddProp (its records go to the prop container) and
// for any value outside the action types.
const ActionClassInfo* ActionClassFor(int actionType);

// Reads the action whose type line held `typeName` (letter case ignored). None, after its
// message, for an unknown type or a failing Create; none without a message for AddProp,
// whose prop goes to the prop container.
std::unique_ptr<Action> CreateAction(const std::string& typeName, std::FILE* file,
                                     const ScriptTexts& texts);

// A new action of the type from the editor's values; "Illegal action!" and none for AddProp
// and any value that has no class.
std::unique_ptr<Action> CreateActionFromValues(int actionType, const ActionValues& values);

} // namespace moxel
