#pragma once
// The one record through which actions and the action editor's parameter pages exchange
// every parameter: an action copies its values in (GetValues) before the editor opens and
// takes them back (PutValues) after OK. It holds one value per parameter page: one of each
// page kind, two of the Name and of the Entity Instance page. A fresh record is made for
// every edit.

#include "scripting/PointList.h"
#include "scripting/RegistryItem.h"
#include "terrain/MapGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moxel {

struct EntityType;
struct PropType;
class Weapon;
class EntityObject;
class Script;

// The two settings of a Camera action as the Camera page edits them. A record not filled
// from an action opens with the first position at a quarter and the second at three
// quarters of the map side.
struct CameraValues {
    float time = 0;
    bool positiveRotation = false;
    bool smoothMovement = false;
    bool revertToPosition = false;
    GroundPoint positionOne{1600, 0, 1600};
    float rotationOneX = 0;
    float rotationOneY = 0; // degrees
    GroundPoint positionTwo{4800, 0, 4800};
    float rotationTwoX = 0;
    float rotationTwoY = 0; // degrees
    // Set once an action has given its values.
    bool filled = false;
};

class ActionValues {
public:
    // The initial values: the entity instances are the Entity registry's first item, the
    // entity type the database's first, the position (3200, 0, 3200); everything else zero,
    // empty or none.
    ActionValues();

    // Name page (first): the object name; the entity being edited (an AddEntity action's own
    // entity) counts as free for the uniqueness test.
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    EntityObject* GetEditedEntity() const { return editedEntity; }
    void SetEditedEntity(EntityObject* value) { editedEntity = value; }
    // Name page (second): campaign flag names of triggers.
    const std::string& GetSecondName() const { return secondName; }
    void SetSecondName(const std::string& value) { secondName = value; }

    std::int32_t GetNumber() const { return number; }
    void SetNumber(std::int32_t value) { number = value; }
    std::int32_t GetTeam() const { return team; }
    void SetTeam(std::int32_t value) { team = value; }

    // Position page: world position in metres, and whether the page's fields count (false
    // after the page was left through its Graphic button, when the points are placed on the
    // map instead).
    GroundPoint GetPosition() const { return position; }
    void SetPosition(GroundPoint value) { position = value; }
    bool GetPositionGiven() const { return positionGiven; }
    void SetPositionGiven(bool value) { positionGiven = value; }

    // Degrees.
    float GetRotation() const { return rotation; }
    void SetRotation(float degrees) { rotation = degrees; }
    // Metres.
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    float GetProbability() const { return probability; }
    void SetProbability(float value) { probability = value; }
    std::int32_t GetSaturation() const { return saturation; }
    void SetSaturation(std::int32_t value) { saturation = value; }
    // Seconds.
    float GetTimer() const { return timer; }
    void SetTimer(float value) { timer = value; }
    bool GetState() const { return state; }
    void SetState(bool value) { state = value; }
    // Text Message page (line breaks stored as "~|").
    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }
    const std::string& GetParameterString() const { return parameterString; }
    void SetParameterString(const std::string& value) { parameterString = value; }

    const EntityType* GetEntityType() const { return entityType; }
    void SetEntityType(const EntityType* value) { entityType = value; }
    // Entity Instance pages.
    EntityObject* GetEntity() const { return entity; }
    void SetEntity(EntityObject* value) { entity = value; }
    EntityObject* GetSecondEntity() const { return secondEntity; }
    void SetSecondEntity(EntityObject* value) { secondEntity = value; }
    const PropType* GetPropType() const { return propType; }
    void SetPropType(const PropType* value) { propType = value; }
    const Weapon* GetWeapon() const { return weapon; }
    void SetWeapon(const Weapon* value) { weapon = value; }

    // Enumeration values (Types).
    std::int32_t GetBehaviour() const { return behaviour; }
    void SetBehaviour(std::int32_t value) { behaviour = value; }
    std::int32_t GetSpawnType() const { return spawnType; }
    void SetSpawnType(std::int32_t value) { spawnType = value; }
    std::int32_t GetForce() const { return force; }
    void SetForce(std::int32_t value) { force = value; }
    std::int32_t GetSpecEq() const { return specEq; }
    void SetSpecEq(std::int32_t value) { specEq = value; }
    std::int32_t GetSpecEqPosition() const { return specEqPosition; }
    void SetSpecEqPosition(std::int32_t value) { specEqPosition = value; }
    std::int32_t GetTriggerType() const { return triggerType; }
    void SetTriggerType(std::int32_t value) { triggerType = value; }
    std::int32_t GetDirectOrderType() const { return directOrderType; }
    void SetDirectOrderType(std::int32_t value) { directOrderType = value; }
    std::int32_t GetFallbackOrderType() const { return fallbackOrderType; }
    void SetFallbackOrderType(std::int32_t value) { fallbackOrderType = value; }

    // Audio, Movie and SoundTrack pages (names; the speaker and the soundtrack are empty for
    // "<none>").
    const std::string& GetSound() const { return sound; }
    void SetSound(const std::string& value) { sound = value; }
    const std::string& GetSpeaker() const { return speaker; }
    void SetSpeaker(const std::string& value) { speaker = value; }
    const std::string& GetSoundTrack() const { return soundTrack; }
    void SetSoundTrack(const std::string& value) { soundTrack = value; }

    // Target Script page.
    Script* GetScript() const { return script; }
    void SetScript(Script* value) { script = value; }

    // Named Objects page: items of one registry kind, in list order (an item may repeat).
    const std::vector<RegistryItem*>& GetNamedObjects() const { return namedObjects; }
    void SetNamedObjects(const std::vector<RegistryItem*>& value) { namedObjects = value; }
    std::int32_t GetNamedObjectKind() const { return namedObjectKind; }
    void SetNamedObjectKind(std::int32_t value) { namedObjectKind = value; }

    // Waypoints page: the route of a point list.
    const std::vector<RoutePoint>& GetRoute() const { return route; }
    void SetRoute(const std::vector<RoutePoint>& value) { route = value; }

    const CameraValues& GetCamera() const { return camera; }
    void SetCamera(const CameraValues& value) { camera = value; }

private:
    std::string name;
    EntityObject* editedEntity = nullptr;
    std::string secondName;
    std::int32_t number = 0;
    std::int32_t team = 0;
    GroundPoint position{3200, 0, 3200};
    bool positionGiven = true;
    float rotation = 0;
    float range = 0;
    float probability = 0;
    std::int32_t saturation = 0;
    float timer = 0;
    bool state = false;
    std::string text;
    std::string parameterString;
    const EntityType* entityType = nullptr;
    EntityObject* entity = nullptr;
    EntityObject* secondEntity = nullptr;
    const PropType* propType = nullptr;
    const Weapon* weapon = nullptr;
    std::int32_t behaviour = 0;
    std::int32_t spawnType = 0;
    std::int32_t force = 0;
    std::int32_t specEq = 0;
    std::int32_t specEqPosition = 0;
    std::int32_t triggerType = 0;
    std::int32_t directOrderType = 0;
    std::int32_t fallbackOrderType = 0;
    std::string sound;
    std::string speaker;
    std::string soundTrack;
    Script* script = nullptr;
    std::vector<RegistryItem*> namedObjects;
    std::int32_t namedObjectKind = RegistryKind::Trigger;
    std::vector<RoutePoint> route;
    CameraValues camera;
};

} // namespace moxel
