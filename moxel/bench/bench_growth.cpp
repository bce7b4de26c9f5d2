// How the costs that depend on the amount of data grow with it. Each row makes its input at
// three sizes, four times apart, in a scratch directory and times each size (best of up to
// three runs). The counters give the best times in seconds (small, mid, large) and, between
// neighbouring sizes, how much the time per record grows when the input doubles:
// (t(next) / t(this)) ^ (1 / 2) / 2, 1 for a cost in proportion to the input, 2 for one that
// grows with its square (growth_a, growth_b; target: at most 1.3 each).
//
//   BM_EntityFilesLowerCase  the reference data load of a new map (database and object tree)
//                            with 1k, 4k, 16k entity files loose in "entfiles", named in
//                            lower case, so that every open matches letter case on disk.
//   BM_EntityFilesUpperCase  the same with upper-case names, found as they are asked for.
//   BM_EntityFilesInArchive  the same with the entity files as members of data0.sdf.
//   BM_PropsTxt              the same with 1k, 4k, 16k records in "moxeldata/props.txt", in no
//                            order of their names.
//   BM_MissionProps          check of a mission (open, then close, as moxel-tool check does)
//                            whose prop file holds 16k, 64k, 256k props.
//   BM_MissionEntities       check of a mission whose START script adds 16k, 64k, 256k
//                            entities (buildings and squads of every demo type), every fourth
//                            named by an action of a second script.
//
// The inputs are left to settle before the first run, as installed game data has: look-ups
// trust what they remember of a directory or an archive only once it has not changed for a
// moment.

#include "bench/BenchSupport.h"
#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"
#include "datafiles/FileStamp.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "refdata/Database.h"
#include "refdata/GameArchives.h"
#include "refdata/ObjectTree.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "tool/DemoData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace moxel;
using bench::BestSeconds;
using bench::Clock;
using bench::SecondsSince;

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out)
        std::abort();
}

// A fixed scramble of 0..n-1, so that names come in no order.
std::uint32_t Scrambled(std::uint32_t i, std::uint32_t n) {
    return std::uint32_t((std::uint64_t(i) * 2654435761u) % n);
}

std::string Numbered(const char* prefix, std::uint32_t i) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%06u", prefix, i);
    return buffer;
}

enum class EntityPlace { LowerCase, UpperCase, Archive };

// The reference data a load needs, with `entities` entity files (the demo's files over again,
// under new names) placed as asked, and `props` prop records (the demo's records under new
// names; 0 for the demo's own file).
void MakeReferenceData(const std::string& root, std::uint32_t entities, EntityPlace place,
                       std::uint32_t props) {
    std::vector<std::string> entityTemplates;
    std::string weapons, propsFile, skies;
    for (const tool::DemoFile& f : tool::BuildDemoData(tool::DemoDataOptions{})) {
        if (f.path.starts_with("entfiles/"))
            entityTemplates.push_back(f.bytes);
        else if (f.path == "managementdata/weapons.txt")
            weapons = f.bytes;
        else if (f.path == "moxeldata/props.txt")
            propsFile = f.bytes;
        else if (f.path == "moxeldata/skies.txt")
            skies = f.bytes;
    }
    const fs::path base(root);
    WriteText(base / "managementdata/weapons.txt", weapons);
    WriteText(base / "moxeldata/skies.txt", skies);
    if (props > 0) {
        const auto& catalogue = tool::DemoDataCatalogue();
        std::string text = "// Props\r\n\r\n";
        for (std::uint32_t i = 0; i < props; ++i) {
            // A demo record with its name replaced.
            const std::string& demoName = catalogue.props[i % catalogue.props.size()];
            const std::size_t at = propsFile.find("PROP\r\n\t" + demoName + "\r\n");
            const std::size_t end = propsFile.find("\r\n\r\n", at);
            std::string record = propsFile.substr(at, end + 4 - at);
            record.replace(7, demoName.size(), Numbered("PROP_", Scrambled(i, props)));
            text += record;
        }
        propsFile = text;
    }
    WriteText(base / "moxeldata/props.txt", propsFile);

    const fs::path entityRoot = place == EntityPlace::Archive ? base / "packed" : base;
    for (std::uint32_t i = 0; i < entities; ++i) {
        std::string name = Numbered("unit_", i) + ".ent";
        if (place != EntityPlace::LowerCase)
            name = ToUpper(name);
        WriteText(entityRoot / "entfiles" / name, entityTemplates[i % entityTemplates.size()]);
    }
    if (place == EntityPlace::Archive) {
        SdfPackOptions options;
        options.version = 5;
        options.scramble = true;
        std::string error;
        if (!PackDirectory((base / "packed").string(), (base / "data0.sdf").string(), options,
                           error))
            std::abort();
        fs::remove_all(base / "packed");
    }
}

// A mission beside the demo's dawnbreak with its own prop file or script file.
std::string MakeMission(const std::string& game, const std::string& name, std::uint32_t props,
                        std::uint32_t entities) {
    const fs::path from = fs::path(game) / "missions/dawnbreak";
    const fs::path to = fs::path(game) / "missions" / name;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), to / entry.path().filename());
    const auto& catalogue = tool::DemoDataCatalogue();
    std::uint32_t state = 7;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    char line[256];
    if (props > 0) {
        std::string text = "//missions/x/dawnbreak.prp\r\n//Corvane Prop File\r\n//Moxel "
                           "Version 3.601\r\n\r\n";
        for (std::uint32_t i = 0; i < props; ++i) {
            std::snprintf(line, sizeof line,
                          "\tPROP\r\n\t\t//type (mdl file)\r\n\t\t%s\r\n\t\t//collision "
                          "type\r\n\t\tNone\r\n\t\t//position (x,y,z)\r\n\t\t%f\r\n\t\t%f\r\n\t\t"
                          "%f\r\n\t\t//rotation\r\n\t\t%f\r\n\r\n",
                          catalogue.props[i % catalogue.props.size()].c_str(), 100 + 6200 * next(),
                          50.0, 100 + 6200 * next(), 6.28 * next());
            text += line;
        }
        WriteText(to / "dawnbreak.prp", text);
    }
    if (entities > 0) {
        std::string text = "//missions/x/dawnbreak.sct\r\n//Corvane Script File\r\n//Moxel "
                           "Version 3.601\r\n\r\nSCRIPT\r\nSTART\r\n\r\n";
        for (std::uint32_t i = 0; i < entities; ++i) {
            std::snprintf(line, sizeof line,
                          "\tAddEntity\r\n\t\tENTITY\r\n\t\t//name\r\n\t\tUnit %u\r\n\t\t//entity "
                          "id (.ent filename)\r\n\t\t%s\r\n\t\t//team\r\n\t\t%u\r\n\t\t//"
                          "weapontype\r\n\t\t<no weapon>\r\n\t\t//position (x,y,z)\r\n\t\t%f\r\n"
                          "\t\t%f\r\n\t\t%f\r\n\t\t//rotation\r\n\t\t%f\r\n\r\n",
                          i, catalogue.entityTypes[i % catalogue.entityTypes.size()].c_str(), i % 2,
                          100 + 6200 * next(), 50.0, 100 + 6200 * next(), 6.28 * next());
            text += line;
        }
        text += "ENDSCRIPT\r\n\r\n";
        // Every fourth entity is named by an action of a later script, tied after reading.
        text += "SCRIPT\r\nLATER\r\n\r\n";
        for (std::uint32_t i = 0; i < entities; i += 4) {
            std::snprintf(line, sizeof line, "\tKillEntity\r\n\t\t//entity\r\n\t\tUnit %u\r\n",
                          (i * 7) % entities);
            text += line;
        }
        text += "ENDSCRIPT\r\n\r\n";
        WriteText(to / "dawnbreak.sct", text);
    }
    return (to / "dawnbreak.map").string();
}

struct Sizes {
    std::uint32_t counts[3];
    const char* label;
};
const Sizes kDataSizes = {{1000, 4000, 16000}, "1k, 4k, 16k"};
const Sizes kMissionSizes = {{16000, 64000, 256000}, "16k, 64k, 256k"};

// Every input, made once and left to settle.
struct Inputs {
    Inputs() : scratch("bench_growth"), game("bench_growth_game") {
        const fs::path base(scratch.Path());
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t n = kDataSizes.counts[i];
            lowerCase[i] = (base / ("lower" + std::to_string(n))).string();
            MakeReferenceData(lowerCase[i], n, EntityPlace::LowerCase, 0);
            upperCase[i] = (base / ("upper" + std::to_string(n))).string();
            MakeReferenceData(upperCase[i], n, EntityPlace::UpperCase, 0);
            archive[i] = (base / ("archive" + std::to_string(n))).string();
            MakeReferenceData(archive[i], n, EntityPlace::Archive, 0);
            propsTxt[i] = (base / ("props" + std::to_string(n))).string();
            MakeReferenceData(propsTxt[i], 0, EntityPlace::UpperCase, n);
            const std::uint32_t m = kMissionSizes.counts[i];
            missionProps[i] = MakeMission(game.Directory(), "props" + std::to_string(m), m, 0);
            missionEntities[i] =
                MakeMission(game.Directory(), "entities" + std::to_string(m), 0, m);
        }
        UnmountAllArchives();
        std::this_thread::sleep_for(std::chrono::duration<double>(FileSettleSeconds() + 0.2));
    }

    test::ScratchDirectory scratch;
    bench::DemoGame game;
    std::string lowerCase[3], upperCase[3], archive[3], propsTxt[3];
    std::string missionProps[3], missionEntities[3];
};

Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

// The reference data load of a new map in `directory`, with the tool panel's tree.
void LoadReferenceData(const std::string& directory, std::size_t expectedEntities,
                       std::size_t expectedProps) {
    UnmountAllArchives();
    if (!StartInGameDirectory(directory))
        std::abort();
    ObjectTree tree;
    DestroyDatabase();
    if (!CreateDatabase())
        std::abort();
    Database& db = *CurrentDatabase();
    db.SetObjectTree(&tree);
    if (!db.Load() || db.EntityTypes().size() < expectedEntities ||
        db.PropTypes().size() < expectedProps)
        std::abort();
    // The panel reads the tree once the load is done.
    benchmark::DoNotOptimize(tree.PropRoot()->children.size());
    DestroyDatabase();
}

// moxel-tool check: the mission opened as Open does, then closed.
void CheckMission(const std::string& game, const std::string& mapPath, std::size_t props,
                  std::size_t entities) {
    UnmountAllArchives();
    if (!StartInGameDirectory(game))
        std::abort();
    std::unique_ptr<MapDocument> doc = OpenMapDocument(nullptr, MapLocationForOpen(mapPath));
    if (!doc)
        std::abort();
    if (props > 0 && doc->props->Count() != props)
        std::abort();
    if (entities > 0 &&
        (CurrentScriptContainer()->FindScript("START")->ActionCount() != entities ||
         CurrentScriptContainer()->FindScript("LATER")->ActionCount() != (entities + 3) / 4))
        std::abort();
    DestroyMapDocument(doc);
}

// One run first; two more when it was quick enough to repeat.
template <typename Work> double BestOfUpToThree(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    const double first = SecondsSince(start);
    return first > 3.0 ? first : std::min(first, BestSeconds(2, work));
}

template <typename Run> void TimeRow(benchmark::State& state, const Sizes& sizes, Run run) {
    TheInputs();
    double seconds[3] = {};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            seconds[i] = BestOfUpToThree([&] { run(i); });
        state.SetIterationTime(seconds[2]);
    }
    state.counters["small"] = seconds[0];
    state.counters["mid"] = seconds[1];
    state.counters["large"] = seconds[2];
    // Per record, per doubling of the input.
    auto growth = [&](int from) {
        const double doublings = std::log2(double(sizes.counts[from + 1]) / sizes.counts[from]);
        return std::pow(seconds[from + 1] / seconds[from], 1.0 / doublings) / 2;
    };
    state.counters["growth_a"] = growth(0);
    state.counters["growth_b"] = growth(1);
    state.SetLabel(sizes.label);
}

void BM_EntityFilesLowerCase(benchmark::State& state) {
    TimeRow(state, kDataSizes,
            [](int i) { LoadReferenceData(TheInputs().lowerCase[i], kDataSizes.counts[i], 0); });
}

void BM_EntityFilesUpperCase(benchmark::State& state) {
    TimeRow(state, kDataSizes,
            [](int i) { LoadReferenceData(TheInputs().upperCase[i], kDataSizes.counts[i], 0); });
}

void BM_EntityFilesInArchive(benchmark::State& state) {
    TimeRow(state, kDataSizes,
            [](int i) { LoadReferenceData(TheInputs().archive[i], kDataSizes.counts[i], 0); });
}

void BM_PropsTxt(benchmark::State& state) {
    TimeRow(state, kDataSizes,
            [](int i) { LoadReferenceData(TheInputs().propsTxt[i], 0, kDataSizes.counts[i]); });
}

void BM_MissionProps(benchmark::State& state) {
    TimeRow(state, kMissionSizes, [](int i) {
        CheckMission(TheInputs().game.Directory(), TheInputs().missionProps[i],
                     kMissionSizes.counts[i], 0);
    });
}

void BM_MissionEntities(benchmark::State& state) {
    TimeRow(state, kMissionSizes, [](int i) {
        CheckMission(TheInputs().game.Directory(), TheInputs().missionEntities[i], 0,
                     kMissionSizes.counts[i]);
    });
}

BENCHMARK(BM_EntityFilesLowerCase)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EntityFilesUpperCase)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EntityFilesInArchive)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PropsTxt)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MissionProps)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MissionEntities)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
