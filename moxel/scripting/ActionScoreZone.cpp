// STAND-IN: the Multi_ScoreZone action class is not written yet. Replace this file by
// ActionScoreZone.h and ActionScoreZone.cpp, whose ActionScoreZoneClass() gives the class's Create
// and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionScoreZoneClass() {
    static const ActionClassInfo info{"ActionScoreZone", nullptr, nullptr};
    return info;
}

} // namespace moxel
