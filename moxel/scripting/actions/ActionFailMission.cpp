/*
 * Supplies the FailMission type and a Create that reads the team; editing, saving and the team
 * itself come from TeamOutcomeAction.
 */
#include "scripting/actions/ActionFailMission.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionFailMission::ActionFailMission() : TeamOutcomeAction(ActionType::FailMission) {}

std::unique_ptr<Action> ActionFailMission::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionFailMission>();
    action->ReadTeam(file);
    return action;
}

} // namespace moxel
