/*
 * Handles actions whose whole record is one entity in a shared base class, and builds the kill
 * action on it. The base reads, ties, describes and saves the entity; the derived class adds only
 * its type and the two creation functions that its class info offers to the factory.
 */
#include "scripting/ActionKillEntity.h"

#include "scripting/ActionFactory.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

// Stores the name without looking it up, so a record can be read before its entity exists; entity
// stays null until TiePointers runs.
void EntityTargetAction::ReadEntity(std::FILE* file) {
    entityName = Record::ReadText(file);
}

bool EntityTargetAction::PutValues(const ActionValues& values) {
    entity = values.GetEntity();
    return entity != nullptr;
}

bool EntityTargetAction::GetValues(ActionValues& values) const {
    values.SetEntity(entity);
    return true;
}

// A tied entity's own name wins over the name read, so the text follows the object once there is
// one.
std::string EntityTargetAction::GetDescription() const {
    return TypeName() + " (" + (entity ? entity->GetName() : entityName) + ")";
}

bool EntityTargetAction::TiePointers() {
    entity = FindCurrentEntity(entityName);
    return entity != nullptr;
}

bool EntityTargetAction::ReleaseMissionObject(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void EntityTargetAction::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

// Both members go to the writer because an action that was read but not tied has a name and no
// pointer.
bool EntityTargetAction::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    out.Reference(entity, entityName);
    return true;
}

const ActionClassInfo& ActionKillEntityClass() {
    static const ActionClassInfo info{"ActionKillEntity", &ActionKillEntity::Create,
                                      &ActionKillEntity::CreateFromValues};
    return info;
}

ActionKillEntity::ActionKillEntity() : EntityTargetAction(ActionType::KillEntity) {}

std::unique_ptr<Action> ActionKillEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionKillEntity>();
    action->ReadEntity(file);
    return action;
}

std::unique_ptr<Action> ActionKillEntity::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionKillEntity>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
