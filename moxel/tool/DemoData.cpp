/*
 * Builds a set of invented game data in memory and writes it to a directory, partly as loose files
 * and partly in archives. The tables of units, weapons, props and texture families are turned into
 * text files, while the pictures and maps come from the demo functions. BuildDemoData gathers
 * everything as a list of archive, path and bytes. WriteDemoData writes the loose entries, packs
 * the others one archive at a time and adds the missions last. The tables refer to each other by
 * name, so a renamed unit, weapon or ground has to be changed wherever it is used.
 */
#include "DemoData.h"

#include "DemoDataImages.h"

#include "datafiles/DataArchive.h"
#include "datafiles/OutputFile.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace moxel::tool {

namespace {

using demo::Colour;
using demo::GroundLook;

// ---- the units -------------------------------------------------------------------------

struct UnitSpec {
    // Also the file name of the unit's .ENT file and the key by which weapons and kLooseUnits
    // refer to it.
    const char* name;
    const char* force;  // BELMARIS or VEXIL
    const char* branch; // INFANTRY ... BUILDING
    const char* note;
    // EntityFile derives the armour from this as well.
    float radius;
    const char* weapon; // default weapon, or null
    // A value above zero is what makes EntityFile write the class BUILDING and the footprint, for
    // fixed guns too.
    int slope = 0;      // slope modifier; buildings and fixed guns stand on a footprint
    // Written only when slope is above zero; the other units keep the zeros and their files have
    // no size.
    float size[3] = {0, 0, 0};
};

// Two or more types for every force and branch, in a near-future setting of two powers.
const UnitSpec kUnits[] = {
    {"BEL_RIFLE_SECTION", "BELMARIS", "INFANTRY", "Belmaris line infantry section", 4.0f,
     "BEL_KM9_CARBINE"},
    {"BEL_PATHFINDERS", "BELMARIS", "INFANTRY", "Belmaris light reconnaissance team", 3.5f,
     "BEL_KM9_CARBINE"},
    {"BEL_LANCER_MBT", "BELMARIS", "TANK", "Belmaris Lancer main battle tank", 7.5f,
     "BEL_120_RAILGUN"},
    {"BEL_WARDEN_IFV", "BELMARIS", "TANK", "Belmaris Warden infantry fighting vehicle", 6.5f,
     "BEL_30MM_AUTOCANNON"},
    {"BEL_FIELD_MEDIC_CRAWLER", "BELMARIS", "SUPPORT", "Belmaris tracked ambulance", 6.0f, nullptr},
    {"BEL_SIGNAL_TRUCK", "BELMARIS", "SUPPORT", "Belmaris mobile command and signals", 5.5f,
     "BEL_SMOKE_LAUNCHER"},
    {"BEL_KESTREL_VTOL", "BELMARIS", "AERODYNE", "Belmaris Kestrel attack aerodyne", 10.0f,
     "BEL_HYDRA_ROCKETS"},
    {"BEL_HERON_LIFTER", "BELMARIS", "AERODYNE", "Belmaris Heron transport aerodyne", 12.0f,
     nullptr},
    {"BEL_BASTION_MORTAR",
     "BELMARIS",
     "FIXEDGUN",
     "Belmaris emplaced heavy mortar",
     5.0f,
     "BEL_160_MORTAR",
     2,
     {6.0f, 3.0f, 6.0f}},
    {"BEL_SPIRE_AA",
     "BELMARIS",
     "FIXEDGUN",
     "Belmaris anti-air laser spire",
     4.5f,
     "BEL_SPIRE_LASER",
     2,
     {6.25f, 9.0f, 6.25f}},
    {"BEL_COMMAND_POST",
     "BELMARIS",
     "BUILDING",
     "Belmaris forward command post",
     14.0f,
     nullptr,
     3,
     {25.0f, 8.0f, 18.75f}},
    {"BEL_FUEL_DEPOT",
     "BELMARIS",
     "BUILDING",
     "Belmaris fuel and munitions depot",
     12.0f,
     nullptr,
     3,
     {18.0f, 6.0f, 12.0f}},
    {"BEL_RADAR_DOME",
     "BELMARIS",
     "BUILDING",
     "Belmaris early warning radar",
     9.0f,
     nullptr,
     2,
     {12.5f, 14.0f, 12.5f}},
    {"VEX_SKIRMISHERS", "VEXIL", "INFANTRY", "Vexil skirmisher squad", 4.0f, "VEX_NEEDLE_RIFLE"},
    {"VEX_SAPPERS", "VEXIL", "INFANTRY", "Vexil combat engineers", 4.0f, "VEX_SATCHEL_CHARGE"},
    {"VEX_TALON_TANK", "VEXIL", "TANK", "Vexil Talon hover tank", 7.0f, "VEX_PLASMA_LANCE"},
    {"VEX_RAZORBACK_APC", "VEXIL", "TANK", "Vexil Razorback armoured carrier", 6.5f,
     "VEX_TWIN_COILGUN"},
    {"VEX_REPAIR_RIG", "VEXIL", "SUPPORT", "Vexil field repair rig", 6.0f, nullptr},
    {"VEX_JAMMER_UNIT", "VEXIL", "SUPPORT", "Vexil electronic warfare unit", 5.0f,
     "VEX_EMP_EMITTER"},
    {"VEX_WASP_GUNSHIP", "VEXIL", "AERODYNE", "Vexil Wasp gunship", 9.5f, "VEX_WASP_CANNON"},
    {"VEX_MANTIS_DRONE", "VEXIL", "AERODYNE", "Vexil Mantis strike drone", 6.0f,
     "VEX_SEEKER_MISSILES"},
    {"VEX_HOWL_BATTERY",
     "VEXIL",
     "FIXEDGUN",
     "Vexil Howl artillery battery",
     6.0f,
     "VEX_HOWL_SHELLS",
     2,
     {12.5f, 4.0f, 6.25f}},
    {"VEX_PICKET_TURRET",
     "VEXIL",
     "FIXEDGUN",
     "Vexil automated picket turret",
     3.5f,
     "VEX_TWIN_COILGUN",
     1,
     {6.25f, 4.0f, 6.25f}},
    {"VEX_RELAY_TOWER",
     "VEXIL",
     "BUILDING",
     "Vexil command relay tower",
     8.0f,
     nullptr,
     2,
     {10.0f, 30.0f, 10.0f}},
    {"VEX_BARRACKS",
     "VEXIL",
     "BUILDING",
     "Vexil prefabricated barracks",
     15.0f,
     nullptr,
     3,
     {31.25f, 7.0f, 15.0f}},
    {"VEX_DRONE_FACTORY",
     "VEXIL",
     "BUILDING",
     "Vexil drone assembly plant",
     18.0f,
     nullptr,
     4,
     {37.5f, 12.0f, 25.0f}},
};

// Entity files kept loose on disk beside the archive that holds the rest.
const std::set<std::string> kLooseUnits = {"BEL_RADAR_DOME", "VEX_DRONE_FACTORY"};

// Two decimals keep the quarter steps of the tables exact: 6.25 gives "6.25" and 4 gives "4.00".
std::string Real(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(v));
    return buffer;
}

// Writes each key on one line and its value on the next, with CR LF line ends throughout.
std::string EntityFile(const UnitSpec& u) {
    // The slope decides, not the branch: BEL_SPIRE_AA is a FIXEDGUN with slope 2 and so gets the
    // class BUILDING.
    const bool building = u.slope > 0;
    std::string s = "// " + std::string(u.note) + "\r\n// Moxel demo data\r\n\r\n";
    s += "Class\r\n" + std::string(building ? "BUILDING" : "SQUAD") + "\r\n";
    s += "Force\r\n" + std::string(u.force) + "\r\n";
    s += "Branch\r\n" + std::string(u.branch) + "\r\n";
    if (u.weapon)
        s += "DefaultWeapon\r\n" + std::string(u.weapon) + "\r\n";
    // The footprint comes before the last counted key, or the reader would stop short of it.
    if (building) {
        s += "SlopeModifier\r\n" + std::to_string(u.slope) + "\r\n";
        s += "\t" + Real(u.size[0]) + "\r\n\t" + Real(u.size[1]) + "\r\n\t" + Real(u.size[2]) +
             "\r\n";
    }
    s += "Radius\r\n" + Real(u.radius) + "\r\n";
    s += "DefaultTeam\r\n" + std::string(std::string(u.force) == "BELMARIS" ? "0" : "1") + "\r\n";
    // The product is cut to a whole number; a radius of 7.5 gives 90.
    s +=
        "\r\n// Read by the game only:\r\nArmour\r\n" + std::to_string(int(u.radius * 12)) + "\r\n";
    return s;
}

// ---- weapons ---------------------------------------------------------------------------

struct WeaponSpec {
    const char* name;
    const char* mover;
    // Names from kUnits. Nothing checks them, so a misspelt one goes into the file as it stands.
    // Every unit with a default weapon in kUnits is listed as a user of that weapon here; keep the
    // two tables in step.
    std::vector<const char*> users;
};

const std::vector<WeaponSpec>& Weapons() {
    static const std::vector<WeaponSpec> weapons = {
        {"BEL_KM9_CARBINE", "CARBINE_ROUND", {"BEL_RIFLE_SECTION", "BEL_PATHFINDERS"}},
        {"BEL_MARKSMAN_RIFLE", "HEAVY_ROUND", {"BEL_PATHFINDERS"}},
        {"BEL_SHOULDER_ATGM", "ATGM_MISSILE", {"BEL_RIFLE_SECTION"}},
        {"BEL_120_RAILGUN", "RAIL_SLUG", {"BEL_LANCER_MBT"}},
        {"BEL_30MM_AUTOCANNON", "CANNON_30MM", {"BEL_WARDEN_IFV", "BEL_LANCER_MBT"}},
        {"BEL_SMOKE_LAUNCHER",
         "SMOKE_CANISTER",
         {"BEL_SIGNAL_TRUCK", "BEL_WARDEN_IFV", "BEL_FIELD_MEDIC_CRAWLER"}},
        {"BEL_HYDRA_ROCKETS", "UNGUIDED_ROCKET", {"BEL_KESTREL_VTOL"}},
        {"BEL_DOOR_GUN", "CARBINE_ROUND", {"BEL_HERON_LIFTER"}},
        {"BEL_160_MORTAR", "MORTAR_SHELL", {"BEL_BASTION_MORTAR"}},
        {"BEL_SPIRE_LASER", "LASER_PULSE", {"BEL_SPIRE_AA"}},
        {"VEX_NEEDLE_RIFLE", "NEEDLE_FLECHETTE", {"VEX_SKIRMISHERS", "VEX_SAPPERS"}},
        {"VEX_SATCHEL_CHARGE", "THROWN_CHARGE", {"VEX_SAPPERS"}},
        {"VEX_PLASMA_LANCE", "PLASMA_BOLT", {"VEX_TALON_TANK"}},
        {"VEX_TWIN_COILGUN", "COIL_SLUG", {"VEX_RAZORBACK_APC", "VEX_PICKET_TURRET"}},
        {"VEX_EMP_EMITTER", "EMP_WAVE", {"VEX_JAMMER_UNIT"}},
        {"VEX_WASP_CANNON", "CANNON_30MM", {"VEX_WASP_GUNSHIP"}},
        {"VEX_SEEKER_MISSILES", "SEEKER_MISSILE", {"VEX_MANTIS_DRONE", "VEX_WASP_GUNSHIP"}},
        {"VEX_HOWL_SHELLS", "ARTILLERY_SHELL", {"VEX_HOWL_BATTERY"}},
        {"VEX_REPAIR_ARM", "WELD_ARC", {"VEX_REPAIR_RIG"}},
    };
    return weapons;
}

std::string WeaponsFile() {
    std::string s = "// Weapons and the units that may carry them\r\n// Moxel demo data\r\n\r\n";
    // One counter numbers weapons and movers alike, so the first weapon gets 100, its mover 101
    // and the next weapon 102. A weapon inserted in the middle shifts the numbers of all that
    // follow, and their speeds with them.
    int id = 100;
    for (const WeaponSpec& w : Weapons()) {
        s += "BEGIN WEAPON\r\n\tID " + std::to_string(id++) + "\r\n\t" + w.name + "\r\n";
        for (const char* user : w.users)
            s += "\tUnit\r\n\t" + std::string(user) + "\r\n";
        s += "\tBEGIN MOVER\r\n\t\tID " + std::to_string(id++) + "\r\n\t\t" + w.mover + "\r\n";
        // The counter has already moved on here. For the first weapon it is 102: 102 * 37 = 3774,
        // the remainder by 600 is 174, and the speed is 254. Speeds lie between 80 and 679.
        s += "\t\tSpeed\r\n\t\t" + std::to_string(80 + (id * 37) % 600) + "\r\n";
        s += "\tEND MOVER\r\nEND WEAPON\r\n\r\n";
    }
    return s;
}

// ---- props, skies, media ---------------------------------------------------------------

struct PropSpec {
    const char* name;
    bool collision;
    // May be zero. In contrast to the units, the slope and the size are written for every prop.
    int slope;
    float radius;
    float size[3];
};

const PropSpec kProps[] = {
    {"PINE_TALL", true, 1, 3.0f, {6.25f, 22.0f, 6.25f}},
    {"PINE_YOUNG", true, 0, 2.0f, {3.0f, 9.0f, 3.0f}},
    {"OAK_BROAD", true, 2, 5.5f, {12.5f, 16.0f, 12.5f}},
    {"BIRCH_CLUMP", true, 0, 4.0f, {8.0f, 14.0f, 8.0f}},
    {"DEAD_SNAG", false, 0, 1.5f, {2.0f, 10.0f, 2.0f}},
    {"SHRUB_LOW", false, 0, 2.0f, {4.0f, 1.5f, 4.0f}},
    {"BOULDER_LARGE", true, 3, 4.5f, {10.0f, 5.0f, 8.0f}},
    {"BOULDER_SMALL", true, 0, 1.5f, {3.0f, 1.5f, 3.0f}},
    {"ROCK_OUTCROP", true, 4, 9.0f, {25.0f, 9.0f, 18.75f}},
    {"STONE_PILE", false, 0, 2.0f, {4.0f, 1.0f, 4.0f}},
    {"CRATER_SHALLOW", false, 2, 6.0f, {12.5f, 1.0f, 12.5f}},
    {"RUIN_WALL", true, 2, 6.0f, {18.75f, 4.0f, 3.0f}},
    {"RUIN_TOWER", true, 3, 5.0f, {9.0f, 20.0f, 9.0f}},
    {"RUIN_ARCH", true, 1, 5.0f, {12.5f, 8.0f, 4.0f}},
    {"HULL_WRECK", true, 3, 11.0f, {31.25f, 7.0f, 12.5f}},
    {"BARRIER_SEGMENT", true, 1, 3.0f, {6.25f, 2.0f, 1.0f}},
};

std::string PropsFile() {
    std::string s = "// Props: name, collision, slope modifier, radius, size x, y, z\r\n"
                    "// Moxel demo data\r\n\r\n";
    // The values carry no keys, so their order is the format: name, collision, slope, radius and
    // the three sizes. A new field would shift all that come after it.
    for (const PropSpec& p : kProps) {
        s += "PROP\r\n\t" + std::string(p.name) + "\r\n\t" + (p.collision ? "true" : "false") +
             "\r\n\t" + std::to_string(p.slope) + "\r\n\t" + Real(p.radius) + "\r\n";
        for (float v : p.size)
            s += "\t" + Real(v) + "\r\n";
        s += "\r\n";
    }
    return s;
}

const char* const kSkies[] = {"CLEAR_NOON", "HAZY_MORNING", "OVERCAST",
                              "STORMFRONT", "AMBER_DUSK",   "STARLIT_NIGHT"};

std::string SkiesFile() {
    std::string s = "// Sky models\r\n// Moxel demo data\r\n\r\n";
    for (const char* sky : kSkies)
        s += "SKY\r\n\t" + std::string(sky) + "\r\n";
    return s;
}

// The data files and the catalogue are both made from these arrays of media names, so a name added
// here appears in both.
const char* const kVoiceFiles[] = {"BEL_ACK_01.MPD",         "BEL_ACK_02.MPD",
                                   "BEL_UNDER_FIRE.MPD",     "VEX_ACK_01.MPD",
                                   "VEX_OBJECTIVE_LOST.MPD", "BRIEF_OPERATION_DAWN.MPD"};
const char* const kSoundtracks[] = {"TENSION_LOOP.MPD", "ASSAULT_THEME.MPD", "AFTERMATH.MPD"};
const char* const kSpeakerMovies[] = {"CMDR_HALVORSEN.CUT", "MAJOR_OKONKWO.CUT",
                                      "VEX_OVERSEER.CUT"};

// Stand-ins: the editor only lists these files, the game plays them.
std::string Placeholder(const std::string& kind, const std::string& name) {
    return "MOXEL DEMO PLACEHOLDER " + kind + "\r\n" + name + "\r\n";
}

// ---- texture families ------------------------------------------------------------------

struct GroundSpec {
    const char* name;
    GroundLook look;
};

struct FamilySpec {
    const char* name;
    // Goes in front of each texture name. The textures of all families share one directory, and
    // the prefix keeps them apart.
    const char* prefix; // of the texture names
    // On disk rather than in the archives; the one loose family is listed first and so is
    // the one a new map starts with.
    bool loose;
    // Their order is the order of the types in the family file. The first one also serves LookOf
    // as its fallback.
    std::vector<GroundSpec> grounds;
    // Related pairs, each listed by both its types. They form a tree: no type is related to
    // two types that are related to each other, nor through a longer cycle. In a cycle a
    // transition between two of its types is no neighbour for a third, and painting bridges
    // that ask for each other without end (TextureMap's guard then refuses the paint).
    struct Pair {
        // The order of the two matters: it fixes the texture name, and the type named second is
        // the one that gets the second set.
        const char* a;
        const char* b;
    };
    std::vector<Pair> pairs;
};

// Each family has one pair fewer than it has grounds, as a tree must: six grounds and five pairs
// in TEMPERATE. A new ground therefore comes with exactly one new pair. The list is built on first
// use and kept, so references into it stay valid.
const std::vector<FamilySpec>& Families() {
    static const std::vector<FamilySpec> families = {
        {"TEMPERATE",
         "TE",
         true,
         {
             {"GRASS", {{52, 88, 34}, {98, 140, 54}, 4, 10.0f}},
             {"MEADOW", {{80, 112, 42}, {134, 160, 72}, 5, 9.0f, {226, 214, 96}, 0.012f}},
             {"DIRT", {{92, 70, 46}, {140, 108, 72}, 4, 9.0f, {156, 146, 126}, 0.02f}},
             {"SAND", {{188, 166, 118}, {226, 206, 158}, 3, 6.0f}},
             {"ROCK", {{96, 94, 90}, {152, 148, 140}, 3, 8.0f, {0, 0, 0}, 0.0f, 0.025f}},
             {"MUD", {{62, 50, 34}, {98, 80, 56}, 4, 7.0f, {54, 60, 58}, 0.03f}},
         },
         {{"GRASS", "MEADOW"},
          {"GRASS", "DIRT"},
          {"GRASS", "SAND"},
          {"GRASS", "ROCK"},
          {"DIRT", "MUD"}}},
        {"ARID",
         "AR",
         false,
         {
             {"DUST", {{172, 136, 94}, {208, 174, 126}, 3, 7.0f}},
             {"GRAVEL", {{118, 112, 102}, {168, 160, 146}, 6, 10.0f, {78, 74, 68}, 0.09f}},
             {"CLAYPAN", {{166, 106, 68}, {202, 142, 98}, 3, 6.0f, {0, 0, 0}, 0.0f, 0.03f}},
             {"SCRUB", {{128, 120, 76}, {162, 152, 98}, 5, 9.0f, {70, 92, 44}, 0.04f}},
             {"BASALT", {{38, 38, 42}, {78, 76, 80}, 4, 8.0f, {0, 0, 0}, 0.0f, 0.02f}},
             {"SALTFLAT", {{212, 210, 202}, {242, 240, 234}, 3, 4.0f, {0, 0, 0}, 0.0f, 0.012f}},
         },
         {{"DUST", "GRAVEL"},
          {"DUST", "CLAYPAN"},
          {"DUST", "SCRUB"},
          {"GRAVEL", "BASALT"},
          {"CLAYPAN", "SALTFLAT"}}},
        {"WINTER",
         "WI",
         false,
         {
             {"SNOW", {{212, 220, 230}, {246, 250, 255}, 3, 4.0f}},
             {"ICE", {{148, 184, 208}, {198, 224, 240}, 3, 5.0f, {0, 0, 0}, 0.0f, 0.015f}},
             {"TUNDRA", {{94, 98, 70}, {136, 132, 98}, 5, 9.0f, {150, 60, 52}, 0.01f}},
             {"SCREE", {{108, 108, 110}, {162, 162, 166}, 6, 11.0f, {70, 70, 74}, 0.08f}},
             {"PINEFLOOR", {{68, 52, 32}, {106, 82, 50}, 5, 9.0f, {44, 72, 40}, 0.05f}},
         },
         {{"SNOW", "ICE"}, {"SNOW", "TUNDRA"}, {"SNOW", "SCREE"}, {"TUNDRA", "PINEFLOOR"}}},
    };
    return families;
}

// Gives names such as TE_GRASS_MEADOW. The family file and the texture file names both take the
// base from here, which keeps the relations pointing at pictures that exist.
std::string PairBase(const FamilySpec& f, const FamilySpec::Pair& p) {
    return std::string(f.prefix) + "_" + p.a + "_" + p.b;
}

// Turns each pair into two relations, one for each direction, which share a base. In TEMPERATE,
// DIRT gets GRASS with base TE_GRASS_DIRT as the second set, and MUD with base TE_DIRT_MUD as the
// first set.
DemoFamily DescribeFamily(const FamilySpec& f) {
    DemoFamily d;
    d.name = f.name;
    for (const GroundSpec& g : f.grounds)
        d.types.push_back(g.name);
    // Going through the types on the outside groups the relations by type, in the order of the
    // type list.
    for (const std::string& type : d.types) {
        for (const FamilySpec::Pair& p : f.pairs) {
            if (type == p.a)
                d.relations.push_back({type, p.b, PairBase(f, p), false});
            else if (type == p.b)
                d.relations.push_back({type, p.a, PairBase(f, p), true});
        }
    }
    return d;
}

std::string FamilyFile(const DemoFamily& d) {
    std::string s = "// Texture family " + d.name + "\r\n// Moxel demo data\r\n\r\n<TYPES>\r\n";
    for (const std::string& t : d.types)
        s += "\t" + t + "\r\n";
    s += "</TYPES>\r\n";
    for (const std::string& t : d.types) {
        s += "\r\n<TYPE>\r\n\t" + t + "\r\n<RELATIONS>\r\n";
        for (const DemoRelation& r : d.relations) {
            // A relation of the second set has a 1 added to its base: GRASS lists DIRT with
            // TE_GRASS_DIRT, and DIRT lists GRASS with TE_GRASS_DIRT1.
            if (r.type == t)
                s += "\t" + r.partner + "\r\n\t" + r.base + (r.secondSet ? "1" : "") + "\r\n";
        }
        s += "</RELATIONS>\r\n";
    }
    return s;
}

// Derives a seed of its own for each name from the one general seed, by mixing in the characters
// one after the other. Changing how it works changes the pictures for every seed.
std::uint64_t NameSeed(std::uint64_t seed, const std::string& name) {
    std::uint64_t h = demo::Mix(seed);
    // Read as unsigned so that a byte above 0x7F is not sign-extended before the XOR, which would
    // make the result depend on the platform's char.
    for (unsigned char c : name)
        h = demo::Mix(h ^ c);
    return h;
}

// A type that is no ground of the family gets the look of the first ground and no error, so a
// misspelt pair shows only in the picture.
const GroundLook& LookOf(const FamilySpec& f, const char* type) {
    for (const GroundSpec& g : f.grounds) {
        if (std::string(g.name) == type)
            return g.look;
    }
    return f.grounds.front().look;
}

// ---- the archives ----------------------------------------------------------------------

const char* const kData0 = "data0.sdf";
const char* const kMusic = "music.sdf";
const char* const kGraphics = "graphics.sdf";
const char* const kMoxelData = "moxeldata.sdf";

} // namespace

// Together the four archives cover versions 5, 6 and 7 and the four combinations of scrambling and
// compression. WriteDemoData packs only what is listed here; a file assigned to any other archive
// name would be written nowhere.
const std::vector<DemoArchive>& DemoArchives() {
    static const std::vector<DemoArchive> archives = {
        {kData0, 5, true, false},
        {kMusic, 6, false, true},
        {kGraphics, 7, true, true},
        {kMoxelData, 7, false, false},
    };
    return archives;
}

// Lists the bare names, without directories or extensions added, from the same tables that
// BuildDemoData writes out. It is filled once, on first use.
const DemoCatalogue& DemoDataCatalogue() {
    static const DemoCatalogue catalogue = [] {
        DemoCatalogue c;
        for (const UnitSpec& u : kUnits)
            c.entityTypes.push_back(u.name);
        for (const WeaponSpec& w : Weapons())
            c.weapons.push_back(w.name);
        for (const PropSpec& p : kProps)
            c.props.push_back(p.name);
        c.skies.assign(std::begin(kSkies), std::end(kSkies));
        c.voiceFiles.assign(std::begin(kVoiceFiles), std::end(kVoiceFiles));
        c.soundtracks.assign(std::begin(kSoundtracks), std::end(kSoundtracks));
        c.speakerMovies.assign(std::begin(kSpeakerMovies), std::end(kSpeakerMovies));
        for (const FamilySpec& f : Families())
            c.families.push_back(DescribeFamily(f));
        return c;
    }();
    return catalogue;
}

// Only fills the list and touches no disk. Paths are relative and use '/', and each entry says
// which archive it belongs to.
std::vector<DemoFile> BuildDemoData(const DemoDataOptions& options) {
    const std::uint64_t seed = options.seed;
    std::vector<DemoFile> files;
    // A null archive becomes an empty name, which WriteDemoData takes as a loose file.
    auto add = [&](const char* archive, const std::string& path, std::string bytes) {
        files.push_back({archive ? archive : "", path, std::move(bytes)});
    };

    // The units named in kLooseUnits stay outside the archive, so entity files are found in both
    // places.
    for (const UnitSpec& u : kUnits)
        add(kLooseUnits.count(u.name) ? nullptr : kData0,
            "entfiles/" + std::string(u.name) + ".ENT", EntityFile(u));
    add(kData0, "managementdata/weapons.txt", WeaponsFile());
    add(nullptr, "moxeldata/props.txt", PropsFile());
    add(nullptr, "moxeldata/skies.txt", SkiesFile());
    for (const char* v : kVoiceFiles)
        add(nullptr, "sound/voice/" + std::string(v), Placeholder("VOICE", v));
    for (const char* t : kSoundtracks)
        add(kMusic, "sound/soundtrack/" + std::string(t), Placeholder("SOUNDTRACK", t));
    for (const char* m : kSpeakerMovies)
        add(nullptr, "movie/briefing/" + std::string(m), Placeholder("SPEAKER MOVIE", m));

    // A loose family has its description and its pictures on disk. For the others the two are
    // split: the .FAM file goes into moxeldata.sdf and the pictures into graphics.sdf.
    for (const FamilySpec& f : Families()) {
        add(f.loose ? nullptr : kMoxelData,
            "moxeldata/texturefamilies/" + std::string(f.name) + ".FAM",
            FamilyFile(DescribeFamily(f)));
        for (const FamilySpec::Pair& p : f.pairs) {
            const std::string base = PairBase(f, p);
            // The seed of a ground depends on the family and the ground but not on the pair. GRASS
            // thus has the same look and seed in all four of its TEMPERATE pairs; only the last
            // seed belongs to the pair itself.
            const auto pictures = demo::PairTextures(
                LookOf(f, p.a), NameSeed(seed, f.name + std::string(p.a)), LookOf(f, p.b),
                NameSeed(seed, f.name + std::string(p.b)), NameSeed(seed, base));
            // Files are numbered from 1, so the first picture of a pair is, for instance,
            // TE_GRASS_MEADOW1.TGA.
            for (std::size_t n = 0; n < pictures.size(); ++n)
                add(f.loose ? nullptr : kGraphics,
                    "textures/" + base + std::to_string(n + 1) + ".TGA", pictures[n]);
        }
    }

    const std::string defaults = "moxeldata/defaultdata/";
    // The height map and the light map are made from the same heights, so the light fits the
    // ground. Giving either its own seed would break that match.
    const std::vector<std::uint8_t> heights = demo::RollingHeights(NameSeed(seed, "heights"));
    add(kMoxelData, defaults + "defaultheightmap.tga", demo::HeightMapFile(heights));
    add(kMoxelData, defaults + "defaultlightmap.tga", demo::LightMapFile(heights));
    add(kMoxelData, defaults + "defaultbumpmap.tga", demo::BumpMapFile(NameSeed(seed, "bump")));
    add(kMoxelData, defaults + "defaultcloudmap.tga", demo::CloudMapFile(NameSeed(seed, "clouds")));
    add(kMoxelData, defaults + "minimapalpha.tga", demo::MiniMapAlphaFile());
    add(kMoxelData, defaults + "minimapborder.tga", demo::MiniMapBorderFile());
    add(kMoxelData, defaults + "megamapborder.tga", demo::MegaMapBorderFile());

    // The archive names are spelled out in this text; a change to the list of archives has to be
    // made here too.
    add(nullptr, "DEMO-DATA.TXT",
        "Invented game data written by \"moxel-tool demo-data\" (seed " + std::to_string(seed) +
            ").\r\nStart the editor in this directory to try it; the archives data0.sdf,\r\n"
            "music.sdf, graphics.sdf and moxeldata.sdf hold part of it, the rest lies loose.\r\n");
    return files;
}

namespace {

bool WriteFileUnder(const std::string& root, const DemoFile& f, std::string& error) {
    // The path must be relative, because joining an absolute one would discard the root.
    const std::filesystem::path target = std::filesystem::path(root) / f.path;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // Tests the error code and not the return value, which is also false when the directory
    // already exists.
    if (ec) {
        error = target.parent_path().string() + ": cannot create directory: " + ec.message();
        return false;
    }
    if (!WriteWholeFile(target.string(), f.bytes.data(), f.bytes.size())) {
        error = target.string() + ": cannot write";
        return false;
    }
    return true;
}

// A scratch directory that is removed with everything in it when it goes.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& parent) {
        std::string pattern = parent + "/.demo-data-XXXXXX";
        // mkdtemp replaces the six X characters in place, so the pattern holds the real name
        // afterwards. On failure path stays empty.
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchDirectory() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    // Two copies would both remove the same directory, the first while the other is still in use.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when the directory could not be created; test it before use.
    std::string path;
};

} // namespace

// Returns false with error filled at the first step that fails. Files and archives written before
// that stay on disk; only the scratch directories are removed.
bool WriteDemoData(const std::string& directory, const DemoDataOptions& options,
                   std::string& error) {
    std::error_code ec;
    const std::string root = std::filesystem::absolute(directory, ec).lexically_normal().string();
    // An empty name is refused outright, so that it cannot end up meaning the current directory.
    if (ec || directory.empty()) {
        error = directory + ": not a usable directory";
        return false;
    }
    // An existing directory is no error here, so the data may be written into one that already
    // holds files.
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root)) {
        error = root + ": cannot create directory";
        return false;
    }

    // Holds pointers into the list below, which is const and lives to the end of the function, so
    // they stay valid while the archives are packed.
    std::map<std::string, std::vector<const DemoFile*>> packed;
    const std::vector<DemoFile> files = BuildDemoData(options);
    for (const DemoFile& f : files) {
        if (f.archive.empty()) {
            if (!WriteFileUnder(root, f, error))
                return false;
        } else {
            packed[f.archive].push_back(&f);
        }
    }
    for (const DemoArchive& a : DemoArchives()) {
        // A new directory for every archive, removed at the end of its turn and on each early
        // return. Sharing one would pack the members of the earlier archives again.
        ScratchDirectory scratch(root);
        if (scratch.path.empty()) {
            error = root + ": cannot create a scratch directory";
            return false;
        }
        for (const DemoFile* f : packed[a.name]) {
            if (!WriteFileUnder(scratch.path, *f, error))
                return false;
        }
        SdfPackOptions pack;
        pack.version = a.version;
        pack.scramble = a.scramble;
        pack.compress = a.compress;
        // The archive goes into the root, outside the directory being packed.
        if (!PackDirectory(scratch.path, root + "/" + a.name, pack, error))
            return false;
    }
    // Runs last, when the loose files and all the archives are in place. It receives the root and
    // the options, not the list of files.
    return AddDemoMissions(root, options, error);
}

} // namespace moxel::tool
