#pragma once
// The session configuration of a multiplayer mission, kept in the mission's ".ses" text file.

#include "vocabulary/Types.h"

#include <cstdint>
#include <string>

namespace moxel {

struct SessionSettings {
    std::string mission;             // the mission's path for the game, set on save
    float timeLimit = 0;             // minutes
    std::uint16_t scoreLimit = 0;    // score to win
    std::uint8_t reinforcements = 0; // 0 or 1
    float reinforceInterval = 0;     // minutes between reinforcements
    int apcMode = ApcModeType::None;
    std::uint8_t friendlyFire = 1; // 0 or 1
    int damageFactor = DamageFactorType::Normal;

    bool operator==(const SessionSettings&) const = default;
};

void ResetSession(SessionSettings& session);
// Reads "key, value" pairs in any order and letter case of the keys; keys that do not occur
// keep their current values. False for an empty path or a file that cannot be opened or read.
bool LoadSession(SessionSettings& session, const std::string& path);
// `path` is relative to the base directory and is written into the header. The old file is
// replaced only when the whole file was written.
bool SaveSession(const SessionSettings& session, const std::string& path);

} // namespace moxel
