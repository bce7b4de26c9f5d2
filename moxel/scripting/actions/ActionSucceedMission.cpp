/*
 * Gives the team outcome action its own type. Create reads the team right after construction, and
 * everything else is inherited from the base class.
 */
#include "scripting/actions/ActionSucceedMission.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionSucceedMission::ActionSucceedMission() : TeamOutcomeAction(ActionType::SucceedMission) {}

std::unique_ptr<Action> ActionSucceedMission::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSucceedMission>();
    action->ReadTeam(file);
    return action;
}

} // namespace moxel
