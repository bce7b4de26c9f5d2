// Loads arbitrary bytes as a mission configuration file and checks that a loaded record
// saves and reads back unchanged.
#include "terrain/Mission.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// One directory for the whole run, removed at exit.
char fuzzDirectory[] = "/tmp/fuzz_mis-XXXXXX";

const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        return std::string(fuzzDirectory);
    }();
    return dir;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

bool Same(const moxel::Mission& a, const moxel::Mission& b) {
    return a.gameType == b.gameType && a.force == b.force && a.techLevel == b.techLevel &&
           a.infantryAllowed == b.infantryAllowed && a.tanksAllowed == b.tanksAllowed &&
           a.aircraftAllowed == b.aircraftAllowed && a.maxSquads == b.maxSquads &&
           a.maxDropships == b.maxDropships && a.maxPlayerTeams == b.maxPlayerTeams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietSink sink;
    moxel::SetMessageSink(&sink);
    const std::string& dir = FuzzDirectory();
    moxel::SetBaseDirectory(dir);
    WriteBytes(dir + "/in.mis", data, size);

    moxel::Mission loaded;
    if (!loaded.Load("in.mis")) {
        if (!Same(loaded, moxel::Mission{}))
            std::abort();
        return 0;
    }
    moxel::Mission again;
    if (!loaded.Save("a.mis") || !again.Load("a.mis") || !Same(loaded, again))
        std::abort();
    return 0;
}
