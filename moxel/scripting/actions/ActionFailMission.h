#pragma once
// FailMission: the mission is lost for a team; it is EndMission with another outcome.

#include "scripting/actions/ActionEndMission.h"

namespace moxel {

class ActionFailMission : public TeamOutcomeAction {
public:
    ActionFailMission();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
