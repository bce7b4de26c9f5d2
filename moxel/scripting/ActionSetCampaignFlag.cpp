// STAND-IN: the SetCampaignFlag action class is not written yet. Replace this file by
// ActionSetCampaignFlag.h and ActionSetCampaignFlag.cpp, whose ActionSetCampaignFlagClass() gives
// the class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the
// type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSetCampaignFlagClass() {
    static const ActionClassInfo info{"ActionSetCampaignFlag", nullptr, nullptr};
    return info;
}

} // namespace moxel
