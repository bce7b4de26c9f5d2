#pragma once
// SetDirectOrder: sends an entity to attack or guard other entities or to move to a point.
// The action owns the order and forwards everything to it; the order's record ends with its
// own empty line.

#include "scripting/Action.h"
#include "scripting/DirectOrder.h"

#include <memory>
#include <string>

namespace moxel {

// What SetDirectOrder and SetFallbackOrder share: an owned order that does the work.
class ActionWithOrder : public Action {
public:
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    PointList* GetPointList() override;
    bool SaveSelf(RecordWriter& out) override;
    void Draw(bool dimmed, const ObjectView& view) const override;

protected:
    ActionWithOrder(std::int32_t actionType, std::unique_ptr<Order> ownedOrder)
        : Action(actionType), order(std::move(ownedOrder)) {}
    Order& GetOrder() const { return *order; }

private:
    std::unique_ptr<Order> order;
};

class ActionSetDirectOrder : public ActionWithOrder {
public:
    ActionSetDirectOrder();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    DirectOrder& GetDirectOrder() const { return static_cast<DirectOrder&>(GetOrder()); }
};

} // namespace moxel
