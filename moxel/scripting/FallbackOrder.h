#pragma once
// What an entity does when left alone: stand its ground, patrol a route, scout around a point
// or follow another entity.

#include "scripting/Order.h"

namespace moxel {

class FallbackOrder : public Order {
public:
    FallbackOrder() : Order(PointList::SinglePoint) {}

    void Read(std::FILE* file) override;
    bool Tie() override;
    void Write(RecordWriter& out) const override;
    bool PutValues(const ActionValues& values) override;
    void GetValues(ActionValues& values) const override;
    void Draw(bool dimmed, const ObjectView& view) const override;
    bool RefersToEntity(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    std::string EntityName() const override;

    std::int32_t GetOrderType() const { return orderType; }
    void SetOrderType(std::int32_t value) { orderType = value; }
    EntityObject* GetEntity() const { return entity; }
    void SetEntity(EntityObject* value) { entity = value; }
    EntityObject* GetTarget() const { return target; }
    void SetTarget(EntityObject* value) { target = value; }
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    const std::string& GetEntityNameRead() const { return entityName; }
    const std::string& GetTargetNameRead() const { return targetName; }

private:
    std::int32_t orderType = 0;
    std::string entityName;
    EntityObject* entity = nullptr;
    std::string targetName;
    EntityObject* target = nullptr;
    float range = 0;
};

} // namespace moxel
