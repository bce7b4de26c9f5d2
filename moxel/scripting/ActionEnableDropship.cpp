// STAND-IN: the EnableDropship action class is not written yet. Replace this file by
// ActionEnableDropship.h and ActionEnableDropship.cpp, whose ActionEnableDropshipClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionEnableDropshipClass() {
    static const ActionClassInfo info{"ActionEnableDropship", nullptr, nullptr};
    return info;
}

} // namespace moxel
