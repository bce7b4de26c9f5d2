#pragma once
// SetBehaviour: gives an entity a behaviour (normal, aggressive, chicken). The entity is
// named in the file and tied after all scripts are read.

#include <memory>
#include <string>

#include "scripting/Action.h"

namespace moxel {

class EntityObject;

class ActionSetBehaviour : public Action {
public:
    ActionSetBehaviour();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    EntityObject* GetEntity() const { return entity; }
    const std::string& GetEntityNameRead() const { return entityName; }
    std::int32_t GetBehaviour() const { return behaviour; }

private:
    std::string entityName;
    EntityObject* entity = nullptr;
    std::int32_t behaviour = 0;
};

} // namespace moxel
