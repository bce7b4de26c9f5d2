#pragma once
// The invented game data set that moxel-tool writes, shared by the tests of a test program.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "refdata/GameArchives.h"
#include "support/ScratchDirectory.h"
#include "tool/DemoData.h"

#include <gtest/gtest.h>

#include <string>

namespace moxel::test {

// The demo data set, written on first use and removed when the test program ends.
inline const std::string& DemoDataDirectory() {
    struct Holder {
        Holder() {
            std::string error;
            if (!tool::WriteDemoData(directory.Path(), tool::DemoDataOptions{}, error))
                ADD_FAILURE() << "demo data: " << error;
        }
        ScratchDirectory directory{"moxel-demo"};
    };
    static Holder holder;
    return holder.directory.Path();
}

// Makes `directory` the base directory and mounts its archives, as start-up does.
inline bool UseGameDirectory(const std::string& directory) {
    UnmountAllArchives();
    SetBaseDirectory(directory);
    ChangeToBaseDirectory();
    return MountGameArchives();
}

} // namespace moxel::test
