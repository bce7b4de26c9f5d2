#pragma once
// PlayerControl: gives a team's player control of an entity, or takes it away.

#include "scripting/actions/EntityAction.h"

#include <memory>
#include <string>

namespace moxel {

class ActionPlayerControl : public EntityAction {
public:
    ActionPlayerControl();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "PlayerControl (<team>, ENABLE, <entity>)" or "..., DISABLE, ...".
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int8_t GetTeam() const { return team; }
    bool IsEnabled() const { return state != 0; }

private:
    std::int8_t team = -1;
    std::uint8_t state = 1;
};

} // namespace moxel
