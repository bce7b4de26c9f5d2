// STAND-IN: the UseSpecEq action class is not written yet. Replace this file by
// ActionUseSpecEq.h and ActionUseSpecEq.cpp, whose ActionUseSpecEqClass() gives the class's Create
// and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionUseSpecEqClass() {
    static const ActionClassInfo info{"ActionUseSpecEq", nullptr, nullptr};
    return info;
}

} // namespace moxel
