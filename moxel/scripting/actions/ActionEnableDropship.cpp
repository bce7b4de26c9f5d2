/*
 * Holds a dropship index and an on/off state and carries them between the script file, the
 * editor's values and a one-line description. The state is kept as 0 or 1 but written as ENABLE or
 * DISABLE. Create and SaveSelf agree on the order: index first, then state.
 */
#include "scripting/actions/ActionEnableDropship.h"

#include "datafiles/CLocale.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionEnableDropship::ActionEnableDropship() : Action(ActionType::EnableDropship) {}

std::unique_ptr<Action> ActionEnableDropship::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionEnableDropship>();
    // The index line comes before the state line, so these two reads cannot change places.
    action->dropshipIndex = Record::ReadUInt8(file);
    // Unlike the entity actions, this one never took "true" and "false".
    action->state = Record::ReadFlag(file, {"ENABLE"}, {"DISABLE"}, true,
                                     "ActionEnableDropship::Create(): Invalid state value read: "
                                     "%s\nValid values are ENABLE, DISABLE.\nSetting ENABLE.")
                        ? 1
                        : 0;
    return action;
}

bool ActionEnableDropship::PutValues(const ActionValues& values) {
    // The index is held in one unsigned byte, so the editor's number has to lie in 0 to 255 to
    // come back unchanged from GetValues.
    dropshipIndex = static_cast<std::uint8_t>(values.GetNumber());
    state = values.GetState() ? 1 : 0;
    return true;
}

bool ActionEnableDropship::GetValues(ActionValues& values) const {
    values.SetNumber(dropshipIndex);
    values.SetState(state != 0);
    return true;
}

std::string ActionEnableDropship::GetDescription() const {
    // Index 3 with state 0 gives "EnableDropship (3, DISABLE)".
    return FormatC("%s (%d, %s)", TypeName().c_str(), dropshipIndex, state ? "ENABLE" : "DISABLE");
}

bool ActionEnableDropship::SaveSelf(RecordWriter& out) {
    out.Comment("dropship index");
    out.Int(dropshipIndex);
    out.Comment("state");
    out.Flag(state != 0, "ENABLE", "DISABLE");
    return true;
}

} // namespace moxel
