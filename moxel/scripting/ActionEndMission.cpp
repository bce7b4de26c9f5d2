// STAND-IN: the EndMission action class is not written yet. Replace this file by
// ActionEndMission.h and ActionEndMission.cpp, whose ActionEndMissionClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionEndMissionClass() {
    static const ActionClassInfo info{"ActionEndMission", nullptr, nullptr};
    return info;
}

} // namespace moxel
