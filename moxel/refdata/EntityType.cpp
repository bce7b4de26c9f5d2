/*
 * Composes an entity type's display text from its name and slope modifier.
 */
#include "refdata/EntityType.h"

namespace moxel {

std::string EntityType::Description() const {
    if (slopeModifier == 0)
        return name;
    return name + " (Slope Modifier " + std::to_string(slopeModifier) + ")";
}

} // namespace moxel
