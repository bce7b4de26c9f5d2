#pragma once
// EnableEntity: switches an entity on or off.

#include <memory>
#include <string>

#include "scripting/Action.h"

namespace moxel {

class EntityObject;

class ActionEnableEntity : public Action {
public:
    ActionEnableEntity();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "EnableEntity (ENABLE, <entity>)" or "(DISABLE, ...".
    std::string GetDescription() const override;
    // False when no entity has the name read.
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    bool IsEnabled() const { return state != 0; }
    EntityObject* GetEntity() const { return entity; }
    const std::string& GetEntityNameRead() const { return entityName; }

private:
    std::uint8_t state = 1;
    EntityObject* entity = nullptr;
    std::string entityName;
};

} // namespace moxel
