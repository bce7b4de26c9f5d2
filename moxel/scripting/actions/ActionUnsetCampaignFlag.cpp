#include "scripting/actions/ActionUnsetCampaignFlag.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionUnsetCampaignFlagClass() {
    static const ActionClassInfo info{"ActionUnsetCampaignFlag", &ActionUnsetCampaignFlag::Create,
                                      &ActionUnsetCampaignFlag::CreateFromValues};
    return info;
}

ActionUnsetCampaignFlag::ActionUnsetCampaignFlag()
    : ActionCampaignFlag(ActionType::UnsetCampaignFlag) {}

std::unique_ptr<Action> ActionUnsetCampaignFlag::Create(std::FILE* file,
                                                        const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionUnsetCampaignFlag>();
    action->Read(file);
    return action;
}

std::unique_ptr<Action> ActionUnsetCampaignFlag::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionUnsetCampaignFlag>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
