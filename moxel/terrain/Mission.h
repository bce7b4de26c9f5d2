#pragma once
// The mission configuration: game type, force, tech level, allowed unit kinds and the limits
// on squads, dropships and player teams, kept in the mission's ".mis" binary file.

#include "vocabulary/Types.h"

#include <cstdint>
#include <string>

namespace moxel {

class Mission {
public:
    int gameType = GameType::SinglePlayer; // stored as one byte; Multiplayer has a session
    int force = ForceType::Belmaris;       // stored as one byte
    std::uint16_t techLevel = 1;
    std::uint8_t infantryAllowed = 1; // 0 or 1
    std::uint8_t tanksAllowed = 1;
    std::uint8_t aircraftAllowed = 1;
    std::uint8_t maxSquads = 12;
    std::uint8_t maxDropships = 3;
    std::uint8_t maxPlayerTeams = 1;

    bool operator==(const Mission&) const = default;

    void Reset();
    // Resets to the defaults, then reads whichever of the known layouts the file's size
    // names. False for an empty path, a file that cannot be opened or read, and (after a
    // message) a size of no known layout; the defaults stay in place then.
    bool Load(const std::string& path);
    // Writes the current 14-byte layout, beginning with a number from the program's random
    // generator. The old file is replaced only when the whole file was written.
    bool Save(const std::string& path) const;
};

} // namespace moxel
