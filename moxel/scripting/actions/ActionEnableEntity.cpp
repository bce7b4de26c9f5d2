/*
 * Carries an on/off state and the entity it applies to, the latter in the entity member that comes
 * from EntityAction. Create and SaveSelf both put the state before the entity. The editor's values
 * go in through PutValues and come out through GetValues.
 */
#include "scripting/actions/ActionEnableEntity.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionEnableEntity::ActionEnableEntity() : EntityAction(ActionType::EnableEntity) {}

std::unique_ptr<Action> ActionEnableEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionEnableEntity>();
    // Older writers used "true" and "false".
    action->state = Record::ReadFlag(file, {"true", "ENABLE"}, {"false", "DISABLE"}, true,
                                     "ActionEnableEntity::Create(): Invalid state value read: "
                                     "%s\nValid values are ENABLE, DISABLE.\nSetting ENABLE.")
                        ? 1
                        : 0;
    action->entity.Read(file);
    return action;
}

bool ActionEnableEntity::PutValues(const ActionValues& values) {
    state = values.GetState() ? 1 : 0;
    entity.Set(values.GetEntity());
    // A false answer undoes nothing: state and entity are already replaced. The factory's
    // CreateFromValues ignores the answer and keeps the action.
    return entity.Get() != nullptr;
}

bool ActionEnableEntity::GetValues(ActionValues& values) const {
    values.SetState(state != 0);
    values.SetEntity(entity.Get());
    return true;
}

std::string ActionEnableEntity::GetDescription() const {
    return TypeName() + (state ? " (ENABLE, " : " (DISABLE, ") + entity.ShownName() + ")";
}

bool ActionEnableEntity::SaveSelf(RecordWriter& out) {
    out.Comment("state");
    // Written with the newer words only, so a file that was read with "true" is saved with ENABLE.
    out.Flag(state != 0, "ENABLE", "DISABLE");
    out.Comment("entity");
    entity.Save(out);
    return true;
}

} // namespace moxel
