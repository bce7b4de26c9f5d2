// STAND-IN: the MessageBox action class is not written yet. Replace this file by
// ActionMessageBox.h and ActionMessageBox.cpp, whose ActionMessageBoxClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionMessageBoxClass() {
    static const ActionClassInfo info{"ActionMessageBox", nullptr, nullptr};
    return info;
}

} // namespace moxel
