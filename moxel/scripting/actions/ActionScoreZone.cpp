/*
 * Builds the zone action from its record with the base class's Read; just the type and the
 * "ScoreZone " text are its own.
 */
#include "scripting/actions/ActionScoreZone.h"

#include "vocabulary/Types.h"

namespace moxel {

ActionScoreZone::ActionScoreZone() : ActionZone(ActionType::Multi_ScoreZone, "ScoreZone ") {}

std::unique_ptr<Action> ActionScoreZone::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionScoreZone>();
    action->Read(file);
    return action;
}

} // namespace moxel
