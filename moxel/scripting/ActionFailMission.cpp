// STAND-IN: the FailMission action class is not written yet. Replace this file by
// ActionFailMission.h and ActionFailMission.cpp, whose ActionFailMissionClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionFailMissionClass() {
    static const ActionClassInfo info{"ActionFailMission", nullptr, nullptr};
    return info;
}

} // namespace moxel
