#include "scripting/actions/ActionAddDropzone.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionAddDropzone::ActionAddDropzone(std::unique_ptr<DropZoneObject> object)
    : Action(ActionType::AddDropzone), dropZone(std::move(object)) {
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Register(RegistryKind::DropZone, dropZone.get());
}

ActionAddDropzone::~ActionAddDropzone() {
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Unregister(RegistryKind::DropZone, dropZone.get());
}

std::unique_ptr<Action> ActionAddDropzone::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto object = std::make_unique<DropZoneObject>();
    if (!object->Read(file))
        return nullptr;
    return std::make_unique<ActionAddDropzone>(std::move(object));
}

std::unique_ptr<Action> ActionAddDropzone::CreateFromValues(const ActionValues& values) {
    return std::make_unique<ActionAddDropzone>(std::make_unique<DropZoneObject>(
        values.GetName(), static_cast<std::int8_t>(values.GetTeam()),
        static_cast<std::int8_t>(values.GetNumber()), values.GetPosition(),
        DegreesToRadians(values.GetRotation())));
}

bool ActionAddDropzone::PutValues(const ActionValues& values) {
    dropZone->SetName(values.GetName());
    dropZone->SetTeam(static_cast<std::int8_t>(values.GetTeam()));
    dropZone->SetUses(static_cast<std::int8_t>(values.GetNumber()));
    const GroundPoint p = values.GetPosition();
    dropZone->SetWorldPosition(p.x, p.y, p.z);
    dropZone->SetRotationDegrees(values.GetRotation());
    return true;
}

bool ActionAddDropzone::GetValues(ActionValues& values) const {
    values.SetName(dropZone->GetName());
    values.SetTeam(dropZone->GetTeam());
    values.SetNumber(dropZone->GetUses());
    values.SetPosition(dropZone->GetWorldPosition());
    values.SetRotation(dropZone->GetRotationDegrees());
    return true;
}

std::string ActionAddDropzone::GetDescription() const {
    return TypeName() + " (" + dropZone->GetName() + ")";
}

bool ActionAddDropzone::SaveSelf(RecordWriter& out) {
    dropZone->Write(out);
    return true;
}

void ActionAddDropzone::Draw(bool dimmed, const ObjectView& view) const {
    dropZone->Draw(dimmed, view, true);
}

void ActionAddDropzone::RefreshObjectPositions() {
    const MapPoint p = dropZone->GetMapPosition();
    dropZone->SetMapPosition(p.u, p.v);
}

} // namespace moxel
