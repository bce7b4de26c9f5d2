#pragma once
// A kind of prop (trees, rocks, wrecks) that can be scattered on a map.

#include "refdata/ObjectSize.h"

#include <cstdint>
#include <string>

namespace moxel {

struct PropType {
    std::string name;
    bool collision = false;
    std::uint8_t slopeModifier = 0;
    float radius = 0;         // a fraction of the world's width
    Size3 size;               // metres, whole slope cells
    std::uint16_t colour = 0; // display pixel, drawn at random when the type is made

    // "NAME (Collision true, Slope Modifier N)": the text of the tool panel and prop lists.
    std::string Description() const;
    Size3 Footprint(float angleDegrees) const { return TurnedFootprint(size, angleDegrees); }
};

} // namespace moxel
