/*
 * Keeps a team, an on/off state and an entity, and moves them between script records, ActionValues
 * and a readable description. Reading leaves the entity as a name until TiePointers finds the
 * object, whereas values from an ActionValues bring the pointer with them. Create and SaveSelf
 * have to agree on the order team, state, entity.
 */
#include "scripting/ActionPlayerControl.h"

#include "datafiles/CLocale.h"
#include "scripting/ActionFactory.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionPlayerControlClass() {
    static const ActionClassInfo info{"ActionPlayerControl", &ActionPlayerControl::Create,
                                      &ActionPlayerControl::CreateFromValues};
    return info;
}

ActionPlayerControl::ActionPlayerControl() : Action(ActionType::PlayerControl) {}

std::unique_ptr<Action> ActionPlayerControl::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionPlayerControl>();
    action->team = Record::ReadInt8(file);
    // Older writers used "true" and "false".
    action->state = Record::ReadFlag(file, {"true", "ENABLE"}, {"false", "DISABLE"}, true,
                                     "ActionPlayerControl::Create(): Invalid state value read: "
                                     "%s\nValid values are ENABLE, DISABLE.\nSetting ENABLE.")
                        ? 1
                        : 0;
    action->entityName = Record::ReadText(file);
    return action;
}

std::unique_ptr<Action> ActionPlayerControl::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionPlayerControl>();
    action->PutValues(values);
    return action;
}

bool ActionPlayerControl::PutValues(const ActionValues& values) {
    // The team is kept in eight bits, so only -128 to 127 come through this cast unchanged, and
    // GetValues hands back the stored number.
    team = static_cast<std::int8_t>(values.GetTeam());
    state = values.GetState() ? 1 : 0;
    entity = values.GetEntity();
    return entity != nullptr;
}

// Returns true even when entity is null, so the result does not tell a caller whether an entity is
// set.
bool ActionPlayerControl::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetState(state != 0);
    values.SetEntity(entity);
    return true;
}

std::string ActionPlayerControl::GetDescription() const {
    // The format prints the eight-bit team as a number, not as a character. With team 2, state 0
    // and an untied entity read as Gate, the text is "PlayerControl (2, DISABLE, Gate)".
    return FormatC("%s (%d, %s, ", TypeName().c_str(), team, state ? "ENABLE" : "DISABLE") +
           (entity ? entity->GetName() : entityName) + ")";
}

bool ActionPlayerControl::TiePointers() {
    entity = FindCurrentEntity(entityName);
    return entity != nullptr;
}

bool ActionPlayerControl::ReleaseMissionObject(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void ActionPlayerControl::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

bool ActionPlayerControl::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("state");
    out.Flag(state != 0, "ENABLE", "DISABLE");
    out.Comment("entity");
    out.Reference(entity, entityName);
    return true;
}

} // namespace moxel
