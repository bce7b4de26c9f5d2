/*
 * Builds the action from a list of objectives in its record. The constructor hands the base class
 * the type and the message for a name that ties to nothing, whose '%s' takes that name.
 */
#include "scripting/actions/ActionRemovePointObjective.h"

#include "vocabulary/Types.h"

namespace moxel {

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

} // namespace moxel
