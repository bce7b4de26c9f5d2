#pragma once
// What the actions on one entity share (EnableEntity, KillEntity, PlayerControl, RemoveEntity,
// SetBehaviour, UseSpecEq): an entity they cannot do without. The tie fails without it, and
// the action goes with its entity.

#include "scripting/Action.h"
#include "scripting/EntityReference.h"

#include <string>

namespace moxel {

class EntityAction : public Action {
public:
    // False when no entity has the name read.
    bool TiePointers() override { return entity.Tie(); }
    bool ReleaseMissionObject(const MissionObject* object) override {
        return entity.Release(object);
    }
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override {
        entity.Replace(from, to);
    }

    EntityObject* GetEntity() const { return entity.Get(); }
    const std::string& GetEntityNameRead() const { return entity.NameRead(); }

protected:
    explicit EntityAction(std::int32_t actionType) : Action(actionType) {}

    EntityReference entity;
};

} // namespace moxel
