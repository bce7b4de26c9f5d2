/*
 * Holds the data of one fallback order for the action that owns it. The order type selects what
 * counts: the inherited points for the types with a place, or target and range for FOLLOW. The
 * setters change one value and leave the rest alone, so a caller that switches the type must also
 * supply what the new type needs.
 */
#pragma once
// What an entity does when left alone: stand its ground, patrol a route, scout around a point
// or follow another entity.

#include "scripting/EntityReference.h"
#include "scripting/Order.h"

namespace moxel {

class FallbackOrder : public Order {
public:
    FallbackOrder() : Order(PointList::kSinglePoint) {}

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
    EntityObject* GetEntity() const { return entity.Get(); }
    void SetEntity(EntityObject* value) { entity.Set(value); }
    EntityObject* GetTarget() const { return target.Get(); }
    void SetTarget(EntityObject* value) { target.Set(value); }
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    const std::string& GetEntityNameRead() const { return entity.NameRead(); }
    const std::string& GetTargetNameRead() const { return target.NameRead(); }

private:
    // Set before the points or the target are used, as the methods switch on it.
    std::int32_t orderType = 0;
    EntityReference entity;
    // FOLLOW's.
    EntityReference target;
    // FOLLOW's as well; a scout order keeps its range as the radius of its point.
    float range = 0;
};

} // namespace moxel
