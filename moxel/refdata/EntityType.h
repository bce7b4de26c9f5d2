#pragma once
// A kind of unit or building that can be placed on a map, read from one of the game's entity
// files (or one of the two special types every database holds).

#include "refdata/ObjectSize.h"

#include <cstdint>
#include <string>

namespace moxel {

class Weapon;

struct EntityType {
    std::string name;    // the entity file's name without directory and extension
    int entityClass = 0; // EntityClassType, or a value outside it
    int force = 0;       // ForceType, or a value outside it (the special types use 3 and 4)
    int branch = 0;      // BranchType, or a value outside it
    std::int32_t defaultTeam = 0;
    const Weapon* defaultWeapon = nullptr;
    float radius = 0;         // a fraction of the world's width
    std::uint16_t colour = 0; // display pixel, drawn at random when the type is made
    Size3 size;               // metres, whole slope cells; 0 without a slope modifier
    std::uint8_t slopeModifier = 0;

    // "NAME (Slope Modifier N)" when the slope modifier is set, the name alone otherwise; the
    // text shown in the tool panel and the entity type lists.
    std::string Description() const;
    Size3 Footprint(float angleDegrees) const { return TurnedFootprint(size, angleDegrees); }
};

} // namespace moxel
