#pragma once
// A temporary base directory for one test: created empty, made the base directory and the
// current directory; on destruction the archives are unmounted, the previous directories
// restored and the tree removed.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "support/ScratchDirectory.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace moxel::test {

class TempDir : public ScratchDirectory {
public:
    TempDir() : ScratchDirectory("moxel-test") {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
            previousCwd = cwd;
        previousBase = BaseDirectory();
        SetBaseDirectory(Path());
        ChangeToBaseDirectory();
    }
    ~TempDir() {
        UnmountAllArchives();
        SetBaseDirectory(previousBase);
        if (!previousCwd.empty() && ::chdir(previousCwd.c_str()) != 0)
            (void)!::chdir("/");
    }

private:
    std::string previousCwd;
    std::string previousBase;
};

} // namespace moxel::test
