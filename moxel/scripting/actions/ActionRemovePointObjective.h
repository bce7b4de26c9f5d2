#pragma once
// RemovePointObjective: the listed point objectives are taken off the player's list. It
// shares everything but its name and its message with CompleteObjective.

#include "scripting/actions/ActionCompleteObjective.h"

namespace moxel {

class ActionRemovePointObjective : public ObjectiveListAction {
public:
    ActionRemovePointObjective();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
