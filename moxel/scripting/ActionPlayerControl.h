#pragma once
// PlayerControl: gives a team's player control of an entity, or takes it away.

#include <memory>
#include <string>

#include "scripting/Action.h"

namespace moxel {

class EntityObject;

class ActionPlayerControl : public Action {
public:
    ActionPlayerControl();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "PlayerControl (<team>, ENABLE, <entity>)" or "..., DISABLE, ...".
    std::string GetDescription() const override;
    // False when no entity has the name read.
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    std::int8_t GetTeam() const { return team; }
    bool IsEnabled() const { return state != 0; }
    EntityObject* GetEntity() const { return entity; }
    const std::string& GetEntityNameRead() const { return entityName; }

private:
    std::int8_t team = -1;
    std::uint8_t state = 1;
    EntityObject* entity = nullptr;
    std::string entityName;
};

} // namespace moxel
