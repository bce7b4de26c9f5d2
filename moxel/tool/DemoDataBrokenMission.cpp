// The broken sample mission "brokenbridge": a gorge cuts the map from north to south, the
// bridge across it is gone, and the designer has not noticed yet. Its scripts are written by
// hand with at least one mistake for every check of `moxel-tool lint`, for designers to try
// the checker on; the map, props and settings are saved by the editor's own document code.

#include "DemoData.h"
#include "DemoDataImages.h"
#include "ScriptFileText.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "refdata/Database.h"
#include "scripting/PropObject.h"
#include "terrain/SlopeMap.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <filesystem>
#include <fstream>

namespace moxel::tool {

namespace {

constexpr const char* kDirectory = "missions/brokenbridge";
constexpr const char* kName = "brokenbridge";

// The gorge: columns of the height map within this distance of the middle lie on its floor.
constexpr int kGorgeHalfWidth = 5;
constexpr int kGorgeMiddle = 256;
constexpr std::uint8_t kGorgeFloor = 2;

std::vector<std::uint8_t> GorgeHeights(std::uint64_t seed) {
    std::vector<std::uint8_t> heights = demo::RollingHeights(demo::Mix(seed));
    for (int row = 0; row < kHeightMapSide; ++row)
        for (int column = kGorgeMiddle - kGorgeHalfWidth; column <= kGorgeMiddle + kGorgeHalfWidth;
             ++column)
            heights[std::size_t(row * kHeightMapSide + column)] = kGorgeFloor;
    return heights;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(BaseDirectory() + "/" + path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out.flush());
}

// The world point of the first impassable slope cell west of the gorge's middle on the row
// through z: the gorge's western wall.
WorldPoint WestWall(const SlopeMap& slope, float z) {
    const std::int32_t row = std::int32_t((1 - z / kMapSize) * float(slope.Height()));
    const std::int32_t middle = slope.Width() / 2;
    std::int32_t column = middle;
    for (std::int32_t x = middle / 2; x < middle; ++x) {
        if (slope.Cell(x, row) == kSlopeImpassable) {
            column = x;
            break;
        }
    }
    const float cell = kMapSize / float(slope.Width());
    return WorldPoint{(float(column) + 0.5f) * cell, kMapSize - (float(row) + 0.5f) * cell};
}

void Props(MapDocument& doc) {
    const Database& db = *CurrentDatabase();
    // None of these stamps the slope map, so that only the gorge decides where units go.
    const struct {
        const char* type;
        float x, z;
    } props[] = {{"PINE_YOUNG", 2000, 3500},
                 {"BIRCH_CLUMP", 2100, 3650},
                 {"PINE_YOUNG", 2250, 3580},
                 {"SHRUB_LOW", 2700, 2900},
                 {"DEAD_SNAG", 3060, 3020},
                 {"STONE_PILE", 3340, 2980},
                 {"BOULDER_SMALL", 4400, 3300},
                 {"PINE_YOUNG", 4500, 2700},
                 // Outside the playfield: the game never shows it.
                 {"BOULDER_SMALL", 300, 6100}};
    for (const auto& p : props)
        if (const PropType* type = db.FindPropType(p.type)) {
            const MapPoint m = WorldToMap(p.x, p.z);
            doc.props->InsertProp(type, doc.layers.MapToGround(m.u, m.v));
        }
}

void Paint(TextureMap& map) {
    // Rock down the gorge, a dirt road from the west up to its edge.
    map.SelectTextureType(4);
    map.SetBrushSize(3);
    for (float v = 0; v <= 1; v += 1.0f / 256)
        map.PaintAt(0.5f, v);
    map.SelectTextureType(2);
    map.SetBrushSize(2);
    for (float u = 0.15f; u <= 0.47f; u += 1.0f / 256)
        map.PaintAt(u, 0.53f);
}

const char kReport[] = "The bridge is down and the gorge is too steep for the carriers.";

const char kBriefing[] =
    "Commander, the Vexil hold the far side of the gorge.~|Cross at the old bridge, take the "
    "far bank and hold it until relieved.";

// What the designer wrote: the faults are marked.
std::string Scripts(const MapDocument& doc) {
    ScriptFileText s(doc.layers);
    s.Script("START");
    s.Action("AddEntity", s.Squad("BEL_RIFLE_SECTION", "Rifles West", 2, 2400, 3000));
    s.Action("AddEntity", s.Squad("BEL_LANCER_MBT", "Lancer", 2, 2300, 3300));
    s.Action("AddEntity", s.Building("BEL_COMMAND_POST", "Forward Post", 2, 2200, 2796.875f));
    // On the gorge's wall.
    const WorldPoint wall = WestWall(*doc.slopeMap, 3100);
    s.Action("AddEntity", s.Squad("BEL_WARDEN_IFV", "Stuck Carrier", 2, wall.x, wall.z));
    // Placed in the hills west of the playfield.
    s.Action("AddEntity", s.Squad("BEL_PATHFINDERS", "Lost Scouts", 2, 200, 3000));
    // A second entity of the same name.
    s.Action("AddEntity", s.Squad("BEL_LANCER_MBT", "Lancer", 2, 2350, 3380));
    s.Action("AddEntity", s.Squad("VEX_SKIRMISHERS", "Bridge Guard", 3, 4000, 3000));
    // Six metres under the far bank.
    s.Action("AddEntity", s.Squad("VEX_SAPPERS", "Buried Sappers", 3, 4200, 2600, -6));
    s.Action("AddDropzone", s.DropZone("LZ West", -1, 2300, 2900));
    s.Action("AddPointObjective", {"0", "0", "4000", "3000", "0", "true"});
    // Nothing ever completes this one.
    s.Action("AddPointObjective", {"0", "1", "4300", "3200", "1", "true"});
    // The second point of the patrol lies across the gorge.
    s.Action("SetFallbackOrder",
             {"Rifles West", "PATROL", "3", "2400", "3000", "4000", "3100", "2500", "3200"});
    s.Action("SetDirectOrder", {"Lancer", "MOVE", "2600", "3400"});
    s.Action("SoundTrack", {"ASSAULT_THEME.MPD"});
    s.Action("MessageBox", {"0", "0", "BRIEF_OPERATION_DAWN.MPD", "10", "CMDR_HALVORSEN.CUT"});
    s.Action("CreateTrigger",
             {"AnyEntityEnterArea", "Far Bank Reached", "FAR_BANK", "4000", "3000", "150"});
    // A timer that runs nothing.
    s.Action("CreateTrigger", {"Timer", "Dusk", "<no script>", "1800"});
    // A misspelt name.
    s.Action("KillEntity", {"Bridge Gaurd"});
    // A flag zone, left over from a multiplayer draft.
    s.Action("Multi_FlagZone", {"Bridgehead", "3000", "3000", "60"});
    // Not an action type of the game.
    s.Action("AddUnit", {"BEL_RIFLE_SECTION"});

    s.Script("FAR_BANK");
    s.Action("CompleteObjective", {"1", "0"});
    // An objective name that no AddPointObjective adds.
    s.Action("CompleteObjective", {"1", "2"});
    // A trigger that no CreateTrigger creates.
    s.Action("DestroyTrigger", {"1", "Bridge Alarm"});
    // A voice file that is not among the game's.
    s.Action("MessageBox", {"0", "1", "BRIDGE_BLOWN.MPD", "6", "MAJOR_OKONKWO.CUT"});
    // A sound track that is not among the game's.
    s.Action("SoundTrack", {"GORGE_AMBIENCE.MPD"});

    // Nothing runs this script; and no script ends the mission.
    s.Script("RETREAT");
    s.Action("RemoveEntity", {"Lancer"});
    return s.Text();
}

} // namespace

bool AddBrokenMission(std::uint64_t seed, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(BaseDirectory() + "/" + kDirectory, ec);
    const std::string base = std::string(kDirectory) + "/" + kName;
    if (ec || !WriteFile(base + "HeightMap.tga", demo::HeightMapFile(GorgeHeights(seed)))) {
        error = std::string(kDirectory) + ": cannot write the height map";
        return false;
    }
    {
        MessageRecorder messages;
        std::unique_ptr<MapDocument> doc = CreateMapDocument(nullptr);
        if (!doc || !doc->ImportHeightMap(base + "HeightMap.tga")) {
            error = "sample mission brokenbridge: the map cannot be made";
            return false;
        }
        Paint(*doc->textureMap);
        doc->environment.skyModel = "OVERCAST";
        doc->environment.sunDirection = 160;
        doc->environment.sunElevation = 35;
        doc->mission.gameType = GameType::SinglePlayer;
        doc->mission.force = ForceType::Belmaris;
        Props(*doc);
        std::srand(unsigned(seed));
        if (!doc->GenerateLightMap(nullptr, 0) || !doc->SaveMission(kDirectory, kName) ||
            !WriteFile(base + ".sct", Scripts(*doc)) ||
            !WriteFile(base + ".mbx", LocalizationText({kBriefing, kReport})) ||
            !WriteFile(base + ".obn", LocalizationText({"Cross the gorge", "Hold the far bank",
                                                        "Blow the bridge"})) ||
            !WriteFile(base + ".obd", LocalizationText({"Get the company across the gorge.",
                                                        "Keep the Vexil off the far bank."}))) {
            error = "sample mission brokenbridge: cannot save";
            return false;
        }
        if (!messages.entries.empty()) {
            error = "sample mission brokenbridge: " + EscapeLineBreaks(messages.entries[0].text);
            return false;
        }
    }
    // It must still open, with the messages of its faults.
    MessageRecorder messages;
    std::unique_ptr<MapDocument> check = CreateMapDocument(nullptr);
    if (!check || !check->LoadMission(kDirectory, kName)) {
        error = "sample mission brokenbridge: does not load";
        return false;
    }
    return true;
}

} // namespace moxel::tool
