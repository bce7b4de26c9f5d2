// STAND-IN: the SetDirectOrder action class is not written yet. Replace this file by
// ActionSetDirectOrder.h and ActionSetDirectOrder.cpp, whose ActionSetDirectOrderClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSetDirectOrderClass() {
    static const ActionClassInfo info{"ActionSetDirectOrder", nullptr, nullptr};
    return info;
}

} // namespace moxel
