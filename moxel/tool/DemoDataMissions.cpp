#include "DemoData.h"

namespace moxel::tool {

// The sample missions are written here, over the data set that WriteDemoData has just put
// into `directory`; there are none yet.
bool AddDemoMissions(const std::string& directory, const DemoDataOptions& options,
                     std::string& error) {
    (void)directory;
    (void)options;
    (void)error;
    return true;
}

} // namespace moxel::tool
