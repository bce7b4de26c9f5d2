// STAND-IN: the SucceedMission action class is not written yet. Replace this file by
// ActionSucceedMission.h and ActionSucceedMission.cpp, whose ActionSucceedMissionClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSucceedMissionClass() {
    static const ActionClassInfo info{"ActionSucceedMission", nullptr, nullptr};
    return info;
}

} // namespace moxel
