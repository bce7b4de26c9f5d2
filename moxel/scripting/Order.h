#pragma once
// What the SetDirectOrder and SetFallbackOrder actions own: an order for one entity, with the
// points it needs. The owning action forwards its reading, tying, writing, values, drawing
// and release to the order.

#include "scripting/ObjectView.h"
#include "scripting/PointList.h"

#include <cstdio>
#include <string>

namespace moxel {

class ActionValues;
class EntityObject;
class MissionObject;
class RecordWriter;
class RegistryItem;

class Order {
public:
    virtual ~Order() = default;
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    // The record after the action's type line, up to and including its closing empty line.
    virtual void Read(std::FILE* file) = 0;
    // Names into references; false when an entity the order needs is missing.
    virtual bool Tie() = 0;
    virtual void Write(RecordWriter& out) const = 0;
    // False when the record names no entity for the order (or no FOLLOW target).
    virtual bool PutValues(const ActionValues& values) = 0;
    virtual void GetValues(ActionValues& values) const = 0;
    // Drawn only while the view shows order points.
    virtual void Draw(bool dimmed, const ObjectView& view) const = 0;
    // True when the order cannot go on without `object` (the owning action is then deleted).
    virtual bool RefersToEntity(const MissionObject* object) = 0;
    // The entity `from` was replaced by `to`: see Action::ReplaceReference.
    virtual void ReplaceReference(const RegistryItem* from, RegistryItem* to) = 0;

    // The entity the order is for, or the name read when it is not tied.
    virtual std::string EntityName() const = 0;

    PointList& Points() { return points; }
    const PointList& Points() const { return points; }

protected:
    explicit Order(std::int32_t mode) : points(mode) {}
    PointList points;
};

// The labels orders draw for the two placeholder entities ("AFFECTED", "AFFECTOR"), or
// empty when `entity` is neither.
std::string PlaceholderSuffix(const EntityObject* entity);

} // namespace moxel
