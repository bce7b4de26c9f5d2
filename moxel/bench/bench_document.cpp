// Opening and saving the demo data set's sample mission "dawnbreak", beside the least work
// that obtains the same bytes. The demo data is left to settle before the first run, as
// installed game data has.
//
//   BM_OpenMission   CreateMapDocument + LoadMission, as Open does (reference data, default
//                    terrain, texture family and the mission's files).
//                    x_baseline: its best time / the best time of reading every file the open
//                    touches once with plain stdio calls, inflating what an archive holds
//                    compressed (target: within 3).
//   BM_SaveMission   SaveMission into a directory that already holds the mission (so the
//                    briefing pictures are left alone, as on every save but the first).
//                    x_baseline: its best time / the best time of writing the same files with
//                    plain stdio calls (target: within 1.5).

#include "bench/BenchSupport.h"
#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DiskPath.h"
#include "datafiles/FileStamp.h"
#include "document/MapDocument.h"
#include "refdata/TextureFamily.h"
#include "tool/DemoData.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace moxel;
using bench::BestSeconds;
using bench::Clock;
using bench::SecondsSince;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One file of the baseline: read whole with stdio, then inflated when it is a compressed
// archive member (stored as the packer stores it: the length, then the zlib stream).
struct BaselineFile {
    std::string path;
    bool compressed = false;
};

struct Scene {
    Scene() : game("bench_document"), directory(game.Directory()) {
        missionDirectory = directory + "/missions/dawnbreak";
        saveDirectory = directory + "/saved";
        baselineDirectory = directory + "/baseline";
        std::filesystem::create_directories(saveDirectory);
        std::filesystem::create_directories(baselineDirectory);
        PrepareOpenBaseline();
        PrepareSaveBaseline();
        // Installed game data has not changed for a long while: look-ups trust what they
        // remember of a directory or an archive only once it has settled.
        std::this_thread::sleep_for(std::chrono::duration<double>(FileSettleSeconds() + 0.2));
    }
    ~Scene() { UnmountAllArchives(); }

    // What an open reads: the reference data, the default layers and interface files it
    // imports, the family named by the map with its textures, and the mission's own files.
    void PrepareOpenBaseline() {
        std::set<std::string> names = {"managementdata/weapons.txt",
                                       "moxeldata/props.txt",
                                       "moxeldata/skies.txt",
                                       "moxeldata/defaultdata/defaultheightmap.tga",
                                       "moxeldata/defaultdata/defaultlightmap.tga",
                                       "moxeldata/defaultdata/defaultbumpmap.tga",
                                       "moxeldata/defaultdata/defaultcloudmap.tga",
                                       "moxeldata/texturefamilies/TEMPERATE.fam"};
        for (const FileListEntry& e : ListDataDirectory("entfiles"))
            if (!e.isDirectory)
                names.insert("entfiles/" + e.name);
        TextureFamilySet family;
        if (!LoadTextureFamily(family, "TEMPERATE"))
            std::abort();
        for (const auto& type : family.types)
            for (const TileBlock& block : type->blocks)
                for (const auto& tile : block)
                    names.insert("textures/" + tile->name + ".tga");

        std::map<std::string, const tool::DemoFile*> members;
        const std::vector<tool::DemoFile> files = tool::BuildDemoData(tool::DemoDataOptions{});
        for (const tool::DemoFile& f : files)
            members[ToUpper(f.path)] = &f;
        std::map<std::string, bool> compressedArchive;
        for (const tool::DemoArchive& a : tool::DemoArchives())
            compressedArchive[a.name] = a.compress;
        int shadow = 0;
        for (const std::string& name : names) {
            const std::string onDisk = ResolveDiskPath(directory + "/" + name);
            if (std::filesystem::is_regular_file(onDisk)) {
                open.push_back({onDisk, false});
                continue;
            }
            const auto it = members.find(ToUpper(name));
            if (it == members.end() || it->second->archive.empty())
                std::abort();
            const std::string& bytes = it->second->bytes;
            const bool compressed = compressedArchive[it->second->archive];
            std::string stored = bytes;
            if (compressed) {
                uLongf size = compressBound(uLong(bytes.size()));
                std::string packed(size, '\0');
                if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                              reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
                              9) != Z_OK)
                    std::abort();
                packed.resize(size);
                const std::uint32_t length = std::uint32_t(bytes.size());
                stored = std::string(reinterpret_cast<const char*>(&length), 4) + packed;
            }
            const std::string path = baselineDirectory + "/member" + std::to_string(shadow++);
            std::ofstream(path, std::ios::binary)
                .write(stored.data(), std::streamsize(stored.size()));
            open.push_back({path, compressed});
        }
        for (const auto& entry : std::filesystem::directory_iterator(missionDirectory)) {
            const std::string file = entry.path().filename().string();
            // The open reads everything but the slope map and the interface pictures.
            if (file.ends_with(".slp") || file.ends_with("MiniMap.tga") ||
                file.ends_with("MegaMap.tga") || file.find("Briefing") != std::string::npos)
                continue;
            open.push_back({entry.path().string(), false});
        }
    }

    // What a save writes: the files of a save into a directory holding the mission already.
    void PrepareSaveBaseline() {
        std::unique_ptr<MapDocument> doc = Open();
        if (!doc || !doc->SaveMission(saveDirectory, "dawnbreak"))
            std::abort();
        for (const auto& entry : std::filesystem::directory_iterator(saveDirectory)) {
            const std::string file = entry.path().filename().string();
            if (file.find("Briefing") != std::string::npos)
                continue;
            saved.emplace_back(baselineDirectory + "/" + file, ReadBytes(entry.path().string()));
        }
    }

    std::unique_ptr<MapDocument> Open() const {
        std::unique_ptr<MapDocument> doc = CreateMapDocument(nullptr);
        if (!doc || !doc->LoadMission(missionDirectory, "dawnbreak"))
            std::abort();
        return doc;
    }

    bench::DemoGame game;
    const std::string& directory;
    std::string missionDirectory;
    std::string saveDirectory;
    std::string baselineDirectory;
    std::vector<BaselineFile> open;
    std::vector<std::pair<std::string, std::string>> saved;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void ReadBaseline(const std::vector<BaselineFile>& files) {
    std::vector<unsigned char> buffer, inflated;
    for (const BaselineFile& f : files) {
        std::FILE* in = std::fopen(f.path.c_str(), "rb");
        if (!in)
            std::abort();
        std::fseek(in, 0, SEEK_END);
        buffer.resize(std::size_t(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(buffer.data(), 1, buffer.size(), in) != buffer.size())
            std::abort();
        std::fclose(in);
        if (f.compressed) {
            std::uint32_t length = 0;
            std::memcpy(&length, buffer.data(), 4);
            inflated.resize(length);
            uLongf size = length;
            if (uncompress(inflated.data(), &size, buffer.data() + 4, uLong(buffer.size() - 4)) !=
                Z_OK)
                std::abort();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}

void WriteBaseline(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, bytes] : files) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            std::abort();
        std::fclose(out);
    }
}

void BM_OpenMission(benchmark::State& state) {
    Scene& scene = TheScene();
    double best = 1e30;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::unique_ptr<MapDocument> doc = scene.Open();
        DestroyMapDocument(doc);
        best = std::min(best, SecondsSince(start));
    }
    const double baseline = BestSeconds(10, [&] { ReadBaseline(scene.open); });
    state.counters["x_baseline"] = best / baseline;
    state.counters["files"] = double(scene.open.size());
}
BENCHMARK(BM_OpenMission)->Unit(benchmark::kMillisecond);

void BM_SaveMission(benchmark::State& state) {
    Scene& scene = TheScene();
    std::unique_ptr<MapDocument> doc = scene.Open();
    double best = 1e30;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!doc->SaveMission(scene.saveDirectory, "dawnbreak"))
            std::abort();
        best = std::min(best, SecondsSince(start));
    }
    const double baseline = BestSeconds(10, [&] { WriteBaseline(scene.saved); });
    state.counters["x_baseline"] = best / baseline;
    state.counters["files"] = double(scene.saved.size());
}
BENCHMARK(BM_SaveMission)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
