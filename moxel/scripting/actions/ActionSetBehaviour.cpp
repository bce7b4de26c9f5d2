/*
 * Keeps an entity reference and a behaviour, held as a number but stored in the file by name.
 * Create and SaveSelf take the two in the same order, entity first, because the record is read by
 * position.
 */
#include "scripting/actions/ActionSetBehaviour.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionSetBehaviour::ActionSetBehaviour() : EntityAction(ActionType::SetBehaviour) {}

std::unique_ptr<Action> ActionSetBehaviour::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetBehaviour>();
    action->entity.Read(file);
    action->behaviour = Types::BehaviourTypeForName(Record::ReadText(file));
    return action;
}

bool ActionSetBehaviour::PutValues(const ActionValues& values) {
    entity.Set(values.GetEntity());
    behaviour = values.GetBehaviour();
    // False without an entity, but both values have been replaced by then.
    return entity.Get() != nullptr;
}

bool ActionSetBehaviour::GetValues(ActionValues& values) const {
    values.SetEntity(entity.Get());
    values.SetBehaviour(behaviour);
    return true;
}

std::string ActionSetBehaviour::GetDescription() const {
    return TypeName() + " (" + entity.ShownName() + ")";
}

bool ActionSetBehaviour::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    entity.Save(out);
    out.Comment("behaviour");
    out.Text(Types::NameForBehaviourType(behaviour));
    return true;
}

} // namespace moxel
