#pragma once
// UnsetCampaignFlag: clears a campaign flag (see ActionSetCampaignFlag.h).

#include "scripting/actions/ActionSetCampaignFlag.h"

namespace moxel {

class ActionUnsetCampaignFlag : public ActionCampaignFlag {
public:
    ActionUnsetCampaignFlag();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
