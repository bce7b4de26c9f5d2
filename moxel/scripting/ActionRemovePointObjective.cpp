// STAND-IN: the RemovePointObjective action class is not written yet. Replace this file by
// ActionRemovePointObjective.h and ActionRemovePointObjective.cpp, whose
// ActionRemovePointObjectiveClass() gives the class's Create and CreateFromValues (see
// ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionRemovePointObjectiveClass() {
    static const ActionClassInfo info{"ActionRemovePointObjective", nullptr, nullptr};
    return info;
}

} // namespace moxel
