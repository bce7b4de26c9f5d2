// STAND-IN: the EnableEntity action class is not written yet. Replace this file by
// ActionEnableEntity.h and ActionEnableEntity.cpp, whose ActionEnableEntityClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionEnableEntityClass() {
    static const ActionClassInfo info{"ActionEnableEntity", nullptr, nullptr};
    return info;
}

} // namespace moxel
