/*
 * Builds the fixed world that script records are read against: entity, weapon and prop types in
 * the current database, and a slope map beside it. The entity table becomes types by looking up
 * its class, force and branch names, and the weapons are added after the entities they list.
 * MakeScriptWorld leaves it to the caller to run it once, before records are read.
 */
#pragma once
// Shared by the fuzz targets of script records: the types of the demo data's sample missions
// and a few of their own, in a database made once per run.

#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "terrain/SlopeMap.h"
#include "vocabulary/Types.h"

#include <memory>

namespace moxel::fuzz {

struct EntityRow {
    const char* name;
    const char* entityClass;
    const char* force;
    const char* branch;
    float radius;
    moxel::Size3 size;
    std::uint8_t slopeModifier;
};

// The demo data's types that its sample missions place.
inline const EntityRow kDemoEntities[] = {
    {"BEL_FUEL_DEPOT", "BUILDING", "BELMARIS", "BUILDING", 12, {18.75f, 6, 12.5f}, 3},
    {"BEL_KESTREL_VTOL", "SQUAD", "BELMARIS", "AERODYNE", 10, {}, 0},
    {"BEL_LANCER_MBT", "SQUAD", "BELMARIS", "TANK", 7.5f, {}, 0},
    {"BEL_PATHFINDERS", "SQUAD", "BELMARIS", "INFANTRY", 3.5f, {}, 0},
    {"BEL_RIFLE_SECTION", "SQUAD", "BELMARIS", "INFANTRY", 4, {}, 0},
    {"BEL_WARDEN_IFV", "SQUAD", "BELMARIS", "TANK", 6.5f, {}, 0},
    {"VEX_BARRACKS", "BUILDING", "VEXIL", "BUILDING", 15, {31.25f, 7, 18.75f}, 3},
    {"VEX_PICKET_TURRET", "BUILDING", "VEXIL", "FIXEDGUN", 3.5f, {6.25f, 4, 6.25f}, 1},
    {"VEX_RELAY_TOWER", "BUILDING", "VEXIL", "BUILDING", 8, {12.5f, 30, 12.5f}, 2},
    {"VEX_SAPPERS", "SQUAD", "VEXIL", "INFANTRY", 4, {}, 0},
    {"VEX_TALON_TANK", "SQUAD", "VEXIL", "TANK", 7, {}, 0},
};

// The database and slope map the script readers look things up in.
inline void MakeScriptWorld() {
    using namespace moxel;
    CreateDatabase();
    Database& db = *CurrentDatabase();
    // These four give class, force and branch as numbers, so AFFECTOR is class 4, force 4, branch
    // 8 without a name lookup.
    db.AddEntityType("AFFECTED", 3, 3, 7, 0, nullptr, 0, Size3{}, 0);
    db.AddEntityType("AFFECTOR", 4, 4, 8, 0, nullptr, 0, Size3{}, 0);
    db.AddEntityType("TANK", 0, 0, 1, 2, nullptr, 12.5f, Size3{}, 0);
    db.AddEntityType("BUNKER", 1, 0, 5, 3, nullptr, 25, Size3{20, 10, 12.5f}, 2);
    for (const EntityRow& e : kDemoEntities)
        db.AddEntityType(e.name, Types::EntityClassTypeForName(e.entityClass),
                         Types::ForceTypeForName(e.force), Types::BranchTypeForName(e.branch), 0,
                         nullptr, e.radius, e.size, e.slopeModifier);
    db.AddWeapon("LASER", "BEAM", {"TANK"});
    db.AddWeapon("BEL_KM9_CARBINE", "CARBINE_ROUND", {"BEL_RIFLE_SECTION", "BEL_PATHFINDERS"});
    db.AddWeapon("BEL_120_RAILGUN", "RAIL_SLUG", {"BEL_LANCER_MBT"});
    db.AddWeapon("BEL_30MM_AUTOCANNON", "AUTOCANNON_ROUND", {"BEL_WARDEN_IFV", "BEL_LANCER_MBT"});
    db.AddWeapon("BEL_HYDRA_ROCKETS", "HYDRA_ROCKET", {"BEL_KESTREL_VTOL"});
    db.AddWeapon("VEX_NEEDLE_RIFLE", "NEEDLE", {"VEX_SAPPERS"});
    db.AddWeapon("VEX_PLASMA_LANCE", "PLASMA_BOLT", {"VEX_TALON_TANK"});
    db.AddWeapon("VEX_TWIN_COILGUN", "COIL_SLUG", {"VEX_PICKET_TURRET"});
    db.AddPropType("TREE", false, 0, 5, Size3{6.25f, 12, 6.25f});
    db.AddPropType("WALL", true, 1, 10, Size3{25, 3, 12.5f});
    // Static because SetObjectWorld is handed a bare pointer, and the map has to outlive this
    // call.
    static std::unique_ptr<SlopeMap> slope = CreateSlopeMap();
    SetObjectWorld(nullptr, slope.get());
}

} // namespace moxel::fuzz
