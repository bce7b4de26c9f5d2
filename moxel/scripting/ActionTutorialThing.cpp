// STAND-IN: the TutorialThing action class is not written yet. Replace this file by
// ActionTutorialThing.h and ActionTutorialThing.cpp, whose ActionTutorialThingClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionTutorialThingClass() {
    static const ActionClassInfo info{"ActionTutorialThing", nullptr, nullptr};
    return info;
}

} // namespace moxel
