/*
 * Wraps an order in an action: the base class passes its calls on to the order it owns, and the
 * derived class chooses the kind of order and has it read its own record. The order is used
 * without a null check, so a derived class must hand a real one to the constructor.
 */
#include "scripting/actions/ActionSetDirectOrder.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

bool ActionWithOrder::PutValues(const ActionValues& values) {
    return order->PutValues(values);
}

bool ActionWithOrder::GetValues(ActionValues& values) const {
    order->GetValues(values);
    return true;
}

std::string ActionWithOrder::GetDescription() const {
    return TypeName() + " (" + order->EntityName() + ")";
}

bool ActionWithOrder::TiePointers() {
    return order->Tie();
}

bool ActionWithOrder::ReleaseMissionObject(const MissionObject* object) {
    // The answer is the order's; the action drops nothing itself.
    return order->RefersToEntity(object);
}

void ActionWithOrder::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    order->ReplaceReference(from, to);
}

PointList* ActionWithOrder::GetPointList() {
    // The pointer leads into the owned order, so it must not be kept longer than the action.
    return &order->Points();
}

bool ActionWithOrder::SaveSelf(RecordWriter& out) {
    order->Write(out);
    return true;
}

void ActionWithOrder::Draw(bool dimmed, const ObjectView& view) const {
    order->Draw(dimmed, view);
}

ActionSetDirectOrder::ActionSetDirectOrder()
    : ActionWithOrder(ActionType::SetDirectOrder, std::make_unique<DirectOrder>()) {}

std::unique_ptr<Action> ActionSetDirectOrder::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetDirectOrder>();
    action->GetOrder().Read(file);
    return action;
}

} // namespace moxel
