/*
 * Ties buildings and squads to the script container's registry, the slope map and the script
 * records. The constructors register the object and the destructor takes it out again. The type
 * pointer changes only in SetEntityType, because joining or leaving the slope map has to go with
 * it. A squad shares all this and adds a unit count, which its record carries ahead of the common
 * entity form.
 */
#include "scripting/EntityObject.h"

#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/Weapon.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

constexpr const char* kNoName = "<noname>";
constexpr const char* kNoWeapon = "<no weapon>";

} // namespace

EntityObject::EntityObject() : MissionObject(MissionObjectKind::Entity) {
    Register();
}

EntityObject::EntityObject(const std::string& name, const EntityType* type, GroundPoint position,
                           float rotationRadians, std::int32_t teamValue,
                           std::int32_t spawnTypeValue, const Weapon* weaponValue)
    : MissionObject(MissionObjectKind::Entity), team(teamValue), spawnType(spawnTypeValue),
      weapon(weaponValue) {
    SetName(name);
    SetWorldPosition(position.x, position.y, position.z);
    SetRotation(rotationRadians);
    // Only -1 asks for the default: with a default team of 2, -1 becomes 2 and 0 stays 0. Without
    // a type, -1 is kept.
    if (type && team == -1)
        team = type->defaultTeam;
    if (type && !weapon)
        weapon = type->defaultWeapon;
    Register();
    // Comes last, so that position and rotation are set before the object joins the slope map.
    SetEntityType(type);
}

EntityObject::EntityObject(const EntityObject& other, const std::string& newName)
    : MissionObject(other, newName), team(other.team), spawnType(other.spawnType),
      weapon(other.weapon) {
    Register();
    // The type is left out of the initialiser list on purpose: with entityType still null,
    // SetEntityType joins the copy to the slope map without first trying to leave it.
    SetEntityType(other.entityType);
}

EntityObject::~EntityObject() {
    // Has to happen here: once the base destructor runs, entityType and the
    // SlopeModifierEntityType override are gone.
    LeaveSlopeMap();
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Unregister(RegistryKind::Entity, this);
}

void EntityObject::Register() {
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Register(RegistryKind::Entity, this);
}

std::unique_ptr<EntityObject> EntityObject::Clone(const std::string& newName) const {
    return std::make_unique<EntityObject>(*this, newName);
}

void EntityObject::SetEntityType(const EntityType* type) {
    // Leaves while the old type is still set and joins once the new one is. Going from a modifier
    // of 0 to a nonzero one runs the join only.
    if (entityType && entityType->slopeModifier != 0)
        LeaveSlopeMap();
    entityType = type;
    if (entityType && entityType->slopeModifier != 0)
        JoinSlopeMap();
}

float EntityObject::PickRadius() const {
    return entityType ? entityType->radius : 0.0f;
}

void EntityObject::Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const {
    // Drawn once a band of the view: the label is not copied.
    static const std::string kNoLabel;
    // An object without a type is drawn with colour 0 and an empty label.
    DrawMarker(dimmed, view, rotationFlag, entityType ? entityType->colour : 0,
               entityType ? entityType->name : kNoLabel, GetName());
}

void EntityObject::WriteEntityForm(RecordWriter& out) const {
    out.Line("\t\tENTITY");
    out.Comment("name");
    out.Text(GetName(), kNoName);
    out.Comment("entity id (.ent filename)");
    out.Text(entityType ? entityType->name : std::string());
    out.Comment("team");
    out.Int(team);
    out.Comment("weapontype");
    out.Text(weapon ? weapon->name : std::string(), kNoWeapon);
    WritePositionBlock(out, true);
}

void EntityObject::Write(RecordWriter& out) const {
    // The reader takes one "ENTITY" line before the name as the optional keyword, so the
    // owner's keyword and the name of an entity called ENTITY would both be taken as
    // keywords: a second keyword line keeps the name.
    if (GetName() == "ENTITY")
        out.Line("\t\tENTITY");
    WriteEntityForm(out);
}

bool EntityObject::Read(std::FILE* file) {
    // The keyword is optional here, so that a squad's embedded entity form reads through.
    std::string name = Record::ReadText(file);
    if (name == "ENTITY")
        name = Record::ReadText(file);
    SetName(name == kNoName ? std::string() : name);

    const std::string id = Record::ReadText(file);
    const Database* database = CurrentDatabase();
    const EntityType* type = database ? database->FindEntityType(id) : nullptr;
    // An unknown type ends the read right after the id: the name is already replaced, the other
    // members keep their values, and the rest of the record is still unread.
    if (!type) {
        ShowMessage(Record::FillIn("Warning! Entity Object found of unregistered type: %s", id));
        return false;
    }
    team = Record::ReadInt(file);

    const std::string weaponName = Record::ReadText(file);
    weapon = nullptr;
    if (weaponName != kNoWeapon) {
        // database cannot be null here, since type was found through it.
        weapon = database->FindWeapon(weaponName);
        if (!weapon)
            ShowMessage(FormatC("Warning! Entity Object '%s' had unregistered weapon type: %s, "
                                "switching to no weapon",
                                GetName().c_str(), weaponName.c_str()));
    }
    // The form carries no spawn type, so an object that is read into must not keep an earlier one.
    spawnType = 0;
    ReadPositionBlock(file, true);
    // Follows the position block, so that the object joins the slope map at the place just read;
    // the snap then needs the type's footprint at the rotation read.
    SetEntityType(type);
    if (type->slopeModifier != 0)
        SnapToSlopeGrid(type->Footprint(GetRotationDegrees()));
    return true;
}

SquadObject::SquadObject(const std::string& name, const EntityType* type, GroundPoint position,
                         float rotationRadians, std::int32_t team, std::int32_t spawnType,
                         const Weapon* weapon, std::int32_t unitCount)
    : EntityObject(name, type, position, rotationRadians, team, spawnType, weapon),
      units(unitCount) {}

SquadObject::SquadObject(const SquadObject& other, const std::string& newName)
    : EntityObject(other, newName), units(other.units) {}

std::unique_ptr<EntityObject> SquadObject::Clone(const std::string& newName) const {
    return std::make_unique<SquadObject>(*this, newName);
}

// The SQUAD line is the owner's keyword, which leaves the form's own ENTITY line for
// EntityObject::Read to take as the optional one. A squad called ENTITY therefore keeps its name
// without the second keyword line that a plain entity needs.
void SquadObject::Write(RecordWriter& out) const {
    out.Line("\t\tSQUAD");
    out.Comment("num units");
    out.Int(units);
    WriteEntityForm(out);
}

// The caller must have consumed the SQUAD line already; reading starts at the unit count.
bool SquadObject::Read(std::FILE* file) {
    units = Record::ReadInt(file);
    return EntityObject::Read(file);
}

// The object returned is already registered and, if its type has a slope modifier, in the slope
// map; destroying it undoes both. Callers have to allow for null.
std::unique_ptr<EntityObject> MakeEntityForType(const std::string& name, const EntityType* type,
                                                GroundPoint position, float rotationRadians,
                                                std::int32_t team, std::int32_t spawnType,
                                                const Weapon* weapon, std::int32_t units) {
    if (!type)
        return nullptr;
    if (type->entityClass == EntityClassType::Squad)
        return std::make_unique<SquadObject>(name, type, position, rotationRadians, team, spawnType,
                                             weapon, units);
    if (type->entityClass == EntityClassType::Building)
        return std::make_unique<EntityObject>(name, type, position, rotationRadians, team,
                                              spawnType, weapon);
    return nullptr;
}

} // namespace moxel
