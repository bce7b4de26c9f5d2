/*
 * Builds a weapon's display text and checks entity types against its users.
 */
#include "refdata/Weapon.h"

#include <algorithm>

namespace moxel {

// The members name and moverName are declared before displayName, so they are filled when it is
// built.
Weapon::Weapon(std::string name_, std::string moverName_)
    : name(std::move(name_)), moverName(std::move(moverName_)),
      displayName(name + " (" + moverName + ")") {}

bool Weapon::IsUsableBy(const EntityType* type) const {
    return type && std::find(users.begin(), users.end(), type) != users.end();
}

} // namespace moxel
