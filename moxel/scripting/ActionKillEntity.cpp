// STAND-IN: the KillEntity action class is not written yet. Replace this file by
// ActionKillEntity.h and ActionKillEntity.cpp, whose ActionKillEntityClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionKillEntityClass() {
    static const ActionClassInfo info{"ActionKillEntity", nullptr, nullptr};
    return info;
}

} // namespace moxel
