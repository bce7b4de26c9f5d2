// STAND-IN: the RemoveDropzone action class is not written yet. Replace this file by
// ActionRemoveDropzone.h and ActionRemoveDropzone.cpp, whose ActionRemoveDropzoneClass() gives the
// class's Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type
// as unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionRemoveDropzoneClass() {
    static const ActionClassInfo info{"ActionRemoveDropzone", nullptr, nullptr};
    return info;
}

} // namespace moxel
