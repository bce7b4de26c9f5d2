#pragma once
// RemoveEntity: an entity is taken off the map; it shares everything with KillEntity but its
// effect.

#include "scripting/actions/ActionKillEntity.h"

namespace moxel {

class ActionRemoveEntity : public EntityTargetAction {
public:
    ActionRemoveEntity();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
