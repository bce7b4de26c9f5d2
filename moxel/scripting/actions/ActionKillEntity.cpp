/*
 * Handles actions whose only parameter is an entity: EntityTargetAction edits, describes and saves
 * it, while ActionKillEntity adds its type and reads the entity in Create. The reference itself
 * sits in EntityAction.
 */
#include "scripting/actions/ActionKillEntity.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

bool EntityTargetAction::PutValues(const ActionValues& values) {
    entity.Set(values.GetEntity());
    // The former entity is already replaced when this answers false, so a caller cannot count on
    // the old one remaining.
    return entity.Get() != nullptr;
}

bool EntityTargetAction::GetValues(ActionValues& values) const {
    values.SetEntity(entity.Get());
    return true;
}

std::string EntityTargetAction::GetDescription() const {
    return TypeName() + " (" + entity.ShownName() + ")";
}

bool EntityTargetAction::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    entity.Save(out);
    return true;
}

ActionKillEntity::ActionKillEntity() : EntityTargetAction(ActionType::KillEntity) {}

std::unique_ptr<Action> ActionKillEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionKillEntity>();
    action->entity.Read(file);
    return action;
}

} // namespace moxel
