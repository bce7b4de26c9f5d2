// STAND-IN: the SetFallbackOrder action class is not written yet. Replace this file by
// ActionSetFallbackOrder.h and ActionSetFallbackOrder.cpp, whose ActionSetFallbackOrderClass()
// gives the class's Create and CreateFromValues (see ActionFactory.h). Until then the factory
// treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSetFallbackOrderClass() {
    static const ActionClassInfo info{"ActionSetFallbackOrder", nullptr, nullptr};
    return info;
}

} // namespace moxel
