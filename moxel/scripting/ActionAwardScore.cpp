// STAND-IN: the Multi_AwardScore action class is not written yet. Replace this file by
// ActionAwardScore.h and ActionAwardScore.cpp, whose ActionAwardScoreClass() gives the class's
// Create and CreateFromValues (see ActionFactory.h). Until then the factory treats the type as
// unknown.

#include "scripting/ActionFactory.h"

namespace moxel {

const ActionClassInfo& ActionAwardScoreClass() {
    static const ActionClassInfo info{"ActionAwardScore", nullptr, nullptr};
    return info;
}

} // namespace moxel
