// STAND-IN: the SetBehaviour action class is not written yet. Replace this file by
// ActionSetBehaviour.h and ActionSetBehaviour.cpp, whose ActionSetBehaviourClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSetBehaviourClass() {
    static const ActionClassInfo info{"ActionSetBehaviour", nullptr, nullptr};
    return info;
}

} // namespace moxel
