#pragma once
// The invented game data set that moxel-tool writes, shared by the tests of a test program.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "refdata/GameArchives.h"
#include "support/ScratchDirectory.h"
#include "tool/DemoData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace moxel::test {

// The demo data set, made on first use and removed when the test program ends. Under ctest,
// which runs every test in a process of its own, it is a copy of the set written once for the
// whole run ($MOXEL_TEST_DEMO_DATA); a test may change its copy.
inline const std::string& DemoDataDirectory() {
    struct Holder {
        Holder() {
            const char* written = std::getenv("MOXEL_TEST_DEMO_DATA");
            if (written && *written) {
                std::error_code error;
                std::filesystem::copy(written, directory.Path(),
                                      std::filesystem::copy_options::recursive, error);
                if (error)
                    ADD_FAILURE() << "demo data: " << written << ": " << error.message();
            } else if (std::string error;
                       !tool::WriteDemoData(directory.Path(), tool::DemoDataOptions{}, error)) {
                ADD_FAILURE() << "demo data: " << error;
            }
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
