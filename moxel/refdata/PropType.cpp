/*
 * Formats a prop type's name, collision flag and slope modifier as one line.
 */
#include "refdata/PropType.h"

namespace moxel {

std::string PropType::Description() const {
    return name + " (Collision " + (collision ? "true" : "false") + ", Slope Modifier " +
           std::to_string(slopeModifier) + ")";
}

} // namespace moxel
