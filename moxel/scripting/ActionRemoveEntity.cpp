// STAND-IN: the RemoveEntity action class is not written yet. Replace this file by
// ActionRemoveEntity.h and ActionRemoveEntity.cpp, whose ActionRemoveEntityClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionRemoveEntityClass() {
    static const ActionClassInfo info{"ActionRemoveEntity", nullptr, nullptr};
    return info;
}

} // namespace moxel
