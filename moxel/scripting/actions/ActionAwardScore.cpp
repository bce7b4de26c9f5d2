/*
 * Carries a team and a score between the script file, the editor's values and the action list's
 * description. Create and SaveSelf must keep the same order, team before score, because the values
 * are read by position.
 */
#include "scripting/actions/ActionAwardScore.h"

#include "datafiles/CLocale.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionAwardScore::ActionAwardScore() : Action(ActionType::Multi_AwardScore) {}

std::unique_ptr<Action> ActionAwardScore::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionAwardScore>();
    action->team = Record::ReadInt8(file);
    action->score = Record::ReadInt(file);
    return action;
}

bool ActionAwardScore::PutValues(const ActionValues& values) {
    // The team is narrowed to eight bits, while the score is taken from the record's general
    // number.
    team = static_cast<std::int8_t>(values.GetTeam());
    score = values.GetNumber();
    return true;
}

bool ActionAwardScore::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetNumber(score);
    return true;
}

std::string ActionAwardScore::GetDescription() const {
    // Team 1 with score 50 adds " (1, 50)" to the type name.
    return TypeName() + FormatC(" (%d, %d)", static_cast<int>(team), static_cast<int>(score));
}

bool ActionAwardScore::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("score");
    out.Int(score);
    return true;
}

} // namespace moxel
