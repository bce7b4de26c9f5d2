#pragma once
// KillEntity: an entity is destroyed. RemoveEntity (its own header) takes the entity off the
// map instead; the two share EntityTargetAction.

#include "scripting/actions/EntityAction.h"

#include <memory>
#include <string>

namespace moxel {

class EntityTargetAction : public EntityAction {
public:
    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "<type> (<entity>)".
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

protected:
    using EntityAction::EntityAction;
};

class ActionKillEntity : public EntityTargetAction {
public:
    ActionKillEntity();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
