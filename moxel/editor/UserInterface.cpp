#include "editor/UserInterface.h"

#include "editor/AppState.h"

namespace moxel {

bool UserInterface::RandomRotation() const {
    return TheAppState().randomRotation;
}

} // namespace moxel
