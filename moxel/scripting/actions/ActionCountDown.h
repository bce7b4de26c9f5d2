#pragma once
// CountDown: a count-down of some seconds shown to a team.

#include "scripting/Action.h"

#include <memory>

namespace moxel {

class ActionCountDown : public Action {
public:
    ActionCountDown();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "CountDown (<team>, <seconds with one decimal>)".
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int8_t GetTeam() const { return team; }
    float GetTime() const { return time; }

private:
    std::int8_t team = -1;
    float time = 0;
};

} // namespace moxel
