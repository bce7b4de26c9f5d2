// STAND-IN: the UseSpecEqPosition action class is not written yet. Replace this file by
// ActionUseSpecEqPosition.h and ActionUseSpecEqPosition.cpp, whose ActionUseSpecEqPositionClass()
// gives the class's Create and CreateFromValues (see ActionFactory.h). Until then the factory
// treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionUseSpecEqPositionClass() {
    static const ActionClassInfo info{"ActionUseSpecEqPosition", nullptr, nullptr};
    return info;
}

} // namespace moxel
