/*
 * Keeps a named zone, a point with a radius, and carries it between file, editor and map.
 * ActionZone does the work on a point list made for a single point; ActionFlagZone adds its type,
 * its label and Create. The name precedes the zone in the file.
 */
#include "scripting/actions/ActionFlagZone.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

void ActionZone::Read(std::FILE* file) {
    name = Record::ReadName(file);
    zone.ReadPointWithRange(file);
}

bool ActionZone::PutValues(const ActionValues& values) {
    name = values.GetName();
    const GroundPoint position = values.GetPosition();
    // An existing point is moved in place, so pointers to it stay good; only an empty list gets a
    // new one.
    if (PositionObject* p = zone.FirstPoint()) {
        p->SetWorldPosition(position.x, position.y, position.z);
        p->SetRadius(values.GetRange());
    } else {
        zone.Append(position, values.GetRange());
    }
    return true;
}

bool ActionZone::GetValues(ActionValues& values) const {
    values.SetName(name);
    // With no point in the list, the position and range in the record stay as the caller left
    // them.
    if (const PositionObject* p = zone.FirstPoint()) {
        values.SetPosition(p->GetWorldPosition());
        values.SetRange(p->GetRadius());
    }
    return true;
}

std::string ActionZone::GetDescription() const {
    return TypeName() + " (" + name + ")";
}

bool ActionZone::SaveSelf(RecordWriter& out) {
    out.Comment("name");
    out.Text(name);
    zone.WritePointWithRange(out);
    return true;
}

void ActionZone::Draw(bool dimmed, const ObjectView& view) const {
    // Name "North" is drawn as "FlagZone North". The label is a bare pointer, so constructors must
    // pass text that outlives the action, such as a literal.
    zone.Draw(label + name, dimmed, view);
}

ActionFlagZone::ActionFlagZone() : ActionZone(ActionType::Multi_FlagZone, "FlagZone ") {}

std::unique_ptr<Action> ActionFlagZone::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionFlagZone>();
    action->Read(file);
    return action;
}

} // namespace moxel
