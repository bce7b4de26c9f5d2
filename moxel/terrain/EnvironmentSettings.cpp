/*
 * Converts the mission's environment between its struct and a text file in which a value is known
 * only by its position. LoadEnvironment and SaveEnvironment therefore have to go through the
 * fields in the same order, and a value added to one needs the same place in the other. Colours
 * take three values each, through NextColour and PrintColour.
 */
#include "terrain/EnvironmentSettings.h"

#include "datafiles/TextRecords.h"
#include "terrain/SettingsFile.h"

#include <cstdio>

namespace moxel {
namespace {

using SettingsFile::NextFloat;
using SettingsFile::NextInt;
using SettingsFile::NextText;

// The readers skip empty lines, so an empty sky model written as an empty line would shift
// every later value by one; it is written as this placeholder and read back as empty.
constexpr const char* kNoSkyModel = "<none>";

// The locals fix the reading order, since C++ leaves the evaluation order of call arguments open.
// PackColour keeps the low 8 bits of each, so 256 becomes 0 and -1 becomes 255.
std::uint32_t NextColour(std::FILE* stream) {
    const int red = NextInt(stream);
    const int green = NextInt(stream);
    const int blue = NextInt(stream);
    return PackColour(static_cast<std::uint32_t>(red), static_cast<std::uint32_t>(green),
                      static_cast<std::uint32_t>(blue));
}

void PrintColour(OutputFile& out, std::uint32_t colour) {
    out.Print("%d\n%d\n%d\n", ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

} // namespace

// Fills the caller's struct in place: it is untouched when the file does not open, but already
// overwritten when a read error makes the result false.
bool LoadEnvironment(EnvironmentSettings& environment, const std::string& path) {
    StdioFile file = SettingsFile::OpenForReading(path);
    if (!file)
        return false;
    std::FILE* stream = file.get();

    EnvironmentSettings& e = environment;
    e.ambientColour = NextColour(stream);
    e.fogColour = NextColour(stream);
    e.fogNear = NextFloat(stream);
    e.fogFar = NextFloat(stream);
    e.sunColour = NextColour(stream);
    e.sunDirection = NextFloat(stream);
    e.sunElevation = NextFloat(stream);
    e.shadowFade = NextFloat(stream);
    e.skyModel = NextText(stream);
    if (e.skyModel == kNoSkyModel)
        e.skyModel.clear();
    e.skyHeight = NextFloat(stream);
    // Any nonzero number becomes 1, the form SaveEnvironment writes.
    e.lensFlare = NextInt(stream) != 0 ? 1 : 0;
    e.cloudSpeed = NextFloat(stream);
    // Files before 3.224 carry one more value here that is no longer used.
    if (IsOlderThan(Version::kV3224))
        ReadRecordLine(stream);
    e.playfieldOriginX = NextFloat(stream);
    e.playfieldOriginZ = NextFloat(stream);
    e.playfieldAspect = NextFloat(stream);
    e.textureStyle = NextText(stream);
    // Only a read error counts; reaching the end early still returns true.
    return !std::ferror(stream);
}

// Writes no extra value after the cloud speed, so the result matches the layout read for 3.224 and
// later. %f keeps six decimals, so a smaller fraction is lost.
bool SaveEnvironment(const EnvironmentSettings& environment, const std::string& path) {
    OutputFile out;
    if (!SettingsFile::OpenForWriting(out, path, "Environment"))
        return false;
    const EnvironmentSettings& e = environment;
    out.Print("//ambient color\n");
    PrintColour(out, e.ambientColour);
    out.Print("//fog color\n");
    PrintColour(out, e.fogColour);
    out.Print("//fog near\n%f\n", e.fogNear);
    out.Print("//fog far\n%f\n", e.fogFar);
    out.Print("//sun color\n");
    PrintColour(out, e.sunColour);
    out.Print("//sun direction\n%f\n", e.sunDirection);
    out.Print("//sun elevation\n%f\n", e.sunElevation);
    out.Print("//shadowfade\n%f\n", e.shadowFade);
    out.Print("//sky model\n%s\n", e.skyModel.empty() ? kNoSkyModel : e.skyModel.c_str());
    out.Print("//sky height\n%f\n", e.skyHeight);
    out.Print("//lens flare enable\n%s\n", e.lensFlare != 0 ? "1" : "0");
    out.Print("//cloud speed\n%f\n", e.cloudSpeed);
    out.Print("//playfield origin\n%f\n%f\n", e.playfieldOriginX, e.playfieldOriginZ);
    out.Print("//playfield aspect\n%f\n", e.playfieldAspect);
    // An empty style needs no placeholder: no value follows that could shift.
    out.Print("//texture style\n%s\n", e.textureStyle.c_str());
    out.Print("\n\n\n\n\n");
    return out.Commit();
}

} // namespace moxel
