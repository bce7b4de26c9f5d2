#pragma once
// A temporary base directory for one test: created empty, made the base directory and the
// current directory; on destruction the archives are unmounted, the previous directories
// restored and the tree removed.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace moxel::test {

class TempDir {
public:
    TempDir() {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
            previousCwd = cwd;
        previousBase = BaseDirectory();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/moxel-test-XXXXXX";
        if (::mkdtemp(pattern.data()))
            root = pattern;
        SetBaseDirectory(root);
        ChangeToBaseDirectory();
    }
    ~TempDir() {
        UnmountAllArchives();
        SetBaseDirectory(previousBase);
        if (!previousCwd.empty() && ::chdir(previousCwd.c_str()) != 0)
            (void)!::chdir("/");
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // Absolute path of `relative` inside the directory.
    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // Writes `bytes` to `relative`, creating its directories.
    void WriteFile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = Path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The whole file, or an empty string when it cannot be read.
    std::string ReadFile(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Path(relative));
    }

private:
    std::string root;
    std::string previousCwd;
    std::string previousBase;
};

} // namespace moxel::test
