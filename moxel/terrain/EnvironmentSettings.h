#pragma once
// The mission's environment: fog, sun and ambient light, sky, lens flare, clouds, the
// playfield square and the texture style, kept in the mission's ".env" text file.

#include <cstdint>
#include <string>

namespace moxel {

// Colours hold red in bits 0-7, green in bits 8-15 and blue in bits 16-23.
constexpr std::uint32_t PackColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFFu) | (green & 0xFFu) << 8 | (blue & 0xFFu) << 16;
}
constexpr int ColourRed(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFFu);
}
constexpr int ColourGreen(std::uint32_t colour) {
    return static_cast<int>(colour >> 8 & 0xFFu);
}
constexpr int ColourBlue(std::uint32_t colour) {
    return static_cast<int>(colour >> 16 & 0xFFu);
}

// Angles in degrees, lengths in metres.
struct EnvironmentSettings {
    std::uint32_t fogColour = 0;
    std::uint32_t sunColour = 0xFFFFFF;
    std::uint32_t ambientColour = 0;
    std::string skyModel; // a new map takes the first sky of the sky list
    float skyHeight = 0;
    float fogNear = 300;
    float fogFar = 500;
    float sunDirection = 135; // compass direction
    float sunElevation = 45;  // above the horizon
    float shadowFade = 16;
    std::uint8_t lensFlare = 0;           // 0 or 1
    float cloudSpeed = 0;                 // metres per second
    std::string textureStyle = "Default"; // "Default", "Desert", "Jungle" or "Winter"
    // The playfield: a square inside the map, origin and side in metres.
    float playfieldOriginX = 500;
    float playfieldOriginZ = 500;
    float playfieldAspect = 5400;

    bool operator==(const EnvironmentSettings&) const = default;
};

// Reads values by position in the layout of LoadedFileVersion. A file that ends early leaves
// 0 or an empty string in every value it lacks. False for an empty path or a file that cannot
// be opened or read.
bool LoadEnvironment(EnvironmentSettings& environment, const std::string& path);
// `path` is relative to the base directory and is written into the header. The old file is
// replaced only when the whole file was written.
bool SaveEnvironment(const EnvironmentSettings& environment, const std::string& path);

} // namespace moxel
