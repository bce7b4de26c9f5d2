#pragma once
// Start-up in a game data directory, shared by the editor and moxel-tool: the four archives
// beside the game, mounted in the order that makes later ones take precedence.

#include <string>

namespace moxel {

// "data0.sdf", "music.sdf", "graphics.sdf", "moxeldata.sdf", each only when it exists, from
// the base directory. An archive that exists but does not mount shows "Failed to access
// datafile NAME" and ends the start-up with false (the archives before it stay mounted).
bool MountGameArchives();

// Whether `directory` holds any of the four archives as a file on disk (names matched
// without regard to letter case); nothing is mounted or moved.
bool HoldsGameArchive(const std::string& directory);

// Records `directory` as the base directory, then MountGameArchives().
bool StartInGameDirectory(const std::string& directory);

} // namespace moxel
