#include "scripting/actions/ActionSetFallbackOrder.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionSetFallbackOrderClass() {
    static const ActionClassInfo info{"ActionSetFallbackOrder", &ActionSetFallbackOrder::Create,
                                      &ActionSetFallbackOrder::CreateFromValues};
    return info;
}

ActionSetFallbackOrder::ActionSetFallbackOrder()
    : ActionWithOrder(ActionType::SetFallbackOrder, std::make_unique<FallbackOrder>()) {}

std::unique_ptr<Action> ActionSetFallbackOrder::Create(std::FILE* file,
                                                       const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSetFallbackOrder>();
    action->GetOrder().Read(file);
    return action;
}

std::unique_ptr<Action> ActionSetFallbackOrder::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionSetFallbackOrder>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
