/*
 * Puts a FallbackOrder into the shared order action. Create makes the action first, order
 * included, and then lets that order read itself from the file.
 */
#include "scripting/actions/ActionSetFallbackOrder.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionSetFallbackOrder::ActionSetFallbackOrder()
    : ActionWithOrder(ActionType::SetFallbackOrder, std::make_unique<FallbackOrder>()) {}

std::unique_ptr<Action> ActionSetFallbackOrder::Create(std::FILE* file,
                                                       const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetFallbackOrder>();
    action->GetOrder().Read(file);
    return action;
}

} // namespace moxel
