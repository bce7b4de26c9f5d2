#pragma once
// A building or a squad placed by an AddEntity action. Entities are registered in the script
// container's Entity registry for as long as they live, so that actions and orders can name
// them; those whose type has a slope modifier stamp their footprint into the slope map.

#include "scripting/MissionObject.h"

#include <memory>

namespace moxel {

struct EntityType;
class Weapon;

class EntityObject : public MissionObject {
public:
    // A target for reading: no type, no weapon, all values 0.
    EntityObject();
    // Team -1 stands for the type's default team, no weapon for its default weapon.
    EntityObject(const std::string& name, const EntityType* type, GroundPoint position,
                 float rotationRadians, std::int32_t team, std::int32_t spawnType,
                 const Weapon* weapon);
    EntityObject(const EntityObject& other, const std::string& newName);
    ~EntityObject() override;

    // A copy of this object (of its own class) under another name.
    virtual std::unique_ptr<EntityObject> Clone(const std::string& newName) const;

    void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    float PickRadius() const override;

    const EntityType* GetEntityType() const { return entityType; }
    // Moves the slope map entry along with the type's slope modifier.
    void SetEntityType(const EntityType* type);
    std::int32_t GetTeam() const { return team; }
    void SetTeam(std::int32_t value) { team = value; }
    std::int32_t GetSpawnType() const { return spawnType; }
    void SetSpawnType(std::int32_t value) { spawnType = value; }
    const Weapon* GetWeapon() const { return weapon; }
    void SetWeapon(const Weapon* value) { weapon = value; }
    virtual bool IsSquad() const { return false; }

    const EntityType* SlopeModifierEntityType() const override { return entityType; }

protected:
    // The entity form without the squad's lines.
    void WriteEntityForm(RecordWriter& out) const;

private:
    void Register();

    const EntityType* entityType = nullptr;
    std::int32_t team = 0;
    std::int32_t spawnType = 0;
    const Weapon* weapon = nullptr;
};

// An entity whose type has the class SQUAD: it adds the number of units.
class SquadObject : public EntityObject {
public:
    SquadObject() = default;
    SquadObject(const std::string& name, const EntityType* type, GroundPoint position,
                float rotationRadians, std::int32_t team, std::int32_t spawnType,
                const Weapon* weapon, std::int32_t units);
    SquadObject(const SquadObject& other, const std::string& newName);

    std::unique_ptr<EntityObject> Clone(const std::string& newName) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    bool IsSquad() const override { return true; }

    std::int32_t GetUnits() const { return units; }
    void SetUnits(std::int32_t value) { units = value; }

private:
    std::int32_t units = 0;
};

// The entity or squad object for an entity type: a squad for class SQUAD, a plain entity for
// BUILDING, none for any other class (the placeholder types) or no type.
std::unique_ptr<EntityObject> MakeEntityForType(const std::string& name, const EntityType* type,
                                                GroundPoint position, float rotationRadians,
                                                std::int32_t team, std::int32_t spawnType,
                                                const Weapon* weapon, std::int32_t units);

} // namespace moxel
