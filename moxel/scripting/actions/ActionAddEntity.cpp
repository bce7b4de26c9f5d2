#include "scripting/actions/ActionAddEntity.h"

#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionAddEntity::ActionAddEntity(std::unique_ptr<EntityObject> object)
    : Action(ActionType::AddEntity), entity(std::move(object)) {}

ActionAddEntity::~ActionAddEntity() = default;

std::unique_ptr<Action> ActionAddEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    const std::string keyword = Record::ReadText(file);
    std::unique_ptr<EntityObject> object;
    if (keyword == "SQUAD")
        object = std::make_unique<SquadObject>();
    else if (keyword == "ENTITY")
        object = std::make_unique<EntityObject>();
    else
        return nullptr;
    if (!object->Read(file))
        return nullptr;
    return std::make_unique<ActionAddEntity>(std::move(object));
}

std::unique_ptr<Action> ActionAddEntity::CreateFromValues(const ActionValues& values) {
    std::unique_ptr<EntityObject> object =
        MakeEntityForType(values.GetName(), values.GetEntityType(), values.GetPosition(),
                          DegreesToRadians(values.GetRotation()), values.GetTeam(),
                          values.GetSpawnType(), values.GetWeapon(), values.GetNumber());
    if (!object)
        return nullptr;
    return std::make_unique<ActionAddEntity>(std::move(object));
}

bool ActionAddEntity::PutValues(const ActionValues& values) {
    entity->SetName(values.GetName());
    // A record without a type (an empty database) keeps the one the entity has.
    if (values.GetEntityType())
        entity->SetEntityType(values.GetEntityType());
    if (auto* squad = dynamic_cast<SquadObject*>(entity.get()))
        squad->SetUnits(values.GetNumber());
    entity->SetTeam(values.GetTeam());
    const GroundPoint p = values.GetPosition();
    entity->SetWorldPosition(p.x, p.y, p.z);
    entity->SetRotationDegrees(values.GetRotation());
    entity->SetSpawnType(values.GetSpawnType());
    entity->SetWeapon(values.GetWeapon());
    // Every edit puts the footprint back on the slope map's grid, whatever the type.
    if (const EntityType* type = entity->GetEntityType())
        entity->SnapToSlopeGrid(type->Footprint(entity->GetRotationDegrees()));
    return true;
}

bool ActionAddEntity::GetValues(ActionValues& values) const {
    values.SetName(entity->GetName());
    values.SetEntityType(entity->GetEntityType());
    if (const auto* squad = dynamic_cast<const SquadObject*>(entity.get()))
        values.SetNumber(squad->GetUnits());
    values.SetTeam(entity->GetTeam());
    values.SetPosition(entity->GetWorldPosition());
    values.SetRotation(entity->GetRotationDegrees());
    values.SetSpawnType(entity->GetSpawnType());
    values.SetWeapon(entity->GetWeapon());
    return true;
}

std::string ActionAddEntity::GetDescription() const {
    return TypeName() + " (" + entity->GetName() + ")";
}

bool ActionAddEntity::SaveSelf(RecordWriter& out) {
    entity->Write(out);
    return true;
}

void ActionAddEntity::Draw(bool dimmed, const ObjectView& view) const {
    entity->Draw(dimmed, view, true);
}

void ActionAddEntity::RefreshObjectPositions() {
    const MapPoint p = entity->GetMapPosition();
    entity->SetMapPosition(p.u, p.v);
}

} // namespace moxel
