/*
 * Turns an on/off state and one entity into a script record and back. An action made by Create
 * starts with only the entity's name, which TiePointers later resolves to a pointer, while
 * CreateFromValues takes the pointer straight from an ActionValues. Description and save use both,
 * so an action can be shown before it is tied.
 */
#include "scripting/ActionEnableEntity.h"

#include "scripting/ActionFactory.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionEnableEntityClass() {
    static const ActionClassInfo info{"ActionEnableEntity", &ActionEnableEntity::Create,
                                      &ActionEnableEntity::CreateFromValues};
    return info;
}

ActionEnableEntity::ActionEnableEntity() : Action(ActionType::EnableEntity) {}

// The reads must keep the order SaveSelf writes, state first and entity second, because each takes
// the next part of the record from the stream.
std::unique_ptr<Action> ActionEnableEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionEnableEntity>();
    // Older writers used "true" and "false".
    action->state = Record::ReadFlag(file, {"true", "ENABLE"}, {"false", "DISABLE"}, true,
                                     "ActionEnableEntity::Create(): Invalid state value read: "
                                     "%s\nValid values are ENABLE, DISABLE.\nSetting ENABLE.")
                        ? 1
                        : 0;
    action->entityName = Record::ReadText(file);
    return action;
}

// The result of PutValues is dropped, so an action without an entity is still returned.
std::unique_ptr<Action> ActionEnableEntity::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionEnableEntity>();
    action->PutValues(values);
    return action;
}

// entityName keeps its old content, so from here on the pointer alone carries the new choice.
bool ActionEnableEntity::PutValues(const ActionValues& values) {
    state = values.GetState() ? 1 : 0;
    entity = values.GetEntity();
    return entity != nullptr;
}

bool ActionEnableEntity::GetValues(ActionValues& values) const {
    values.SetState(state != 0);
    values.SetEntity(entity);
    return true;
}

std::string ActionEnableEntity::GetDescription() const {
    return TypeName() + (state ? " (ENABLE, " : " (DISABLE, ") +
           (entity ? entity->GetName() : entityName) + ")";
}

// The lookup overwrites the pointer even when it finds nothing, so a call after PutValues replaces
// the entity chosen there.
bool ActionEnableEntity::TiePointers() {
    entity = FindCurrentEntity(entityName);
    return entity != nullptr;
}

bool ActionEnableEntity::ReleaseMissionObject(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void ActionEnableEntity::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

bool ActionEnableEntity::SaveSelf(RecordWriter& out) {
    out.Comment("state");
    out.Flag(state != 0, "ENABLE", "DISABLE");
    out.Comment("entity");
    out.Reference(entity, entityName);
    return true;
}

} // namespace moxel
