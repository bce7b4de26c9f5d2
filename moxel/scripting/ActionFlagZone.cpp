// STAND-IN: the Multi_FlagZone action class is not written yet. Replace this file by
// ActionFlagZone.h and ActionFlagZone.cpp, whose ActionFlagZoneClass() gives the class's Create and
// CreateFromValues (see ActionFactory.h). Until then the factory treats the type as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionFlagZoneClass() {
    static const ActionClassInfo info{"ActionFlagZone", nullptr, nullptr};
    return info;
}

} // namespace moxel
