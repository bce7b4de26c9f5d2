#include "scripting/actions/ActionScoreZone.h"

#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionScoreZoneClass() {
    static const ActionClassInfo info{"ActionScoreZone", &ActionScoreZone::Create,
                                      &ActionScoreZone::CreateFromValues};
    return info;
}

ActionScoreZone::ActionScoreZone() : ActionZone(ActionType::Multi_ScoreZone, "ScoreZone ") {}

std::unique_ptr<Action> ActionScoreZone::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionScoreZone>();
    action->Read(file);
    return action;
}

std::unique_ptr<Action> ActionScoreZone::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionScoreZone>();
    action->PutValues(values);
    return action;
}

} // namespace moxel
