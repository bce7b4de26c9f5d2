#include "scripting/actions/ActionRemovePointObjective.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionRemovePointObjectiveClass() {
    static const ActionClassInfo info{"ActionRemovePointObjective",
                                      &ActionRemovePointObjective::Create,
                                      &ActionRemovePointObjective::CreateFromValues};
    return info;
}

ActionRemovePointObjective::ActionRemovePointObjective()
    : ObjectiveListAction(ActionType::RemovePointObjective,
                          "ActionRemovePointObjective::TiePointers(): Couldn't find objective "
                          "named '%s',\nwill not reference this objective") {}

std::unique_ptr<Action> ActionRemovePointObjective::Create(std::FILE* file,
                                                           const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionRemovePointObjective>();
    action->ReadList(file);
    return action;
}

std::unique_ptr<Action> ActionRemovePointObjective::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionRemovePointObjective>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
