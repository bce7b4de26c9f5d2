// Loads arbitrary bytes as a mission's script file and its three localization files (the
// input holds them one after another, cut by a "%%%%" line), under
// the current and one older layout; saves it, reads the saved files back and checks that
// they save to the same bytes; then draws everything and deletes every script, so that the
// release cascades run over whatever the file held.
#include "FuzzSupport.h"

#include "datafiles/TextRecords.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "scripting/ScriptContainer.h"
#include "terrain/SlopeMap.h"
#include "vocabulary/Types.h"

namespace {

using moxel::fuzz::Check;

// Between the script file and each of its three text files in the input.
constexpr std::string_view kFileSeparator = "%%%%\n";

// What follows the header, which names the path.
std::string Body(const std::string& text) {
    const std::size_t at = text.find("//Corvane");
    return at == std::string::npos ? text : text.substr(at);
}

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
const EntityRow kDemoEntities[] = {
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

void MakeWorld() {
    using namespace moxel;
    CreateDatabase();
    Database& db = *CurrentDatabase();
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
    static std::unique_ptr<SlopeMap> slope = CreateSlopeMap();
    SetObjectWorld(nullptr, slope.get());
}

bool Load(const char* stem) {
    const std::string s = stem;
    return moxel::CurrentScriptContainer()->Load(s + ".sct", s + ".mbx", s + ".obn", s + ".obd");
}

bool Save(const char* stem) {
    const std::string s = stem;
    return moxel::CurrentScriptContainer()->Save(s + ".sct", s + ".mbx", s + ".obn", s + ".obd");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moxel::fuzz::Run run;
    static bool made = false;
    if (!made) {
        MakeWorld();
        made = true;
    }
    const std::vector<std::string_view> files =
        moxel::fuzz::SplitInput(data, size, kFileSeparator, 4);
    const char* extensions[] = {".sct", ".mbx", ".obn", ".obd"};
    for (int i = 0; i < 4; ++i)
        run.Write(std::string("in") + extensions[i], files[std::size_t(i)]);

    const char* older[] = {"Moxel Version 3.201", "Moxel Version 3.210", "Moxel Version 3.222",
                           "Moxel Version 3.250", "Moxel Version 3.501"};
    for (const char* version : {moxel::EditorVersion, older[size % 5]}) {
        moxel::LoadedFileVersion = version;
        if (!moxel::CreateScriptContainer() || !Load("in"))
            std::abort();
        moxel::LoadedFileVersion = moxel::EditorVersion;
        if (!Save("a"))
            continue; // an objective not among the names; nothing to compare
        if (!moxel::CreateScriptContainer() || !Load("a") || !Save("b"))
            std::abort();
        for (const char* ext : extensions) {
            const std::string a = Body(run.Read(std::string("a") + ext));
            const std::string b = Body(run.Read(std::string("b") + ext));
            if (a != b) {
                std::fprintf(stderr, "saved once:\n%s\nsaved twice:\n%s\n", a.c_str(), b.c_str());
                std::abort();
            }
        }

        moxel::HeadlessDisplay display(64, 64);
        moxel::ObjectView view;
        view.target = &display.Screen();
        view.display = &display;
        view.scale = 4096;
        view.width = view.height = 64;
        moxel::ScriptContainer& c = *moxel::CurrentScriptContainer();
        moxel::Script* start = c.FindScript(moxel::kStartScriptName);
        if (!start)
            std::abort();
        c.DrawAll(start, view);
        // START may stand anywhere: the file's own replaces the first one.
        while (c.Scripts().size() > 1)
            if (!c.DeleteScriptAt(c.ScriptAt(0) == start ? 1 : 0))
                std::abort();
        while (start->ActionCount() > 0)
            if (!start->DeleteActionAt(0))
                std::abort();
    }
    moxel::DestroyScriptContainer();
    moxel::ResetLoadedFileVersion();
    return 0;
}
