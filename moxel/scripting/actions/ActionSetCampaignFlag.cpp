/*
 * Moves one flag name between the mission file, the editor's values and the saved record. The base
 * class does this work; a derived class adds its type and a Create.
 */
#include "scripting/actions/ActionSetCampaignFlag.h"

#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

// The constructor leaves the flag empty, so a derived class's Create has to call this itself.
void ActionCampaignFlag::Read(std::FILE* file) {
    flag = Record::ReadName(file);
}

bool ActionCampaignFlag::PutValues(const ActionValues& values) {
    flag = values.GetName();
    // An empty name is accepted as well.
    return true;
}

bool ActionCampaignFlag::GetValues(ActionValues& values) const {
    values.SetName(flag);
    return true;
}

std::string ActionCampaignFlag::GetDescription() const {
    return TypeName() + " (" + flag + ")";
}

bool ActionCampaignFlag::SaveSelf(RecordWriter& out) {
    out.Comment("campaign flag");
    out.Text(flag);
    return true;
}

ActionSetCampaignFlag::ActionSetCampaignFlag() : ActionCampaignFlag(ActionType::SetCampaignFlag) {}

std::unique_ptr<Action> ActionSetCampaignFlag::Create(std::FILE* file,
                                                      const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetCampaignFlag>();
    action->Read(file);
    return action;
}

} // namespace moxel
