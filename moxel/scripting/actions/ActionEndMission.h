#pragma once
// EndMission: the mission ends for a team. FailMission and SucceedMission (their own headers)
// are the same action with other outcomes; the three share TeamOutcomeAction.

#include "scripting/Action.h"

#include <memory>

namespace moxel {

class TeamOutcomeAction : public Action {
public:
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int8_t GetTeam() const { return team; }

protected:
    explicit TeamOutcomeAction(std::int32_t actionType) : Action(actionType) {}
    void ReadTeam(std::FILE* file);

private:
    std::int8_t team = -1;
};

class ActionEndMission : public TeamOutcomeAction {
public:
    ActionEndMission();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
