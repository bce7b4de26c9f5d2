// The sample missions of the demo data set, made with the editor's own document code over the
// data set just written: "dawnbreak", a single-player mission whose scripts use the actions
// and triggers of a real mission, and "ridgeline", a small multiplayer mission with its
// session file.

#include "DemoData.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/GameArchives.h"
#include "refdata/PropType.h"
#include "refdata/Weapon.h"
#include "scripting/ActionValues.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace moxel::tool {

namespace {

// A small generator of its own, so that the missions do not depend on the C library's.
class Draw {
public:
    // The added constant keeps a seed of 0 from starting at state 0, and the multiplier spreads
    // neighbouring seeds, such as those of the two missions, far apart.
    explicit Draw(std::uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Returns the top 31 bits, because the low bits of a generator that works modulo a power
        // of two repeat after short cycles.
        return std::uint32_t(state >> 33);
    }
    // In [low, high).
    float Between(float low, float high) {
        // Takes one of 10000 even steps: Between(0, 1) yields 0, 0.0001 and so on up to 0.9999.
        return low + (high - low) * float(Next() % 10000) / 10000.0f;
    }

private:
    std::uint64_t state;
};

// Snaps an object whose type shapes the slope map to the grid, as a load snaps it, standing on
// the ground there: a resave then moves nothing.
void PutOnSlopeGrid(MissionObject& object, const Size3& footprint, const TerrainLayers& layers) {
    // Snapping comes first, and the height is then looked up at the snapped place. In the other
    // order the object would keep the ground height of the point it was moved away from.
    object.SnapToSlopeGrid(footprint);
    const GroundPoint p = object.GetWorldPosition();
    const MapPoint m = WorldToMap(p.x, p.z);
    object.SetWorldPosition(p.x, layers.MapToGround(m.u, m.v).y, p.z);
}

// Builds one mission's scripts; the first failure is remembered and ends the build.
class MissionBuilder {
public:
    // The error string is the caller's and doubles as the builder's state: it must be empty at the
    // start, since any text in it makes Ok() false and Add do nothing.
    MissionBuilder(MapDocument& doc, std::string& err) : document(doc), error(err) {}

    // Works on the current container, not on one taken from the document, so the mission being
    // built must be the current one for as long as the builder is used.
    ScriptContainer& Scripts() { return *CurrentScriptContainer(); }
    const Database& Db() { return *CurrentDatabase(); }
    bool Ok() const { return error.empty(); }

    void Fail(const std::string& what) {
        // Later failures are mostly consequences of the first, so only the first text is kept.
        if (error.empty())
            error = what;
    }

    // Returns null on failure. The build functions make all their scripts first and test Ok() once
    // before using the pointers.
    Script* NewScript(const char* name) {
        Script* s = Scripts().CreateScript(name);
        if (!s)
            Fail(std::string("sample mission: cannot make script ") + name);
        return s;
    }
    Script* FindScript(const char* name) {
        Script* s = Scripts().FindScript(name);
        if (!s)
            Fail(std::string("sample mission: no script ") + name);
        return s;
    }

    GroundPoint Ground(float x, float z) {
        // Callers give only x and z in world metres; the height comes from the terrain layers, so
        // nothing has to be placed by hand.
        const MapPoint m = WorldToMap(x, z);
        return document.layers.MapToGround(m.u, m.v);
    }

    // A fresh value record; the Entity pages start at no entity.
    ActionValues Values() {
        ActionValues v;
        v.SetEntity(nullptr);
        v.SetSecondEntity(nullptr);
        return v;
    }

    void Add(Script* script, int type, const ActionValues& values) {
        // After a failure this does nothing, which lets the build functions run on without a check
        // after each call, even with null entities in hand.
        if (!Ok() || !script)
            return;
        if (!script->NewAction(type, values))
            Fail("sample mission: cannot add " + Types::NameForActionType(type) + " to " +
                 script->GetName());
    }

    // The type's default weapon, else the first weapon it may carry.
    const Weapon* WeaponFor(const EntityType* type) {
        // The type must not be null. The result may be: a type with no default that no weapon
        // lists as a user gets none.
        if (type->defaultWeapon)
            return type->defaultWeapon;
        for (const auto& weapon : Db().Weapons())
            for (const EntityType* user : weapon->users)
                if (user == type)
                    return weapon.get();
        return nullptr;
    }

    EntityObject* Entity(Script* script, const char* typeName, const char* name, int team, float x,
                         float z, float rotation, int units = 1) {
        const EntityType* type = Db().FindEntityType(typeName);
        if (!type) {
            Fail(std::string("sample mission: no entity type ") + typeName);
            return nullptr;
        }
        ActionValues v = Values();
        v.SetEntityType(type);
        v.SetName(name);
        v.SetNumber(units);
        v.SetTeam(team);
        v.SetPosition(Ground(x, z));
        v.SetRotation(rotation);
        v.SetSpawnType(SpawnType::Normal);
        v.SetWeapon(WeaponFor(type));
        Add(script, ActionType::AddEntity, v);
        // The action yields no pointer, so the entity is fetched back by name. Names must
        // therefore be unique within a mission. If Add was skipped after an earlier failure,
        // nothing new is found either, and Fail keeps the earlier message.
        EntityObject* entity = Scripts().FindEntity(name);
        if (!entity) {
            Fail(std::string("sample mission: entity ") + name + " was not made");
            return nullptr;
        }
        // Done only once the entity exists, since the footprint follows the rotation the entity
        // itself reports. Types with a slope modifier of 0 stay exactly where they were put.
        if (type->slopeModifier != 0)
            PutOnSlopeGrid(*entity, type->Footprint(entity->GetRotationDegrees()), document.layers);
        return entity;
    }

    void DropZone(Script* script, const char* name, int team, int uses, float x, float z,
                  float rotation) {
        ActionValues v = Values();
        v.SetName(name);
        v.SetTeam(team);
        v.SetNumber(uses);
        v.SetPosition(Ground(x, z));
        v.SetRotation(rotation);
        Add(script, ActionType::AddDropzone, v);
    }

    void Trigger(Script* script, int type, const char* name, const char* target,
                 const std::function<void(ActionValues&)>& fill = {}) {
        ActionValues v = Values();
        v.SetTriggerType(type);
        v.SetName(name);
        // The target must exist already, as a name that is not found ends the build. Null is for
        // triggers that name their scripts in some other way, as the random one does through its
        // list of named objects.
        v.SetScript(target ? FindScript(target) : nullptr);
        // Runs after the common values are set and before the action is added, so a caller can add
        // to them or replace them.
        if (fill)
            fill(v);
        Add(script, ActionType::CreateTrigger, v);
    }

    void Area(ActionValues& v, float x, float z, float range) {
        v.SetPosition(Ground(x, z));
        // The position, the flag saying that it was given, and the range are set together here, so
        // that no area is left with only some of them.
        v.SetPositionGiven(true);
        v.SetRange(range);
    }

    void Zone(Script* script, int type, const char* name, float x, float z, float range) {
        ActionValues v = Values();
        v.SetName(name);
        Area(v, x, z, range);
        Add(script, type, v);
    }

    void Message(Script* script, int team, const char* text, const char* sound, const char* speaker,
                 float seconds) {
        ActionValues v = Values();
        v.SetTeam(team);
        v.SetText(text);
        v.SetSound(sound);
        v.SetSpeaker(speaker);
        v.SetTimer(seconds);
        Add(script, ActionType::MessageBox, v);
    }

    void Team(Script* script, int type, int team) {
        ActionValues v = Values();
        v.SetTeam(team);
        Add(script, type, v);
    }

    void OnEntity(Script* script, int type, EntityObject* entity,
                  const std::function<void(ActionValues&)>& fill = {}) {
        ActionValues v = Values();
        v.SetEntity(entity);
        if (fill)
            fill(v);
        Add(script, type, v);
    }

    void Named(Script* script, int type, int kind, std::vector<RegistryItem*> items) {
        // A lookup by name that finds nothing arrives here as a null item. It is reported before
        // the action is built, and Add then drops the action, so no list with a hole in it reaches
        // a script.
        for (RegistryItem* item : items)
            if (!item)
                Fail("sample mission: a " + Types::NameForActionType(type) +
                     " names something that is not there");
        ActionValues v = Values();
        v.SetNamedObjectKind(kind);
        v.SetNamedObjects(items);
        Add(script, type, v);
    }

    void Flag(Script* script, int type, const char* flag) {
        ActionValues v = Values();
        v.SetName(flag);
        Add(script, type, v);
    }

    // Both references belong to the caller and must outlive the builder.
    MapDocument& document;
    std::string& error;
};

// Paints a stroke of `type` through the points, one brush square every half cell.
void PaintPath(TextureMap& map, int type, int brush, const std::vector<MapPoint>& points) {
    // The type and the brush size stay selected in the map afterwards, so each helper sets both
    // before it paints.
    map.SelectTextureType(type);
    map.SetBrushSize(brush);
    // Points are fractions of the map from 0 to 1. Fewer than two paint nothing, and inner points
    // are painted twice, as the end of one segment and the start of the next.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const MapPoint a = points[i - 1], b = points[i];
        // The longer axis sets the number of steps, so slanted strokes have no gaps. From (0.2,
        // 0.5) to (0.5, 0.45) is 38.4 cells, which makes 76 steps.
        const float cells = std::max(std::fabs(b.u - a.u), std::fabs(b.v - a.v)) * 128.0f;
        // At least one step, or two equal points would make t 0 / 0 below.
        const int steps = std::max(1, int(cells * 2));
        for (int s = 0; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            map.PaintAt(a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t);
        }
    }
}

void PaintPatch(TextureMap& map, int type, int brush, float u, float v) {
    map.SelectTextureType(type);
    map.SetBrushSize(brush);
    map.PaintAt(u, v);
}

// Scatters props of the types around a centre (world metres), turned at random.
void Scatter(MapDocument& doc, Draw& draw, const std::vector<const char*>& types, float x, float z,
             float radius, int count, std::string& error) {
    // Stops at the first failure and does nothing if an earlier call has already failed, so
    // several calls can follow each other with a single check at the end.
    for (int i = 0; i < count && error.empty(); ++i) {
        // The list of types must not be empty because of the remainder. Each prop takes its draws
        // in a fixed order of type, angle, distance and turn; an extra draw anywhere would move
        // everything placed after it.
        const PropType* type = CurrentDatabase()->FindPropType(types[draw.Next() % types.size()]);
        if (!type) {
            error = "sample mission: a prop type is missing";
            return;
        }
        const float angle = draw.Between(0, 6.2831853f);
        // The square root spreads the props evenly over the disc. With the plain random value half
        // of them would crowd into the inner half of the radius, which is only a quarter of the
        // area.
        const float distance = radius * std::sqrt(draw.Between(0, 1));
        const MapPoint m =
            WorldToMap(x + distance * std::cos(angle), z + distance * std::sin(angle));
        PropObject* prop = doc.props->InsertProp(type, doc.layers.MapToGround(m.u, m.v));
        prop->SetRotationDegrees(float(draw.Next() % 360));
        // Inserted unturned; the turned footprint decides where a load puts it.
        if (type->slopeModifier != 0)
            PutOnSlopeGrid(*prop, type->Footprint(prop->GetRotationDegrees()), doc.layers);
    }
}

const char kBriefing[] =
    "Commander, the Vexil have raised a relay tower on the eastern ridge and its jamming "
    "blinds our whole sector.~|Take the ridge, hold the fuel depot and bring the relay down "
    "before the hour is out.";

// The single-player mission: a river valley in the TEMPERATE family.
void BuildDawnbreak(MapDocument& doc, Draw& draw, std::string& error) {
    // No family is selected here, unlike in BuildRidgeline: the numbers passed to the paint calls
    // refer to the family a new document starts with.
    TextureMap& map = *doc.textureMap;
    // A dirt road from the western landing zone to the ridge, a muddy river crossing it,
    // meadows and sand banks, rock on the ridge.
    PaintPath(map, 1, 6, {{0.15f, 0.25f}, {0.3f, 0.3f}, {0.35f, 0.6f}, {0.2f, 0.8f}});
    PaintPath(map, 1, 5, {{0.6f, 0.75f}, {0.75f, 0.85f}});
    PaintPath(map, 3, 4, {{0.45f, 0.1f}, {0.5f, 0.35f}, {0.47f, 0.6f}, {0.55f, 0.9f}});
    // Follows the same points as the stroke above with a smaller brush and has to come second, so
    // that the wider stroke stays visible on both sides.
    PaintPath(map, 5, 2, {{0.45f, 0.1f}, {0.5f, 0.35f}, {0.47f, 0.6f}, {0.55f, 0.9f}});
    // Painted after the river, so that the road shows where the two cross.
    PaintPath(map, 2, 2, {{0.12f, 0.5f}, {0.3f, 0.48f}, {0.5f, 0.45f}, {0.7f, 0.4f}, {0.8f, 0.3f}});
    PaintPath(map, 4, 5, {{0.78f, 0.15f}, {0.85f, 0.3f}, {0.83f, 0.5f}});
    PaintPatch(map, 4, 3, 0.7f, 0.6f);
    PaintPatch(map, 2, 4, 0.25f, 0.5f);

    doc.environment.skyModel = "AMBER_DUSK";
    doc.environment.sunDirection = 200;
    doc.environment.sunElevation = 30;
    doc.environment.sunColour = PackColour(255, 226, 180);
    doc.environment.ambientColour = PackColour(70, 64, 86);
    doc.environment.fogColour = PackColour(180, 150, 130);
    doc.environment.fogNear = 600;
    doc.environment.fogFar = 1000; // the most the environment dialog takes
    doc.environment.cloudSpeed = 3;
    doc.mission.gameType = GameType::SinglePlayer;
    doc.mission.force = ForceType::Belmaris;
    doc.mission.techLevel = 2;
    doc.mission.maxSquads = 8;

    // From here on places are in world metres, not in fractions of the map as in the paint calls.
    // The five calls share one generator, so changing a count also moves the props of the calls
    // after it.
    Scatter(doc, draw, {"PINE_TALL", "PINE_YOUNG", "BIRCH_CLUMP"}, 1500, 4600, 450, 40, error);
    Scatter(doc, draw, {"OAK_BROAD", "SHRUB_LOW", "DEAD_SNAG"}, 3600, 1700, 400, 25, error);
    Scatter(doc, draw, {"BOULDER_LARGE", "BOULDER_SMALL", "ROCK_OUTCROP", "STONE_PILE"}, 5300, 4300,
            350, 20, error);
    Scatter(doc, draw, {"RUIN_WALL", "RUIN_TOWER", "RUIN_ARCH", "CRATER_SHALLOW"}, 2900, 3300, 250,
            12, error);
    Scatter(doc, draw, {"HULL_WRECK", "BARRIER_SEGMENT"}, 2200, 3000, 200, 6, error);
    // Has to return before the builder is made, which takes any text in error for a failure of its
    // own.
    if (!error.empty())
        return;

    MissionBuilder b(doc, error);
    // This script is looked up and not made: a new document is expected to hold it already.
    Script* start = b.FindScript(kStartScriptName);
    // All scripts are made before the first trigger, because Trigger looks its target up by name
    // at once. Their contents are filled in further down.
    Script* intro = b.NewScript("INTRO");
    Script* veteran = b.NewScript("VETERAN");
    Script* ridge = b.NewScript("RIDGE_TAKEN");
    Script* depot = b.NewScript("DEPOT_REACHED");
    Script* mounted = b.NewScript("SQUAD_MOUNTED");
    Script* reinforce = b.NewScript("REINFORCEMENTS");
    Script* ambushA = b.NewScript("AMBUSH_NORTH");
    Script* ambushB = b.NewScript("AMBUSH_SOUTH");
    Script* alarm = b.NewScript("RELAY_ALARM");
    Script* victory = b.NewScript("VICTORY");
    Script* defeat = b.NewScript("DEFEAT");
    if (!b.Ok())
        return;

    // START: the forces, the landing zone, the objectives, the briefing and the triggers.
    {
        ActionValues v = b.Values();
        v.SetSoundTrack("TENSION_LOOP.MPD");
        b.Add(start, ActionType::SoundTrack, v);
    }
    // Team 0 holds the BEL_ types and team 1 the VEX_ types. Pointers are kept for those entities
    // that the orders, triggers and later scripts refer to.
    EntityObject* lancers =
        b.Entity(start, "BEL_LANCER_MBT", "Lancer Platoon", 0, 1100, 4700, 120, 3);
    EntityObject* rifles =
        b.Entity(start, "BEL_RIFLE_SECTION", "Rifle Section Blue", 0, 1200, 4500, 110, 2);
    EntityObject* ifv = b.Entity(start, "BEL_WARDEN_IFV", "Warden Carrier", 0, 1000, 4550, 100);
    EntityObject* scouts = b.Entity(start, "BEL_PATHFINDERS", "Pathfinders", 0, 1300, 4800, 90);
    EntityObject* patrol = b.Entity(start, "VEX_TALON_TANK", "Talon Patrol", 1, 3500, 3800, 270, 2);
    EntityObject* sappers = b.Entity(start, "VEX_SAPPERS", "Sapper Cell", 1, 2900, 3300, 300);
    EntityObject* relay = b.Entity(start, "VEX_RELAY_TOWER", "Relay Tower", 1, 5350, 4500, 0);
    b.Entity(start, "VEX_BARRACKS", "Ridge Barracks", 1, 5100, 4200, 90);
    b.Entity(start, "VEX_PICKET_TURRET", "Picket East", 1, 4800, 4400, 270);
    b.Entity(start, "BEL_FUEL_DEPOT", "Fuel Depot", 0, 3600, 1700, 0);
    // REINFORCEMENTS finds this zone again by its name, so the two texts must stay equal.
    b.DropZone(start, "LZ Dawn", 0, 3, 1000, 4900, 135);
    {
        ActionValues v = b.Values();
        v.SetForce(ForceType::Belmaris);
        v.SetPosition(b.Ground(900, 5000));
        v.SetRotation(135);
        b.Add(start, ActionType::Dropship, v);
        ActionValues e = b.Values();
        e.SetNumber(0);
        e.SetState(true);
        b.Add(start, ActionType::EnableDropship, e);
    }
    {
        // One record serves all three objectives: team and state carry over, while name, position
        // and text are replaced each time. The other scripts look the objectives up by these names
        // to complete them.
        ActionValues v = b.Values();
        v.SetTeam(0);
        v.SetName("Cross the river");
        v.SetPosition(b.Ground(2300, 3300));
        v.SetText("Get the column across the ford below the ruins.");
        v.SetState(true);
        b.Add(start, ActionType::AddPointObjective, v);
        v.SetName("Hold the fuel depot");
        v.SetPosition(b.Ground(3600, 1700));
        v.SetText("Keep the Vexil away from the depot in the south.");
        b.Add(start, ActionType::AddPointObjective, v);
        v.SetName("Destroy the relay");
        v.SetPosition(b.Ground(5350, 4500));
        v.SetText("Bring down the relay tower on the eastern ridge.");
        b.Add(start, ActionType::AddPointObjective, v);
    }
    {
        ActionValues v = b.Values();
        CameraValues camera;
        camera.time = 12;
        camera.smoothMovement = true;
        // The camera points start on the ground and are then raised, by 120 and 80, so the flight
        // keeps its height above the terrain even when another seed changes the hills.
        camera.positionOne = b.Ground(800, 5200);
        camera.positionOne.y += 120;
        camera.rotationOneX = 25;
        camera.rotationOneY = 135;
        camera.positionTwo = b.Ground(4900, 4300);
        camera.positionTwo.y += 80;
        camera.rotationTwoX = 15;
        camera.rotationTwoY = 90;
        camera.filled = true;
        v.SetCamera(camera);
        b.Add(start, ActionType::Camera, v);
    }
    b.Message(start, 0, kBriefing, "BRIEF_OPERATION_DAWN.MPD", "CMDR_HALVORSEN.CUT", 14);
    {
        ActionValues v = b.Values();
        v.SetTeam(0);
        // The hour stands in two places: this count-down and the timer trigger "Hour Is Up" below,
        // which runs DEFEAT. A change to one needs the same change to the other, and to the
        // briefing text.
        v.SetTimer(3600);
        b.Add(start, ActionType::CountDown, v);
    }
    b.OnEntity(start, ActionType::PlayerControl, lancers, [](ActionValues& v) {
        v.SetTeam(0);
        v.SetState(true);
    });
    // Capturing by reference is fine here, as OnEntity calls the function before it returns and
    // does not store it.
    b.OnEntity(start, ActionType::SetDirectOrder, lancers, [&](ActionValues& v) {
        v.SetDirectOrderType(DirectOrderType::Move);
        v.SetPosition(b.Ground(1800, 4100));
        v.SetPositionGiven(true);
    });
    b.OnEntity(start, ActionType::SetDirectOrder, rifles, [&](ActionValues& v) {
        v.SetDirectOrderType(DirectOrderType::Guard);
        // The entity field already holds the unit that receives the order, so the unit to be
        // guarded goes into the list of named objects.
        v.SetNamedObjectKind(RegistryKind::Entity);
        v.SetNamedObjects({ifv});
    });
    b.OnEntity(start, ActionType::SetFallbackOrder, patrol, [&](ActionValues& v) {
        v.SetFallbackOrderType(FallbackOrderType::Patrol);
        std::vector<RoutePoint> route;
        // The first point is the place where the patrol was created, so the route starts under its
        // feet. The height of each point is looked up in the loop.
        const std::pair<float, float> points[] = {
            {3500, 3800}, {3000, 3500}, {2600, 2900}, {3200, 2300}, {3900, 3000}};
        for (const auto& [x, z] : points) {
            const GroundPoint g = b.Ground(x, z);
            route.push_back(RoutePoint{g.x, g.y, g.z, 40});
        }
        v.SetRoute(route);
    });
    b.OnEntity(start, ActionType::SetFallbackOrder, scouts, [&](ActionValues& v) {
        v.SetFallbackOrderType(FallbackOrderType::Scout);
        v.SetPosition(b.Ground(2500, 4000));
        v.SetRange(300);
    });
    b.OnEntity(start, ActionType::SetBehaviour, sappers,
               [](ActionValues& v) { v.SetBehaviour(BehaviourType::Aggressive); });

    b.Trigger(start, TriggerType::NextButton, "Briefing Read", "INTRO");
    // This trigger and the next test the same flag for opposite states, so a start of the mission
    // meets only one of the two conditions. INTRO sets the flag, and the name must be the same in
    // all three places.
    b.Trigger(start, TriggerType::CheckCampaignFlagSet, "Seen Before", "VETERAN",
              [](ActionValues& v) { v.SetSecondName("DAWNBREAK_PLAYED"); });
    b.Trigger(start, TriggerType::CheckCampaignFlagNotSet, "First Time", "INTRO",
              [](ActionValues& v) { v.SetSecondName("DAWNBREAK_PLAYED"); });
    // This trigger and the next both run RIDGE_TAKEN, one for any entity at the ford and the other
    // for the lancers near the ridge.
    b.Trigger(start, TriggerType::AnyEntityEnterArea, "Ford Crossed", "RIDGE_TAKEN",
              [&](ActionValues& v) { b.Area(v, 2300, 3300, 120); });
    b.Trigger(start, TriggerType::EntityEnterArea, "Lancers On Ridge", "RIDGE_TAKEN",
              [&](ActionValues& v) {
                  v.SetEntity(lancers);
                  b.Area(v, 4700, 4300, 250);
              });
    b.Trigger(start, TriggerType::CommandApcEnterArea, "Carrier At Depot", "DEPOT_REACHED",
              [&](ActionValues& v) {
                  v.SetTeam(0);
                  b.Area(v, 3600, 1700, 200);
              });
    // Shares its centre with the carrier's trigger above but has a smaller range, 150 against 200.
    b.Trigger(start, TriggerType::TeamEnterArea, "Vexil At Depot", "DEFEAT", [&](ActionValues& v) {
        v.SetTeam(1);
        b.Area(v, 3600, 1700, 150);
    });
    // Must come after the two triggers it lists, since they are looked up by name while the
    // mission is built. The saturation of 2 equals the number of triggers listed.
    b.Trigger(start, TriggerType::IsTriggered, "Ridge Secured", "REINFORCEMENTS",
              [&](ActionValues& v) {
                  v.SetSaturation(2);
                  v.SetNamedObjectKind(RegistryKind::Trigger);
                  v.SetNamedObjects({b.Scripts().FindTrigger("Ford Crossed"),
                                     b.Scripts().FindTrigger("Lancers On Ridge")});
              });
    b.Trigger(start, TriggerType::PlayerSquadInApc, "Squad Mounted", "SQUAD_MOUNTED",
              [](ActionValues& v) { v.SetState(true); });
    // Has no target script: the two ambush scripts go in as named objects, with a probability of
    // 0.5.
    b.Trigger(start, TriggerType::Random, "Ambush Roll", nullptr, [&](ActionValues& v) {
        v.SetProbability(0.5f);
        v.SetNamedObjectKind(RegistryKind::Script);
        v.SetNamedObjects({ambushA, ambushB});
    });
    b.Trigger(start, TriggerType::Timer, "Hour Is Up", "DEFEAT",
              [](ActionValues& v) { v.SetTimer(3600); });
    // The relay carries two triggers: being attacked runs RELAY_ALARM and its loss runs VICTORY.
    // The pointer ties both to this very entity, not to its type.
    b.Trigger(start, TriggerType::UnderAttack, "Relay Under Fire", "RELAY_ALARM",
              [&](ActionValues& v) { v.SetEntity(relay); });
    b.Trigger(start, TriggerType::WhenKilled, "Relay Down", "VICTORY",
              [&](ActionValues& v) { v.SetEntity(relay); });
    b.Trigger(start, TriggerType::WhenKilled, "Lancers Lost", "DEFEAT",
              [&](ActionValues& v) { v.SetEntity(lancers); });

    // INTRO and VETERAN: the tutorial hint and the campaign flag.
    {
        ActionValues v = b.Values();
        v.SetParameterString("HIGHLIGHT_OBJECTIVES");
        b.Add(intro, ActionType::TutorialThing, v);
    }
    // This is the flag that "Seen Before" and "First Time" test in START; without this action
    // VETERAN would have nothing in this mission to set it off.
    b.Flag(intro, ActionType::SetCampaignFlag, "DAWNBREAK_PLAYED");
    b.Message(veteran, 0, "Back again, Commander? The Vexil have dug in deeper this time.",
              "BEL_ACK_02.MPD", "MAJOR_OKONKWO.CUT", 6);
    b.Flag(veteran, ActionType::UnsetCampaignFlag, "DAWNBREAK_EASY");

    // RIDGE_TAKEN: the first objective done, then on to the depot.
    b.Named(ridge, ActionType::CompleteObjective, RegistryKind::PointObjective,
            {b.Scripts().FindPointObjective("Cross the river")});
    b.Named(ridge, ActionType::RemovePointObjective, RegistryKind::PointObjective,
            {b.Scripts().FindPointObjective("Cross the river")});
    b.Message(ridge, 0, "The ford is ours. Push on to the ridge.", "BEL_ACK_01.MPD",
              "MAJOR_OKONKWO.CUT", 5);
    {
        // REINFORCEMENTS can thus start in two ways, from here and from the trigger "Ridge
        // Secured".
        ActionValues v = b.Values();
        v.SetScript(reinforce);
        b.Add(ridge, ActionType::RunScript, v);
    }

    b.Named(depot, ActionType::CompleteObjective, RegistryKind::PointObjective,
            {b.Scripts().FindPointObjective("Hold the fuel depot")});
    b.OnEntity(mounted, ActionType::UseSpecEq, ifv,
               [](ActionValues& v) { v.SetSpecEq(SpecEqType::Countermeasure1); });

    // REINFORCEMENTS: a second wave dropped in, and the landing zone closed behind it.
    EntityObject* wave =
        b.Entity(reinforce, "BEL_KESTREL_VTOL", "Kestrel Wing", 0, 1100, 4900, 135, 2);
    b.OnEntity(reinforce, ActionType::EnableEntity, wave,
               [](ActionValues& v) { v.SetState(true); });
    b.Named(reinforce, ActionType::RemoveDropzone, RegistryKind::DropZone,
            {static_cast<RegistryItem*>(b.Scripts().FindDropZone("LZ Dawn"))});
    {
        ActionValues v = b.Values();
        v.SetForce(ForceType::Belmaris);
        v.SetTeam(0);
        v.SetPosition(b.Ground(4500, 4100));
        v.SetSpecEqPosition(SpecEqPositionType::SentryAutocannon);
        b.Add(reinforce, ActionType::UseSpecEqPosition, v);
    }

    // The ambushes: one kills the sappers off (they blew themselves up), one removes the patrol
    // and the timer with it.
    b.OnEntity(ambushA, ActionType::KillEntity, sappers);
    // The patrol is the entity made in START. It is removed here, whereas the sappers above are
    // killed.
    b.OnEntity(ambushB, ActionType::RemoveEntity, patrol);
    // Takes away the trigger that runs DEFEAT when team 1 reaches the depot. The other two ways
    // into DEFEAT, the timer and the loss of the lancers, remain.
    b.Named(ambushB, ActionType::DestroyTrigger, RegistryKind::Trigger,
            {b.Scripts().FindTrigger("Vexil At Depot")});

    b.Message(alarm, 1, "Relay under attack! All units to the ridge!", "VEX_OBJECTIVE_LOST.MPD",
              "VEX_OVERSEER.CUT", 4);
    b.Named(victory, ActionType::CompleteObjective, RegistryKind::PointObjective,
            {b.Scripts().FindPointObjective("Destroy the relay")});
    {
        ActionValues v = b.Values();
        v.SetSoundTrack("AFTERMATH.MPD");
        b.Add(victory, ActionType::SoundTrack, v);
    }
    // The outcome comes before the end of the mission, here and in DEFEAT, so that it is already
    // settled when the mission closes.
    b.Team(victory, ActionType::SucceedMission, 0);
    b.Team(victory, ActionType::EndMission, 0);
    b.Team(defeat, ActionType::FailMission, 0);
    b.Team(defeat, ActionType::EndMission, 0);
}

// The multiplayer mission: two teams, a flag and a score zone on a plateau of the ARID
// family, and a time limit.
void BuildRidgeline(MapDocument& doc, Draw& draw, std::string& error) {
    // The family must be chosen before painting, because the type numbers below pick grounds from
    // the family in use.
    if (!doc.textureMap->SelectTextureFamily("ARID")) {
        error = "sample mission: the ARID family does not load";
        return;
    }
    // Brings the tool panel in line with the family just loaded into the texture map.
    doc.toolPanel->SelectLoadedFamily();
    TextureMap& map = *doc.textureMap;
    PaintPath(map, 1, 4, {{0.2f, 0.5f}, {0.5f, 0.45f}, {0.8f, 0.5f}});
    PaintPatch(map, 2, 8, 0.5f, 0.5f);
    // Painted on the same spot as the patch above with half the brush size, so the first patch
    // remains as a ring around it.
    PaintPatch(map, 5, 4, 0.5f, 0.5f);
    PaintPath(map, 4, 3, {{0.3f, 0.2f}, {0.45f, 0.3f}, {0.6f, 0.2f}});
    PaintPath(map, 3, 5, {{0.3f, 0.8f}, {0.5f, 0.72f}, {0.7f, 0.8f}});
    doc.environment.skyModel = "HAZY_MORNING";
    doc.environment.textureStyle = "Desert";
    // 1600 + 3200 / 2 is 3200, the coordinate at which the flag zone and both scatters are
    // centred. The playfield must be set in this function, before MakeMission computes the slope
    // map over it.
    doc.environment.playfieldOriginX = 1600;
    doc.environment.playfieldOriginZ = 1600;
    doc.environment.playfieldAspect = 3200;
    doc.mission.gameType = GameType::Multiplayer;
    doc.mission.maxPlayerTeams = 2;
    doc.mission.maxSquads = 6;
    doc.session.timeLimit = 20;
    doc.session.scoreLimit = 500;
    doc.session.reinforcements = 1;
    doc.session.reinforceInterval = 2;
    doc.session.apcMode = ApcModeType::None;
    doc.session.friendlyFire = 0;
    doc.session.damageFactor = DamageFactorType::Normal;
    Scatter(doc, draw, {"BOULDER_SMALL", "STONE_PILE", "DEAD_SNAG"}, 3200, 3200, 900, 30, error);
    Scatter(doc, draw, {"RUIN_WALL", "BARRIER_SEGMENT"}, 3200, 3200, 200, 8, error);
    if (!error.empty())
        return;

    MissionBuilder b(doc, error);
    Script* start = b.FindScript(kStartScriptName);
    Script* end = b.NewScript("TIME_UP");
    if (!b.Ok())
        return;
    // The landing zones mirror each other: both lie 1300 metres from the flag at x = 3200 and face
    // opposite ways, 90 and 270, which keeps the sides even.
    b.DropZone(start, "West Landing", 0, -1, 1900, 3200, 90);
    b.DropZone(start, "East Landing", 1, -1, 4500, 3200, 270);
    b.Zone(start, ActionType::Multi_FlagZone, "Plateau Flag", 3200, 3200, 80);
    // The two score zones lie 1100 metres north and south of the flag, equally far from both
    // landing zones.
    b.Zone(start, ActionType::Multi_ScoreZone, "North Well", 3200, 4300, 120);
    b.Zone(start, ActionType::Multi_ScoreZone, "South Well", 3200, 2100, 120);
    b.Trigger(start, TriggerType::Multi_TimeLimit, "Time Limit", "TIME_UP");
    {
        // Both teams get the same 100 points from one record in which only the team changes, so
        // their difference in score is not altered.
        ActionValues v = b.Values();
        v.SetTeam(0);
        v.SetNumber(100);
        b.Add(end, ActionType::Multi_AwardScore, v);
        v.SetTeam(1);
        b.Add(end, ActionType::Multi_AwardScore, v);
    }
    b.Team(end, ActionType::EndMission, -1);
}

// Makes, saves and reopens one mission; a message on the way is a fault of the data set.
bool MakeMission(const char* name, std::uint64_t seed,
                 void (*build)(MapDocument&, Draw&, std::string&), std::string& error) {
    // Made first, so that it sees the messages of creating, building, saving and reloading alike.
    // The error string must be empty on entry, or the build and the save are skipped and the
    // result is false.
    MessageRecorder messages;
    const std::string directory = std::string("missions/") + name;
    std::error_code ec;
    // The file system needs the full path, while the document gets the relative one. A directory
    // that already exists is no error.
    std::filesystem::create_directories(BaseDirectory() + "/" + directory, ec);
    if (ec) {
        error = directory + ": cannot create directory";
        return false;
    }
    {
        // The inner block destroys this document before the check below makes another. The build
        // reaches its scripts and database through current objects, so two documents should not be
        // alive at once.
        std::unique_ptr<MapDocument> doc = CreateMapDocument(nullptr);
        if (!doc) {
            error = std::string("sample mission ") + name + ": the map cannot be made";
        } else {
            // Each mission has a generator of its own, so more draws in one do not move the props
            // of the other.
            Draw draw(seed);
            build(*doc, draw, error);
            // Over the mission's own playfield and objects, as a load computes it.
            if (error.empty() && !doc->ComputeSlopeMap())
                error = std::string("sample mission ") + name + ": no slope map";
            // The chain is build, slope map, light map, save; the test of error skips the
            // remaining steps after the first failure.
            if (error.empty() && !doc->GenerateLightMap(nullptr, 0))
                error = std::string("sample mission ") + name + ": no light map";
            // The mission file's first value comes from the C generator.
            std::srand(unsigned(seed));
            // Seeding just before the save matters: use of the C generator by any earlier step can
            // then not change what the file gets.
            if (error.empty() && !doc->SaveMission(directory, name))
                error = std::string("sample mission ") + name + ": cannot save";
        }
    }
    if (error.empty()) {
        // Read back as the editor opens it: nothing may be lost or complained about.
        std::unique_ptr<MapDocument> check = CreateMapDocument(nullptr);
        if (!check || !check->LoadMission(directory, name))
            error = std::string("sample mission ") + name + ": does not load";
    }
    // A message fails the mission even when every step reported success. Only the first is passed
    // on, with its line breaks escaped, after the mission's name or after the error already found.
    if (!messages.entries.empty())
        error +=
            (error.empty() ? std::string("sample mission ") + name + ": " : std::string(": ")) +
            EscapeLineBreaks(messages.entries[0].text);
    return error.empty();
}

} // namespace

bool AddDemoMissions(const std::string& directory, const DemoDataOptions& options,
                     std::string& error) {
    // The document reads the data set through the base directory, as the editor started in
    // it would; mission paths are kept relative to it so that the files name no disk place.
    const std::string previousBase = BaseDirectory();
    // Must precede the mounting, which looks for the archives of the data set just written.
    SetBaseDirectory(directory);
    // Archives still mounted from another directory would otherwise stay in use beside the new
    // ones.
    UnmountAllArchives();
    bool ok = MountGameArchives();
    if (!ok)
        error = directory + ": the archives do not mount";
    // The && chain skips each further mission after a failure, but there is no early return: the
    // clean-up at the end runs in every case. Each mission gets a seed of its own, counted up from
    // the option.
    ok = ok && MakeMission("dawnbreak", options.seed, BuildDawnbreak, error);
    ok = ok && MakeMission("ridgeline", options.seed + 1, BuildRidgeline, error);
    ok = ok && AddBrokenMission(options.seed + 2, error);
    // Undoes the set-up, with the base directory restored last, so that the caller finds it as it
    // was whether or not the missions were made.
    UnmountAllArchives();
    ResetLoadedFileVersion();
    SetBaseDirectory(previousBase);
    return ok;
}

} // namespace moxel::tool
