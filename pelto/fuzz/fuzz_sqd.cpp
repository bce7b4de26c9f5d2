// Feeds arbitrary bytes to the squad file reader as a .sqd file, writes what it read back out
// and reads that again: whatever loads must survive its own round trip unchanged.

#include "squadfile/MessageReporter.h"
#include "squadfile/SquadFileModel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A plain buffer, so that the clean-up at exit never meets a destroyed object.
char workDir[64];

void RemoveWorkDir() {
    ::unlink((std::string(workDir) + "/input.sqd").c_str());
    ::unlink((std::string(workDir) + "/output.sqd").c_str());
    ::rmdir(workDir);
}

const char* WorkDir() {
    static const bool made = [] {
        // Saves flush to the disk; in memory where the system offers a place for that.
        struct stat st;
        const bool shm = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) &&
                         ::access("/dev/shm", W_OK | X_OK) == 0;
        std::snprintf(workDir, sizeof workDir, "%s/fuzz_sqd-XXXXXX", shm ? "/dev/shm" : "/tmp");
        if (!::mkdtemp(workDir))
            std::abort();
        std::atexit(RemoveWorkDir);
        return true;
    }();
    (void)made;
    return workDir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = std::string(WorkDir()) + "/input.sqd";
    const std::string output = std::string(WorkDir()) + "/output.sqd";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    pelto::MessageRecorder messages;
    pelto::SquadFileModel model(messages);
    if (model.LoadFile(input))
        return 0;
    ::unlink(output.c_str());
    if (!model.WriteFile(output))
        return 0; // refused: a side the file's mission needs has no squads

    pelto::SquadFileModel again(messages);
    if (again.LoadFile(output))
        std::abort();
    if (again.missionType != model.missionType)
        std::abort();
    const bool multi = model.missionType == pelto::SquadFileModel::kMultiPlayer;
    for (int side : {1, 2}) {
        // A single-player file holds only its own side's list.
        if (multi || side == model.singlePlayerTeam) {
            if (again.Squads(side) != model.Squads(side))
                std::abort();
        }
    }
    return 0;
}
