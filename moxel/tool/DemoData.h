#pragma once
// A complete, invented game data set for trying the editor without the game: entity types of
// both forces and all branches, weapons, props, skies, sound and movie lists, texture families
// with their tile pictures and the default terrain and interface images. Part of it is loose
// on disk and part packed into the four archives the editor mounts at start. The same seed
// always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace moxel::tool {

struct DemoDataOptions {
    std::uint64_t seed = 1;
};

// One file of the set: `archive` is empty for a loose file, else the archive holding it
// ("data0.sdf", ...); `path` is relative to the data directory (or the archive's root).
struct DemoFile {
    std::string archive;
    std::string path;
    std::string bytes;
};

// One relation of a texture family: `type` blends into `partner` through the pictures
// <base>1 ... <base>5; `secondSet` says the family file names it as <base>1.
struct DemoRelation {
    std::string type;
    std::string partner;
    std::string base;
    bool secondSet = false;
};

struct DemoFamily {
    std::string name;
    std::vector<std::string> types;
    std::vector<DemoRelation> relations; // in file order, grouped by type
};

// The names the set holds, as the editor lists them.
struct DemoCatalogue {
    std::vector<std::string> entityTypes; // without ".ENT"
    std::vector<std::string> weapons;
    std::vector<std::string> props;
    std::vector<std::string> skies;
    std::vector<std::string> voiceFiles; // with extension
    std::vector<std::string> soundtracks;
    std::vector<std::string> speakerMovies;
    std::vector<DemoFamily> families;
};
const DemoCatalogue& DemoDataCatalogue();

// The archives in the order the editor mounts them, with their versions and flags.
struct DemoArchive {
    const char* name;
    int version;
    bool scramble;
    bool compress;
};
const std::vector<DemoArchive>& DemoArchives();

// Every file of the set, in memory.
std::vector<DemoFile> BuildDemoData(const DemoDataOptions& options);

// Writes the set into `directory` (created when missing; files of the same names are
// replaced), packs the archives and adds the sample missions. On failure returns false with a
// one-line reason in `error`.
bool WriteDemoData(const std::string& directory, const DemoDataOptions& options,
                   std::string& error);

// Adds sample missions under "missions/" of a directory that already holds the rest of the
// set (so a mission can be made with the editor's own document code over that data).
bool AddDemoMissions(const std::string& directory, const DemoDataOptions& options,
                     std::string& error);
// The deliberately broken sample "missions/brokenbridge", in the base directory (which holds
// the rest of the set, its archives mounted); false with a one-line reason in `error`.
bool AddBrokenMission(std::uint64_t seed, std::string& error);

} // namespace moxel::tool
