/*
 * Pairs an entity with a behaviour number and converts the pair to and from a script record, where
 * both are text. The behaviour is translated while the record is read, but the entity waits for
 * TiePointers, so until then only its name is known.
 */
#include "scripting/ActionSetBehaviour.h"

#include "scripting/ActionFactory.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionSetBehaviourClass() {
    static const ActionClassInfo info{"ActionSetBehaviour", &ActionSetBehaviour::Create,
                                      &ActionSetBehaviour::CreateFromValues};
    return info;
}

ActionSetBehaviour::ActionSetBehaviour() : Action(ActionType::SetBehaviour) {}

std::unique_ptr<Action> ActionSetBehaviour::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetBehaviour>();
    action->entityName = Record::ReadText(file);
    // This read must come second, as SaveSelf writes the entity first. SaveSelf turns the number
    // back with NameForBehaviourType, so the two lookups must mirror each other for a saved record
    // to read back the same.
    action->behaviour = Types::BehaviourTypeForName(Record::ReadText(file));
    return action;
}

std::unique_ptr<Action> ActionSetBehaviour::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionSetBehaviour>();
    action->PutValues(values);
    return action;
}

bool ActionSetBehaviour::PutValues(const ActionValues& values) {
    entity = values.GetEntity();
    behaviour = values.GetBehaviour();
    return entity != nullptr;
}

bool ActionSetBehaviour::GetValues(ActionValues& values) const {
    values.SetEntity(entity);
    values.SetBehaviour(behaviour);
    return true;
}

// The behaviour is left out, so two actions giving one entity different behaviours have the same
// description.
std::string ActionSetBehaviour::GetDescription() const {
    return TypeName() + " (" + (entity ? entity->GetName() : entityName) + ")";
}

// Searches by the name from the record, never by the present pointer, which is replaced whatever
// the outcome.
bool ActionSetBehaviour::TiePointers() {
    entity = FindCurrentEntity(entityName);
    return entity != nullptr;
}

bool ActionSetBehaviour::ReleaseMissionObject(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void ActionSetBehaviour::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

bool ActionSetBehaviour::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    out.Reference(entity, entityName);
    out.Comment("behaviour");
    out.Text(Types::NameForBehaviourType(behaviour));
    return true;
}

} // namespace moxel
