#include "scripting/actions/ActionDropship.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

constexpr const char* kLandingPointName = "DROPSHIP";

std::unique_ptr<PositionObject> MakeLandingPoint(GroundPoint position) {
    auto point = std::make_unique<PositionObject>(position, 0.0f);
    point->SetName(kLandingPointName);
    return point;
}

} // namespace

const ActionClassInfo& ActionDropshipClass() {
    static const ActionClassInfo info{"ActionDropship", &ActionDropship::Create,
                                      &ActionDropship::CreateFromValues};
    return info;
}

ActionDropship::ActionDropship(std::int32_t forceValue,
                               std::unique_ptr<PositionObject> landingPoint)
    : Action(ActionType::Dropship), force(forceValue), landing(std::move(landingPoint)) {}

std::unique_ptr<Action> ActionDropship::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    const int forceValue = Types::ForceTypeForName(Record::ReadText(file));
    const float x = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    // Stored in radians as it stands.
    const float rotation = Record::ReadFloat(file);
    auto point = MakeLandingPoint(GroundPoint{x, 0, z});
    point->SetRotation(rotation);
    return std::make_unique<ActionDropship>(forceValue, std::move(point));
}

std::unique_ptr<Action> ActionDropship::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionDropship>(0, MakeLandingPoint(values.GetPosition()));
    action->PutValues(values);
    return action;
}

bool ActionDropship::PutValues(const ActionValues& values) {
    force = values.GetForce();
    const GroundPoint p = values.GetPosition();
    landing->SetWorldPosition(p.x, p.y, p.z);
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
