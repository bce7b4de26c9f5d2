#pragma once
// The fixed vocabulary of squad files: the two sides, their squad kinds, the configurations,
// the drop ships and the default weapon and equipment. Every comparison is exact.

#include <array>
#include <cstddef>

namespace pelto {

// A text shown to the user and the value that stands for it in a squad file.
struct NameValue {
    const char* name;
    const char* value;
};

struct SideInfo {
    int number;              // 1 or 2
    const char* name;        // shown in the mission options and on the page tabs
    const char* sectionLine; // heads the side's records in a multiplayer file
};

inline constexpr int kFirstSide = 1;
inline constexpr int kSecondSide = 2;
inline constexpr std::size_t kSquadKindCount = 13;

// Null for a number other than 1 or 2.
const SideInfo* FindSide(int side);
// The side's squad kinds in the order in which they are offered (name, keyword).
// Null for a number other than 1 or 2.
const std::array<NameValue, kSquadKindCount>* SquadKinds(int side);

extern const std::array<NameValue, 4> kConfigurations; // name, suffix
extern const std::array<NameValue, 4> kDropShips;      // name, value

inline constexpr const char* kDefaultText = "Default";
inline constexpr const char* kDefaultWeaponValue = "DUMMYWEAP";
inline constexpr const char* kDefaultEquipmentValue = "DUMMYEQU1";

} // namespace pelto
