/*
 * Carries a team, an on/off state and an entity between script file, editor and description. Team
 * and state are fields here, while the entity comes from EntityAction. Create and SaveSelf share
 * the order team, state, entity, and a change to one needs the same change in the other.
 */
#include "scripting/actions/ActionPlayerControl.h"

#include "datafiles/CLocale.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionPlayerControl::ActionPlayerControl() : EntityAction(ActionType::PlayerControl) {}

std::unique_ptr<Action> ActionPlayerControl::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionPlayerControl>();
    action->team = Record::ReadInt8(file);
    // Older writers used "true" and "false".
    action->state = Record::ReadFlag(file, {"true", "ENABLE"}, {"false", "DISABLE"}, true,
                                     "ActionPlayerControl::Create(): Invalid state value read: "
                                     "%s\nValid values are ENABLE, DISABLE.\nSetting ENABLE.")
                        ? 1
                        : 0;
    action->entity.Read(file);
    return action;
}

bool ActionPlayerControl::PutValues(const ActionValues& values) {
    // Narrowed to a signed byte, which leaves room for the default of -1.
    team = static_cast<std::int8_t>(values.GetTeam());
    state = values.GetState() ? 1 : 0;
    entity.Set(values.GetEntity());
    // All three values are taken over before this check, so false reports a missing entity but
    // does not bring the old values back.
    return entity.Get() != nullptr;
}

bool ActionPlayerControl::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetState(state != 0);
    values.SetEntity(entity.Get());
    return true;
}

std::string ActionPlayerControl::GetDescription() const {
    // Built in two parts: team 1 with state 1 gives "PlayerControl (1, ENABLE, ", then the
    // entity's name and the closing bracket follow.
    return FormatC("%s (%d, %s, ", TypeName().c_str(), team, state ? "ENABLE" : "DISABLE") +
           entity.ShownName() + ")";
}

bool ActionPlayerControl::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("state");
    out.Flag(state != 0, "ENABLE", "DISABLE");
    out.Comment("entity");
    entity.Save(out);
    return true;
}

} // namespace moxel
