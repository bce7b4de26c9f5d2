#pragma once
// KillEntity: an entity is destroyed. RemoveEntity (its own header) takes the entity off the
// map instead; the two share EntityTargetAction.

#include <memory>
#include <string>

#include "scripting/Action.h"

namespace moxel {

class EntityObject;

class EntityTargetAction : public Action {
public:
    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "<type> (<entity>)".
    std::string GetDescription() const override;
    // False when no entity has the name read.
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    EntityObject* GetEntity() const { return entity; }
    const std::string& GetEntityNameRead() const { return entityName; }

protected:
    explicit EntityTargetAction(std::int32_t actionType) : Action(actionType) {}
    void ReadEntity(std::FILE* file);

private:
    EntityObject* entity = nullptr;
    std::string entityName;
};

class ActionKillEntity : public EntityTargetAction {
public:
    ActionKillEntity();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);
};

} // namespace moxel
