// STAND-IN: the CompleteObjective action class is not written yet. Replace this file by
// ActionCompleteObjective.h and ActionCompleteObjective.cpp, whose ActionCompleteObjectiveClass()
// gives the class's Create and CreateFromValues (see ActionFactory.h). Until then the factory
// treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionCompleteObjectiveClass() {
    static const ActionClassInfo info{"ActionCompleteObjective", nullptr, nullptr};
    return info;
}

} // namespace moxel
