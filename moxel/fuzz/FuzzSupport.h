#pragma once
// Shared by the fuzz targets (each includes it once): a scratch directory for the run, into
// which every input is written as the file a user would hand the reader, and the pinning of
// libFuzzer's own files to the directory it was started in.

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace moxel::fuzz {

class QuietSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

inline void WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, f) == size);
    Check(std::fclose(f) == 0);
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A plain buffer: it must outlive the clean-up at exit.
inline char scratchDirectory[256];

// The run's scratch directory, made on first use and removed at exit. Saves flush to the
// disk, so it lies in memory where the system offers a place for that.
inline const std::string& ScratchDirectory() {
    static const std::string dir = [] {
        struct stat st;
        const char* parent = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) &&
                                     ::access("/dev/shm", W_OK | X_OK) == 0
                                 ? "/dev/shm"
                                 : "/tmp";
        std::snprintf(scratchDirectory, sizeof scratchDirectory, "%s/moxel_fuzz-XXXXXX", parent);
        Check(::mkdtemp(scratchDirectory) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDirectory, ignored);
        });
        return std::string(scratchDirectory);
    }();
    return dir;
}

// One input's run: quiet messages and the scratch directory as base directory; at the end the
// start directory is current again, for libFuzzer's relative paths (corpus, artifacts).
class Run {
public:
    Run() {
        static QuietSink sink;
        SetMessageSink(&sink);
        SetBaseDirectory(ScratchDirectory());
    }
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // `data` written to `relative` in the scratch directory, its directories made first.
    // Returns the file's full path.
    std::string Write(const std::string& relative, const void* data, std::size_t size) const {
        const std::filesystem::path path = std::filesystem::path(ScratchDirectory()) / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path.string(), data, size);
        return path.string();
    }
    std::string Write(const std::string& relative, std::string_view bytes) const {
        return Write(relative, bytes.data(), bytes.size());
    }
    std::string Read(const std::string& relative) const {
        return ReadBytes(ScratchDirectory() + "/" + relative);
    }
};

// The input cut at each `separator`: a file and the ones that go with it, one after another.
inline std::vector<std::string_view> SplitInput(const std::uint8_t* data, std::size_t size,
                                                std::string_view separator, std::size_t parts) {
    std::vector<std::string_view> result;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (result.size() + 1 < parts) {
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos)
            break;
        result.push_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    result.push_back(rest);
    result.resize(parts);
    return result;
}

// The readers make the base directory current; libFuzzer writes crash and timeout inputs
// relative to the current directory, so every target pins them to the start directory.
inline std::vector<char*> initArguments;
inline std::string artifactPrefix;
inline std::string startDirectory = "/";

inline Run::~Run() {
    if (::chdir(startDirectory.c_str()) != 0)
        std::abort();
}

} // namespace moxel::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace moxel::fuzz;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd))
        return 0;
    startDirectory = cwd;
    for (int i = 0; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).substr(0, 17) == "-artifact_prefix=")
            return 0;
        initArguments.push_back((*argv)[i]);
    }
    artifactPrefix = std::string("-artifact_prefix=") + cwd + "/";
    initArguments.push_back(artifactPrefix.data());
    initArguments.push_back(nullptr);
    *argc = static_cast<int>(initArguments.size()) - 1;
    *argv = initArguments.data();
    return 0;
}
