/*
 * Reads, edits, saves and draws an action made of a force and a landing point. Position and
 * rotation have no fields of their own: they live in the owned landing object, so the script file,
 * the editor's values and the map view all work on the same state. Create and SaveSelf must keep
 * one order: force, x, z, rotation.
 */
#include "scripting/actions/ActionDropship.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

constexpr const char* kLandingPointName = "DROPSHIP";

} // namespace

ActionDropship::ActionDropship()
    : Action(ActionType::Dropship), landing(std::make_unique<PositionObject>(GroundPoint{}, 0.0f)) {
    // The landing object exists from construction on, which is why the other methods use it
    // without a null check.
    landing->SetName(kLandingPointName);
}

std::unique_ptr<Action> ActionDropship::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionDropship>();
    action->force = Types::ForceTypeForName(Record::ReadText(file));
    // Read one at a time into locals: as arguments of a single call the two reads could run in
    // either order and swap x and z.
    const float x = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    action->landing->SetWorldPosition(x, 0, z);
    // Stored in radians as it stands.
    action->landing->SetRotation(Record::ReadFloat(file));
    return action;
}

bool ActionDropship::PutValues(const ActionValues& values) {
    force = values.GetForce();
    const GroundPoint p = values.GetPosition();
    landing->SetWorldPosition(p.x, p.y, p.z);
    // The editor works in degrees and the file in radians, so 90 entered here is saved as about
    // 1.5708.
    landing->SetRotationDegrees(values.GetRotation());
    return true;
}

bool ActionDropship::GetValues(ActionValues& values) const {
    values.SetForce(force);
    values.SetPosition(landing->GetWorldPosition());
    values.SetRotation(landing->GetRotationDegrees());
    return true;
}

bool ActionDropship::SaveSelf(RecordWriter& out) {
    out.Comment("force");
    out.Text(Types::NameForForceType(force));
    out.Comment("position (x,z)");
    out.Float(landing->GetWorldPosition().x);
    out.Float(landing->GetWorldPosition().z);
    out.Comment("rotation");
    out.Float(landing->GetRotation());
    return true;
}

void ActionDropship::Draw(bool dimmed, const ObjectView& view) const {
    landing->Draw(dimmed, view, true);
}

} // namespace moxel
