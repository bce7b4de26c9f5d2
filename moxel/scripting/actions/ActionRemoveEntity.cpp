#include "scripting/actions/ActionRemoveEntity.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionRemoveEntityClass() {
    static const ActionClassInfo info{"ActionRemoveEntity", &ActionRemoveEntity::Create,
                                      &ActionRemoveEntity::CreateFromValues};
    return info;
}

ActionRemoveEntity::ActionRemoveEntity() : EntityTargetAction(ActionType::RemoveEntity) {}

std::unique_ptr<Action> ActionRemoveEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionRemoveEntity>();
    action->ReadEntity(file);
    return action;
}

std::unique_ptr<Action> ActionRemoveEntity::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionRemoveEntity>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
