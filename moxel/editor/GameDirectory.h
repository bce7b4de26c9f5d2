#pragma once
// Where the editor finds the game's data when the command line names no directory: a desktop
// launcher starts it in the home directory, not in the game's. Started where the archives
// are, the editor stays there; otherwise it takes the game directory it remembers or asks
// for one once.

#include <string>

namespace moxel {

class UserInterface;

inline constexpr const char* kChooseGameDirectoryTitle = "Choose the Corvane game directory";
// Shown when the chosen directory holds none of the archives: the editor could not start on
// it.
inline constexpr const char* kNoGameArchivesMessage = "Failed to access datafile moxeldata.sdf";

enum class GameDirectoryStatus {
    Found,     // start in `directory` (empty: in the working directory, as it is)
    Cancelled, // the chooser was cancelled
    Unusable,  // the chosen directory holds no archive; kNoGameArchivesMessage was shown
};

struct GameDirectory {
    GameDirectoryStatus status = GameDirectoryStatus::Found;
    std::string directory;
    // Chosen just now: to be remembered once the editor has started on it.
    bool chosen = false;
    // The remembered one: to be forgotten if the editor cannot start on it.
    bool remembered = false;
};

// The working directory when it holds one of the archives; else the remembered directory
// (may be empty) when it holds one; else the person's choice, which must hold one.
GameDirectory FindGameDirectory(const std::string& workingDirectory,
                                const std::string& rememberedDirectory, UserInterface& ui);

} // namespace moxel
