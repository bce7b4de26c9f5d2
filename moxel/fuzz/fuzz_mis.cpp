// Loads arbitrary bytes as a mission configuration file and checks that a loaded record
// saves and reads back unchanged.
#include "FuzzSupport.h"

#include "terrain/Mission.h"

namespace {

bool Same(const moxel::Mission& a, const moxel::Mission& b) {
    return a.gameType == b.gameType && a.force == b.force && a.techLevel == b.techLevel &&
           a.infantryAllowed == b.infantryAllowed && a.tanksAllowed == b.tanksAllowed &&
           a.aircraftAllowed == b.aircraftAllowed && a.maxSquads == b.maxSquads &&
           a.maxDropships == b.maxDropships && a.maxPlayerTeams == b.maxPlayerTeams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moxel::fuzz::Run run;
    run.Write("in.mis", data, size);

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
