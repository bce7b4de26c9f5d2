/*
 * Reads and writes the mission's binary file, which carries no version mark: the byte count alone
 * picks the layout. Load resets the mission, reads the file into a small buffer and hands it to
 * ReadLayout, which walks the matching table entry step by step. Save writes the 14-byte entry by
 * hand, so that entry and the order of the puts in Save have to change together.
 */
#include "terrain/Mission.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>

namespace moxel {
namespace {

// One step of a file layout: a field, or bytes to skip.
enum class Step {
    GameType,
    Force,
    TechLevel,
    Infantry,
    Tanks,
    Aircraft,
    Squads,
    Dropships,
    Teams,
    Skip1,
    Skip2,
    Skip4
};

// The steps must add up to `size`, since ReadLayout goes by the steps alone and never looks at the
// size. For the 9-byte entry that is 2 for the tech level and 1 for each of the other seven steps.
struct Layout {
    std::size_t size;
    std::initializer_list<Step> steps;
};

using S = Step;
// Every size the game's tools have written over the years; 14 is the current one.
const Layout kLayouts[] = {
    {9,
     {S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Skip1, S::Skip1, S::Squads,
      S::Dropships}},
    {10,
     {S::Force, S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Skip1, S::Skip1, S::Squads,
      S::Dropships}},
    {14,
     {S::Skip4, S::GameType, S::Force, S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Squads,
      S::Dropships, S::Teams}},
    {22,
     {S::Force, S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Squads, S::Dropships, S::Skip4,
      S::Skip4, S::Skip1, S::Skip1, S::Skip4}},
    {25,
     {S::GameType, S::Skip1, S::Force, S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Squads,
      S::Dropships, S::Teams, S::Skip4, S::Skip4, S::Skip1, S::Skip1, S::Skip4}},
    {28,
     {S::Force, S::Skip4, S::Skip2, S::TechLevel, S::Infantry, S::Tanks, S::Aircraft, S::Squads,
      S::Dropships, S::Skip4, S::Skip4, S::Skip1, S::Skip1, S::Skip4}},
    {34,
     {S::Force, S::Skip4, S::Skip2, S::Skip1, S::Skip1, S::Skip4, S::TechLevel, S::Infantry,
      S::Tanks, S::Aircraft, S::Squads, S::Dropships, S::Skip4, S::Skip4, S::Skip1, S::Skip1,
      S::Skip4}},
    {35,
     {S::GameType, S::Force, S::Skip4, S::Skip2, S::Skip1, S::Skip1, S::Skip4, S::TechLevel,
      S::Infantry, S::Tanks, S::Aircraft, S::Squads, S::Dropships, S::Skip4, S::Skip4, S::Skip1,
      S::Skip1, S::Skip4}},
};

// Has to equal the greatest size in kLayouts, because Load sizes its buffer from it.
constexpr std::size_t kLargestLayout = 35;

// A new step wider than one byte needs a case here, or every field after it is read from the wrong
// offset.
std::size_t StepSize(Step step) {
    switch (step) {
    case Step::TechLevel:
    case Step::Skip2:
        return 2;
    case Step::Skip4:
        return 4;
    default:
        return 1;
    }
}

// Fields the layout lacks keep the values Load's reset gave them: a 9-byte file leaves the game
// type, force and team limit at their defaults. `bytes` must hold at least layout.size bytes.
void ReadLayout(Mission& m, const Layout& layout, const std::uint8_t* bytes) {
    std::size_t at = 0;
    for (Step step : layout.steps) {
        const std::uint8_t* p = bytes + at;
        switch (step) {
        case Step::GameType:
            m.gameType = p[0];
            break;
        case Step::Force:
            m.force = p[0];
            break;
        case Step::TechLevel:
            // Low byte first whatever the machine's byte order: 0x05, 0x01 gives 5 + 256 = 261.
            m.techLevel = static_cast<std::uint16_t>(p[0] | p[1] << 8);
            break;
        case Step::Infantry:
            // Stored flags may be any non-zero byte; folding them to 1 keeps missions with the
            // same meaning equal under operator==.
            m.infantryAllowed = p[0] != 0 ? 1 : 0;
            break;
        case Step::Tanks:
            m.tanksAllowed = p[0] != 0 ? 1 : 0;
            break;
        case Step::Aircraft:
            m.aircraftAllowed = p[0] != 0 ? 1 : 0;
            break;
        case Step::Squads:
            m.maxSquads = p[0];
            break;
        case Step::Dropships:
            m.maxDropships = p[0];
            break;
        case Step::Teams:
            m.maxPlayerTeams = p[0];
            break;
        case Step::Skip1:
        case Step::Skip2:
        case Step::Skip4:
            break;
        }
        at += StepSize(step);
    }
}

} // namespace

void Mission::Reset() {
    *this = Mission{};
}

bool Mission::Load(const std::string& path) {
    Reset();
    if (path.empty())
        return false;
    StdioFile file = OpenStdioFile(path, "rb");
    if (!file)
        return false;
    // Read one byte past the largest layout so that a longer file is told apart.
    std::uint8_t bytes[kLargestLayout + 1];
    const std::size_t size = std::fread(bytes, 1, sizeof bytes, file.get());
    // A read that failed partway must not pass for a shorter file: 14 bytes got from a 35-byte
    // file would otherwise match the 14-byte layout.
    if (std::ferror(file.get()))
        return false;
    for (const Layout& layout : kLayouts) {
        if (layout.size == size) {
            ReadLayout(*this, layout, bytes);
            return true;
        }
    }
    ShowMessage("Mission::Load(): Unrecognized file format");
    return false;
}

bool Mission::Save(const std::string& path) const {
    if (path.empty())
        return false;
    OutputFile out;
    if (!out.Open(path, OutputFile::Mode::Binary))
        return false;
    // Readers skip this number; it only makes each save differ from the last.
    out.PutU32(static_cast<std::uint32_t>(std::rand() % 32768));
    // Only the low byte is kept, so a value of 256 would be stored as 0.
    out.PutU8(static_cast<std::uint8_t>(gameType));
    out.PutU8(static_cast<std::uint8_t>(force));
    out.PutU16(techLevel);
    out.PutU8(infantryAllowed != 0 ? 1 : 0);
    out.PutU8(tanksAllowed != 0 ? 1 : 0);
    out.PutU8(aircraftAllowed != 0 ? 1 : 0);
    out.PutU8(maxSquads);
    out.PutU8(maxDropships);
    out.PutU8(maxPlayerTeams);
    return out.Commit();
}

} // namespace moxel
