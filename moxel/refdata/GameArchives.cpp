#include "refdata/GameArchives.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"
#include "datafiles/MessageSink.h"

namespace moxel {

bool MountGameArchives() {
    static const char* const kArchives[] = {"data0.sdf", "music.sdf", "graphics.sdf",
                                            "moxeldata.sdf"};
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

bool StartInGameDirectory(const std::string& directory) {
    SetBaseDirectory(directory);
    return MountGameArchives();
}

} // namespace moxel
