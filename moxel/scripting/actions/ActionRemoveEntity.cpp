/*
 * Builds the action from its record, which holds just the entity; tying, saving and editing come
 * from the base classes.
 */
#include "scripting/actions/ActionRemoveEntity.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionRemoveEntity::ActionRemoveEntity() : EntityTargetAction(ActionType::RemoveEntity) {}

std::unique_ptr<Action> ActionRemoveEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionRemoveEntity>();
    action->entity.Read(file);
    return action;
}

} // namespace moxel
