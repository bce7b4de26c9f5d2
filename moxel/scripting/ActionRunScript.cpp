// STAND-IN: the RunScript action class is not written yet. Replace this file by
// ActionRunScript.h and ActionRunScript.cpp, whose ActionRunScriptClass() gives the class's Create
// and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionRunScriptClass() {
    static const ActionClassInfo info{"ActionRunScript", nullptr, nullptr};
    return info;
}

} // namespace moxel
