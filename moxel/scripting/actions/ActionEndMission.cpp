/*
 * Handles actions whose single parameter is a team: TeamOutcomeAction reads, edits and saves it,
 * and a derived class adds just its action type and a Create that calls ReadTeam.
 */
#include "scripting/actions/ActionEndMission.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

void TeamOutcomeAction::ReadTeam(std::FILE* file) {
    team = Record::ReadInt8(file);
}

bool TeamOutcomeAction::PutValues(const ActionValues& values) {
    // The team is held in a signed byte, so only -128 to 127 survives the cast unchanged.
    team = static_cast<std::int8_t>(values.GetTeam());
    return true;
}

bool TeamOutcomeAction::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    return true;
}

bool TeamOutcomeAction::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    return true;
}

ActionEndMission::ActionEndMission() : TeamOutcomeAction(ActionType::EndMission) {}

std::unique_ptr<Action> ActionEndMission::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionEndMission>();
    action->ReadTeam(file);
    return action;
}

} // namespace moxel
