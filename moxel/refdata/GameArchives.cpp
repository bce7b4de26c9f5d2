/*
 * Mounts a fixed set of archives from the base directory, and can also test a directory for them
 * without mounting. StartInGameDirectory sets the base directory first because mounting resolves
 * the names against it.
 */
#include "refdata/GameArchives.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"
#include "datafiles/DiskPath.h"
#include "datafiles/MessageSink.h"

#include <filesystem>
#include <system_error>

namespace moxel {

namespace {

// Listed in mount order, so moving a name changes which archive takes precedence.
const char* const kArchives[] = {"data0.sdf", "music.sdf", "graphics.sdf", "moxeldata.sdf"};

} // namespace

bool MountGameArchives() {
    for (const char* name : kArchives) {
        // Both look-ups work relative to the current directory.
        ChangeToBaseDirectory();
        if (!DataFileExists(name))
            continue;
        ChangeToBaseDirectory();
        if (!MountArchive(name)) {
            ShowMessage(std::string("Failed to access datafile ") + name);
            return false;
        }
    }
    return true;
}

bool HoldsGameArchive(const std::string& directory) {
    // An empty directory would turn the path below into "/data0.sdf", at the disk's root.
    if (directory.empty())
        return false;
    for (const char* name : kArchives) {
        std::error_code error;
        // With the error code, a failed query counts as false instead of throwing.
        if (std::filesystem::is_regular_file(ResolveDiskPath(directory + "/" + name), error))
            return true;
    }
    return false;
}

bool StartInGameDirectory(const std::string& directory) {
    SetBaseDirectory(directory);
    return MountGameArchives();
}

} // namespace moxel
