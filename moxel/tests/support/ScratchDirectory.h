#pragma once
// A fresh directory for a test, a benchmark or a fuzz run, removed with all it holds when the
// object goes. Header-only, so that the tests, the benchmarks and the fuzz targets share it
// without a library of its own.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace moxel::test {

// Where scratch directories go: $TMPDIR, or /tmp without it.
inline std::string TemporaryParent() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// /dev/shm where the system offers it to this process, otherwise TemporaryParent(): for runs
// that save many files, since a save flushes to the disk.
inline std::string MemoryParent() {
    struct stat st;
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) &&
        ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return TemporaryParent();
}

class ScratchDirectory {
public:
    // Makes "<parent>/<prefix>-XXXXXX". Without it nothing that wants it can run, so a failure
    // ends the process with the reason.
    explicit ScratchDirectory(std::string_view prefix,
                              const std::string& parent = TemporaryParent()) {
        std::string pattern = parent + "/" + std::string(prefix) + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make a scratch directory %s: %s\n", pattern.c_str(),
                         std::strerror(errno));
            std::abort();
        }
        root = pattern;
    }
    // A test may have taken the write permission away; it is given back so that all goes.
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory's absolute path.
    const std::string& Path() const { return root; }
    // The absolute path of `relative` inside the directory.
    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    // Writes `bytes` to `relative`, making its directories first. False when the file could
    // not be written whole.
    bool WriteFile(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = Path(relative);
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return !out.fail();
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
};

} // namespace moxel::test
