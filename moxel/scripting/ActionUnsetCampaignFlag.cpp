// STAND-IN: the UnsetCampaignFlag action class is not written yet. Replace this file by
// ActionUnsetCampaignFlag.h and ActionUnsetCampaignFlag.cpp, whose ActionUnsetCampaignFlagClass()
// gives the class's Create and CreateFromValues (see ActionFactory.h). Until then the factory
// treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionUnsetCampaignFlagClass() {
    static const ActionClassInfo info{"ActionUnsetCampaignFlag", nullptr, nullptr};
    return info;
}

} // namespace moxel
