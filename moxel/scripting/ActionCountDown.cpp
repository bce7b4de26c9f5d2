// STAND-IN: the CountDown action class is not written yet. Replace this file by
// ActionCountDown.h and ActionCountDown.cpp, whose ActionCountDownClass() gives the class's Create
// and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionCountDownClass() {
    static const ActionClassInfo info{"ActionCountDown", nullptr, nullptr};
    return info;
}

} // namespace moxel
