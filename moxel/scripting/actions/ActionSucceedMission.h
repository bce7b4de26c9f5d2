#pragma once
// SucceedMission: the mission is won for a team; it is EndMission with another outcome.

#include "scripting/actions/ActionEndMission.h"

namespace moxel {

class ActionSucceedMission : public TeamOutcomeAction {
public:
    ActionSucceedMission();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
