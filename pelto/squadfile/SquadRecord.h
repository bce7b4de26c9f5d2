#pragma once

#include <string>

namespace pelto {

// One squad of a side's list, held as the texts shown to the user.
struct SquadRecord {
    std::string squad;            // one of the side's squad names
    std::string configuration;    // "Balanced", "Offensive", "Defensive" or "Recon/Speed"
    std::string specialWeapon;    // free text; "Default" is the squad's own weapon
    std::string specialEquipment; // free text; "Default" is none chosen
    std::string dropShip;         // "None", "Ship 1", "Ship 2" or "Ship 3"

    bool operator==(const SquadRecord&) const = default;
};

} // namespace pelto
