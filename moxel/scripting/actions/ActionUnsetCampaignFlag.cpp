/*
 * Gives the shared campaign flag action its clearing type. Create calls the base class's Read,
 * without which the flag name would stay empty.
 */
#include "scripting/actions/ActionUnsetCampaignFlag.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionUnsetCampaignFlag::ActionUnsetCampaignFlag()
    : ActionCampaignFlag(ActionType::UnsetCampaignFlag) {}

std::unique_ptr<Action> ActionUnsetCampaignFlag::Create(std::FILE* file,
                                                        const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionUnsetCampaignFlag>();
    action->Read(file);
    return action;
}

} // namespace moxel
