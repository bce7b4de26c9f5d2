// STAND-IN: the DestroyTrigger action class is not written yet. Replace this file by
// ActionDestroyTrigger.h and ActionDestroyTrigger.cpp, whose ActionDestroyTriggerClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionDestroyTriggerClass() {
    static const ActionClassInfo info{"ActionDestroyTrigger", nullptr, nullptr};
    return info;
}

} // namespace moxel
