/*
 * Holds the constant tables that pair displayed names with file values, and picks the entry or
 * table for a side by its number. The model searches them in both directions, so within a table
 * both names and values must be unique. The lookups return pointers to static data, which callers
 * never free.
 */
#include "squadfile/SquadTables.h"

namespace pelto {

namespace {

const std::array<SideInfo, 2> kSides = {{
    {kFirstSide, "Belmaris Corporation", "[BELMARIS]"},
    {kSecondSide, "Solvenar", "[VEXIL]"},
}};

// Belmaris fields infantry, tracked and wheeled ground vehicles and aircraft.
const std::array<NameValue, kSquadKindCount> kBelmarisKinds = {{
    {"Line Troopers", "LINETROOP"},
    {"Breacher Squad", "BREACHER"},
    {"Scout Buggy", "SCOUTBUGGY"},
    {"Warden APC", "WARDENAPC"},
    {"Bastion Tank", "BASTION"},
    {"Harrow Artillery", "HARROW"},
    {"Lancer Destroyer", "LANCER"},
    {"Aegis Flak Carrier", "AEGIS"},
    {"Mule Repair Truck", "MULE"},
    {"Kestrel Gunship", "KESTREL"},
    {"Condor Interceptor", "CONDOR"},
    {"Recon Drone", "RECONDRONE"},
    {"Strike Drone", "STRIKEDRONE"},
}};

// Solvenar fields infantry, hover vehicles and aircraft; its aircraft keywords carry "VX" so
// that the drone names both sides share still have keywords of their own.
const std::array<NameValue, kSquadKindCount> kSolvenarKinds = {{
    {"Vanguard Cell", "VANGUARD"},
    {"Shade Infiltrators", "SHADE"},
    {"Skimmer Scout", "SKIMMER"},
    {"Drift Carrier", "DRIFT"},
    {"Tempest Hovertank", "TEMPEST"},
    {"Mirage Jammer", "MIRAGE"},
    {"Surge Rocket Sled", "SURGE"},
    {"Halo Flak Skiff", "HALO"},
    {"Tidebreaker Hover", "TIDEBREAKER"},
    {"Wisp Repair Skiff", "WISP"},
    {"Recon Drone", "VXRECONDRONE"},
    {"Strike Drone", "VXSTRIKEDRONE"},
    {"Zephyr Bomber", "VXZEPHYR"},
}};

} // namespace

// The suffix includes the underscore and is two characters long, because LoadFile cuts exactly two
// characters from the line.
const std::array<NameValue, 4> kConfigurations = {{
    {"Balanced", "_B"},
    {"Offensive", "_O"},
    {"Defensive", "_D"},
    {"Recon/Speed", "_R"},
}};

// File values lie one below the ship's number, with -1 for none. They are compared as text, so
// "00" does not match "0".
const std::array<NameValue, 4> kDropShips = {{
    {"None", "-1"},
    {"Ship 1", "0"},
    {"Ship 2", "1"},
    {"Ship 3", "2"},
}};

const SideInfo* FindSide(int side) {
    if (side == kFirstSide)
        return &kSides[0];
    if (side == kSecondSide)
        return &kSides[1];
    return nullptr;
}

// Keywords must contain no underscore, since LoadFile cuts them at the first one. Both tables need
// exactly kSquadKindCount entries: missing ones would be null pointers, which the string
// comparisons cannot take.
const std::array<NameValue, kSquadKindCount>* SquadKinds(int side) {
    if (side == kFirstSide)
        return &kBelmarisKinds;
    if (side == kSecondSide)
        return &kSolvenarKinds;
    return nullptr;
}

} // namespace pelto
