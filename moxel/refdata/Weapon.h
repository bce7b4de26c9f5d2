#pragma once
// A weapon of the game's weapons table and the entity types that may carry it.

#include <string>
#include <vector>

namespace moxel {

struct EntityType;

class Weapon {
public:
    Weapon(std::string name, std::string moverName);

    bool IsUsableBy(const EntityType* type) const;

    std::string name;
    std::string moverName;
    // In the order of the table's "Unit" lines; a type named twice is here twice.
    std::vector<const EntityType*> users;
    std::string displayName; // "NAME (MOVER)", the text of the weapon lists
};

} // namespace moxel
