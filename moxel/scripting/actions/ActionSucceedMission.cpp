#include "scripting/actions/ActionSucceedMission.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionSucceedMissionClass() {
    static const ActionClassInfo info{"ActionSucceedMission", &ActionSucceedMission::Create,
                                      &ActionSucceedMission::CreateFromValues};
    return info;
}

ActionSucceedMission::ActionSucceedMission() : TeamOutcomeAction(ActionType::SucceedMission) {}

std::unique_ptr<Action> ActionSucceedMission::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSucceedMission>();
    action->ReadTeam(file);
    return action;
}

std::unique_ptr<Action> ActionSucceedMission::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionSucceedMission>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
