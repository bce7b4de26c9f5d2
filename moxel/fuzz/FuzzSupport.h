#pragma once
// Shared by the fuzz targets (each includes it once): a scratch directory for the run, into
// which every input is written as the file a user would hand the reader, and the pinning of
// libFuzzer's own files to the directory it was started in.

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "support/ScratchDirectory.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

// The run's scratch directory, made on first use and removed at exit. Saves flush to the
// disk, so it lies in memory where the system offers a place for that.
inline const test::ScratchDirectory& Scratch() {
    static const test::ScratchDirectory directory("moxel_fuzz", test::MemoryParent());
    return directory;
}

// One input's run: quiet messages and the scratch directory as base directory; at the end the
// start directory is current again, for libFuzzer's relative paths (corpus, artifacts).
class Run {
public:
    Run() {
        static QuietSink sink;
        SetMessageSink(&sink);
        SetBaseDirectory(Scratch().Path());
    }
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // `data` written to `relative` in the scratch directory, its directories made first.
    // Returns the file's full path.
    std::string Write(const std::string& relative, const void* data, std::size_t size) const {
        return Write(relative, std::string_view(static_cast<const char*>(data), size));
    }
    std::string Write(const std::string& relative, std::string_view bytes) const {
        Check(Scratch().WriteFile(relative, bytes));
        return Scratch().Path(relative);
    }
    std::string Read(const std::string& relative) const { return Scratch().ReadFile(relative); }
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
