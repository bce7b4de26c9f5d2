#pragma once
// An order that sends an entity to attack or guard other entities, or to move to a point.

#include "scripting/EntityReference.h"
#include "scripting/Order.h"

#include <vector>

namespace moxel {

class DirectOrder : public Order {
public:
    DirectOrder() : Order(PointList::kSinglePoint) {}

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
    EntityObject* GetSource() const { return source.Get(); }
    void SetSource(EntityObject* entity) { source.Set(entity); }
    // One place for each target, null where the name read has no entity.
    const std::vector<EntityObject*>& GetTargets() const { return targets; }
    const std::string& GetSourceName() const { return source.NameRead(); }
    const std::vector<std::string>& GetTargetNames() const { return targetNames; }
    // The targets that exist, in order.
    std::vector<EntityObject*> TiedTargets() const;

private:
    std::int32_t orderType = 0;
    EntityReference source;
    std::vector<std::string> targetNames;
    std::vector<EntityObject*> targets;
};

} // namespace moxel
