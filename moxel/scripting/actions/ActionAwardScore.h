#pragma once
// Multi_AwardScore: in a multiplayer mission, gives a team a number of points.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

class ActionAwardScore : public Action {
public:
    ActionAwardScore();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int8_t GetTeam() const { return team; }
    std::int32_t GetScore() const { return score; }

private:
    std::int8_t team = -1;
    std::int32_t score = 0;
};

} // namespace moxel
