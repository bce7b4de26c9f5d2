/*
 * Carries a team number and a time between script file, editor record and description. Create
 * reads the team before the time, and SaveSelf has to write them in that same order.
 */
#include "scripting/actions/ActionCountDown.h"

#include "datafiles/CLocale.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionCountDown::ActionCountDown() : Action(ActionType::CountDown) {}

std::unique_ptr<Action> ActionCountDown::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionCountDown>();
    action->team = Record::ReadInt8(file);
    action->time = Record::ReadFloat(file);
    return action;
}

bool ActionCountDown::PutValues(const ActionValues& values) {
    // The member holds eight bits, so only -128 to 127 come through unchanged.
    team = static_cast<std::int8_t>(values.GetTeam());
    time = values.GetTimer();
    return true;
}

bool ActionCountDown::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetTimer(time);
    return true;
}

std::string ActionCountDown::GetDescription() const {
    // Rounded for display only: a time of 12.34 shows as 12.3, while SaveSelf passes on the full
    // value.
    return FormatC("%s (%d, %.1f)", TypeName().c_str(), team, static_cast<double>(time));
}

bool ActionCountDown::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("time");
    out.Float(time);
    return true;
}

} // namespace moxel
