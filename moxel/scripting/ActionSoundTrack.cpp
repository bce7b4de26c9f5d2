// STAND-IN: the SoundTrack action class is not written yet. Replace this file by
// ActionSoundTrack.h and ActionSoundTrack.cpp, whose ActionSoundTrackClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionSoundTrackClass() {
    static const ActionClassInfo info{"ActionSoundTrack", nullptr, nullptr};
    return info;
}

} // namespace moxel
