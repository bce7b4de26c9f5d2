#pragma once
// The invented game data set that moxel-tool writes, shared by the tests of a test program.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "refdata/GameArchives.h"
#include "tool/DemoData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace moxel::test {

// The demo data set, written on first use and removed when the test program ends.
inline const std::string& DemoDataDirectory() {
    struct Holder {
        Holder() {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/moxel-demo-XXXXXX";
            if (::mkdtemp(pattern.data()))
                path = pattern;
            std::string error;
            if (path.empty() || !tool::WriteDemoData(path, tool::DemoDataOptions{}, error))
                ADD_FAILURE() << "demo data: " << error;
        }
        ~Holder() {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static Holder holder;
    return holder.path;
}

// Makes `directory` the base directory and mounts its archives, as start-up does.
inline bool UseGameDirectory(const std::string& directory) {
    UnmountAllArchives();
    SetBaseDirectory(directory);
    ChangeToBaseDirectory();
    return MountGameArchives();
}

} // namespace moxel::test
