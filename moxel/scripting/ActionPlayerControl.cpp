// STAND-IN: the PlayerControl action class is not written yet. Replace this file by
// ActionPlayerControl.h and ActionPlayerControl.cpp, whose ActionPlayerControlClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionPlayerControlClass() {
    static const ActionClassInfo info{"ActionPlayerControl", nullptr, nullptr};
    return info;
}

} // namespace moxel
