/*
 * Wraps one entity object, either a squad or a plain entity, as a script action. When reading a
 * file, a keyword chooses the class before the object reads the rest; when creating from values,
 * MakeEntityForType makes the choice. Edits then go to that same object, so its class stays fixed
 * for the life of the action, and squad strength is handled through a dynamic cast.
 */
#include "scripting/actions/ActionAddEntity.h"

#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionAddEntity::ActionAddEntity(std::unique_ptr<EntityObject> owned)
    : OwnedObjectAction(ActionType::AddEntity, std::move(owned)) {}

ActionAddEntity::~ActionAddEntity() = default;

std::unique_ptr<Action> ActionAddEntity::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    // The keyword has to be consumed first, because the object's own Read starts after it. An
    // unknown keyword ends here with no action, leaving the rest of the record unread.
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
    // No object means no action, so the constructor is not handed a null entity on this path.
    if (!object)
        return nullptr;
    return std::make_unique<ActionAddEntity>(std::move(object));
}

bool ActionAddEntity::PutValues(const ActionValues& values) {
    object->SetName(values.GetName());
    // A record without a type (an empty database) keeps the one the entity has.
    if (values.GetEntityType())
        object->SetEntityType(values.GetEntityType());
    // Only a squad has a unit count; for any other entity the number in the record is ignored.
    if (auto* squad = dynamic_cast<SquadObject*>(object.get()))
        squad->SetUnits(values.GetNumber());
    object->SetTeam(values.GetTeam());
    const GroundPoint p = values.GetPosition();
    // Type, position and rotation must all be set before the snap at the end, which computes the
    // footprint from the new type and the new rotation.
    object->SetWorldPosition(p.x, p.y, p.z);
    object->SetRotationDegrees(values.GetRotation());
    object->SetSpawnType(values.GetSpawnType());
    object->SetWeapon(values.GetWeapon());
    // Every edit puts the footprint back on the slope map's grid, whatever the type.
    if (const EntityType* type = object->GetEntityType())
        object->SnapToSlopeGrid(type->Footprint(object->GetRotationDegrees()));
    return true;
}

bool ActionAddEntity::GetValues(ActionValues& values) const {
    values.SetName(object->GetName());
    values.SetEntityType(object->GetEntityType());
    // For an entity that is not a squad, the number already in the record stays as it was.
    if (const auto* squad = dynamic_cast<const SquadObject*>(object.get()))
        values.SetNumber(squad->GetUnits());
    values.SetTeam(object->GetTeam());
    values.SetPosition(object->GetWorldPosition());
    values.SetRotation(object->GetRotationDegrees());
    values.SetSpawnType(object->GetSpawnType());
    values.SetWeapon(object->GetWeapon());
    return true;
}

} // namespace moxel
