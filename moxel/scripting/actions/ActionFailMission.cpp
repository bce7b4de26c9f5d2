#include "scripting/actions/ActionFailMission.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionFailMissionClass() {
    static const ActionClassInfo info{"ActionFailMission", &ActionFailMission::Create,
                                      &ActionFailMission::CreateFromValues};
    return info;
}

ActionFailMission::ActionFailMission() : TeamOutcomeAction(ActionType::FailMission) {}

std::unique_ptr<Action> ActionFailMission::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionFailMission>();
    action->ReadTeam(file);
    return action;
}

std::unique_ptr<Action> ActionFailMission::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionFailMission>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
