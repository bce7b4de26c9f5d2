/*
 * Builds a drop zone action either from a script file or from the editor's values, and copies
 * values between the two in both directions. The constructor enters the owned object in the
 * current script container and the destructor takes it out again; both do nothing when there is no
 * current container.
 */
#include "scripting/actions/ActionAddDropzone.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionAddDropzone::ActionAddDropzone(std::unique_ptr<DropZoneObject> owned)
    : OwnedObjectAction(ActionType::AddDropzone, std::move(owned)) {
    // The argument has been moved from by now, so the pointer has to come from the member.
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Register(RegistryKind::DropZone, object.get());
}

// This body runs before the base class destroys the object, so the registry entry goes while the
// pointer is still valid.
ActionAddDropzone::~ActionAddDropzone() {
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Unregister(RegistryKind::DropZone, object.get());
}

std::unique_ptr<Action> ActionAddDropzone::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto object = std::make_unique<DropZoneObject>();
    // Reading comes before the action is built, so a failed read registers nothing.
    if (!object->Read(file))
        return nullptr;
    return std::make_unique<ActionAddDropzone>(std::move(object));
}

std::unique_ptr<Action> ActionAddDropzone::CreateFromValues(const ActionValues& values) {
    // The constructor takes radians, unlike PutValues, which hands over degrees. Team and number
    // of uses are narrowed to eight bits and keep their value only within -128 to 127.
    return std::make_unique<ActionAddDropzone>(std::make_unique<DropZoneObject>(
        values.GetName(), static_cast<std::int8_t>(values.GetTeam()),
        static_cast<std::int8_t>(values.GetNumber()), values.GetPosition(),
        DegreesToRadians(values.GetRotation())));
}

bool ActionAddDropzone::PutValues(const ActionValues& values) {
    object->SetName(values.GetName());
    object->SetTeam(static_cast<std::int8_t>(values.GetTeam()));
    object->SetUses(static_cast<std::int8_t>(values.GetNumber()));
    const GroundPoint p = values.GetPosition();
    object->SetWorldPosition(p.x, p.y, p.z);
    object->SetRotationDegrees(values.GetRotation());
    return true;
}

bool ActionAddDropzone::GetValues(ActionValues& values) const {
    values.SetName(object->GetName());
    values.SetTeam(object->GetTeam());
    values.SetNumber(object->GetUses());
    values.SetPosition(object->GetWorldPosition());
    values.SetRotation(object->GetRotationDegrees());
    return true;
}

} // namespace moxel
