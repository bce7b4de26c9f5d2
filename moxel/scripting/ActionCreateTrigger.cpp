// STAND-IN: the CreateTrigger action class is not written yet. Replace this file by
// ActionCreateTrigger.h and ActionCreateTrigger.cpp, whose ActionCreateTriggerClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionCreateTriggerClass() {
    static const ActionClassInfo info{"ActionCreateTrigger", nullptr, nullptr};
    return info;
}

} // namespace moxel
