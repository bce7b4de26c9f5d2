/*
 * Places a kind of equipment, with its force and team, at one point that the action owns, so it
 * has no names to tie after reading. Create and SaveSelf go through the fields in the same order,
 * point first. The point may be absent, which PutValues and GetValues both allow for.
 */
#include "scripting/actions/ActionUseSpecEqPosition.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionUseSpecEqPosition::ActionUseSpecEqPosition() : Action(ActionType::UseSpecEqPosition) {}

std::unique_ptr<Action> ActionUseSpecEqPosition::Create(std::FILE* file,
                                                        const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionUseSpecEqPosition>();
    action->point.ReadPoint2(file);
    // Names of older game versions are converted here, with their messages.
    action->positionType = Types::SpecEqPositionTypeForName(Record::ReadText(file));
    // Force and team came with 3.222; older records leave them 0.
    if (!IsOlderThan(Version::kV3222)) {
        // Both fields are read or skipped together; reading them from an older record would take
        // text that belongs to whatever follows it.
        action->force = Types::ForceTypeForName(Record::ReadText(file));
        action->team = Record::ReadInt8(file);
    }
    return action;
}

bool ActionUseSpecEqPosition::PutValues(const ActionValues& values) {
    const GroundPoint position = values.GetPosition();
    // An existing point is moved, not replaced, so pointers to it stay good; a new one is made
    // just when there is none.
    if (PositionObject* p = point.FirstPoint())
        p->SetWorldPosition(position.x, position.y, position.z);
    else
        point.SetOnePoint(position);
    positionType = values.GetSpecEqPosition();
    force = values.GetForce();
    // The team is kept in eight bits, so it has to lie within -128 to 127 to come through the cast
    // unchanged.
    team = static_cast<std::int8_t>(values.GetTeam());
    return true;
}

bool ActionUseSpecEqPosition::GetValues(ActionValues& values) const {
    // Without a point, the position in values stays as the caller left it.
    if (const PositionObject* p = point.FirstPoint())
        values.SetPosition(p->GetWorldPosition());
    values.SetSpecEqPosition(positionType);
    values.SetForce(force);
    values.SetTeam(team);
    return true;
}

std::string ActionUseSpecEqPosition::GetDescription() const {
    return TypeName() + " (" + Types::NameForSpecEqPositionType(positionType) + ", " +
           Types::NameForForceType(force) + FormatC(", %d)", static_cast<int>(team));
}

// Force and team are written without asking for the version, so an action read from an older
// record gains both, with the values for 0.
bool ActionUseSpecEqPosition::SaveSelf(RecordWriter& out) {
    point.WritePoint2(out);
    out.Comment("speceqposition");
    out.Text(Types::NameForSpecEqPositionType(positionType));
    out.Comment("force");
    out.Text(Types::NameForForceType(force));
    out.Comment("team");
    out.Int(team);
    return true;
}

void ActionUseSpecEqPosition::Draw(bool dimmed, const ObjectView& view) const {
    point.Draw(Types::NameForSpecEqPositionType(positionType) + ", " +
                   Types::NameForForceType(force) + FormatC(", team %d", static_cast<int>(team)),
               dimmed, view);
}

} // namespace moxel
