/*
 * Picks the directory the editor starts in by trying three candidates in order: the working
 * directory, the remembered one, then a single question to the person. The first that holds a game
 * archive ends the search, and the status and flags of the result tell the caller which way it
 * ended.
 */
#include "editor/GameDirectory.h"

#include "editor/UserInterface.h"
#include "refdata/GameArchives.h"

namespace moxel {

GameDirectory FindGameDirectory(const std::string& workingDirectory,
                                const std::string& rememberedDirectory, UserInterface& ui) {
    GameDirectory found;
    // The untouched result already means Found with an empty directory: stay where the editor was
    // started.
    if (HoldsGameArchive(workingDirectory))
        return found;
    if (HoldsGameArchive(rememberedDirectory)) {
        found.directory = rememberedDirectory;
        found.remembered = true;
        return found;
    }
    // A remembered directory that lost its archives (the game moved) is where the search
    // most likely begins.
    const std::string startIn =
        rememberedDirectory.empty() ? workingDirectory : rememberedDirectory;
    const std::optional<std::string> chosen =
        ui.ChooseDirectory(kChooseGameDirectoryTitle, startIn);
    if (!chosen) {
        found.status = GameDirectoryStatus::Cancelled;
        return found;
    }
    if (!HoldsGameArchive(*chosen)) {
        ui.ShowMessage(kNoGameArchivesMessage, kMoxelCaption, MessageIcon::None);
        found.status = GameDirectoryStatus::Unusable;
        return found;
    }
    found.directory = *chosen;
    found.chosen = true;
    return found;
}

} // namespace moxel
