// STAND-IN: the Camera action class is not written yet. Replace this file by
// ActionCamera.h and ActionCamera.cpp, whose ActionCameraClass() gives the class's Create and
// CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionCameraClass() {
    static const ActionClassInfo info{"ActionCamera", nullptr, nullptr};
    return info;
}

} // namespace moxel
