// The weapons table, weapon lookups and the weapon lists.

#include "RefdataTestSupport.h"

namespace moxel::test {
namespace {

// A block of the weapons table; `mover` null leaves out the "BEGIN MOVER" lines.
std::string Block(const char* name, const char* mover, std::initializer_list<const char*> users) {
    // Every block opens with three lines in fixed order: keyword, a "0" line, then the name. CrLf
    // ends the lines, so blocks can be joined with + into one table.
    std::string text = CrLf({"BEGIN WEAPON", "0", name});
    // Each user takes two lines, "Unit" and then the type name. An empty list gives a weapon
    // without users.
    for (const char* u : users)
        text += CrLf({"Unit", u});
    if (mover)
        text += CrLf({"BEGIN MOVER", "1", mover});
    return text;
}

// One table text and what loading it must leave behind. The three lists are compared whole and in
// order, so an extra entry fails a case just as a missing one does.
struct WeaponCase {
    const char* label;
    std::string table;
    std::vector<std::string> displayNames;
    std::vector<std::string> repeated;
    std::vector<std::string> messages;
};

// Most cases join blocks, because the loader carries state from one to the next: GUN without mover
// lines after LASER with BEAM becomes "GUN (BEAM)". LASER without users is kept when another block
// follows, while GUN without users at the end of the table is dropped with a message. In the final
// case the text stops right after "Unit", so the user's name is read as empty and the message ends
// in a blank.
std::vector<WeaponCase> WeaponCases() {
    return {
        {"names differing in letter case are not repeats",
         Block("LASER", "BEAM", {"TANK"}) + Block("Laser", "BEAM", {"TANK"}),
         {"LASER (BEAM)", "Laser (BEAM)"},
         {},
         {}},
        {"a repeated name is listed once per repeat",
         Block("LASER", "BEAM", {"TANK"}) + Block("LASER", "RAY", {"TANK"}) +
             Block("GUN", "SHELL", {"TANK"}),
         {"LASER (BEAM)", "LASER (RAY)", "GUN (SHELL)"},
         {"LASER"},
         {}},
        {"a weapon without a mover takes the one before",
         Block("LASER", "BEAM", {"TANK"}) + Block("GUN", nullptr, {"TANK"}),
         {"LASER (BEAM)", "GUN (BEAM)"},
         {},
         {}},
        {"an unknown user is left out with a message",
         Block("LASER", "BEAM", {"TANK", "GHOST", "tank"}),
         {"LASER (BEAM)"},
         {},
         {"Weapon LASER had non-registered user GHOST"}},
        {"only the last weapon is checked for users",
         Block("LASER", "BEAM", {}) + Block("GUN", "SHELL", {}),
         {"LASER (BEAM)"},
         {},
         {"Weapon 'GUN' had either empty name, empty mover name 'SHELL', or no users (0)"}},
        {"the last weapon without a mover is dropped",
         CrLf({"BEGIN WEAPON", "0", "GUN", "Unit", "TANK", "Unit", "TANK"}),
         {},
         {},
         {"Weapon 'GUN' had either empty name, empty mover name '', or no users (2)"}},
        {"lines outside a block and unknown lines inside are ignored",
         CrLf({"Unit", "TANK", "BEGIN MOVER", "x", "OUTSIDE", "begin weapon"}) +
             Block("LASER", "BEAM", {"TANK"}) + CrLf({"Damage", "40", "Unit"}),
         {"LASER (BEAM)"},
         {},
         {"Weapon LASER had non-registered user "}},
    };
}

class WeaponTableTest : public RefdataTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponTableTest, ReadsBlocks) {
    const WeaponCase& c = GetParam();
    SCOPED_TRACE(c.label);
    // Users are resolved against the registered types while the table loads, so TANK has to exist
    // before LoadWeaponData runs.
    ASSERT_TRUE(db.AddEntityType("TANK", 0, 0, 1, 0, nullptr, 0, {}, 0));
    dir.WriteFile("managementdata/weapons.txt", c.table);
    ASSERT_TRUE(db.LoadWeaponData());
    std::vector<std::string> displayNames, repeated;
    for (const auto& w : db.Weapons())
        displayNames.push_back(w->displayName);
    // Repeats go by the plain name, not the display name: LASER with BEAM and LASER with RAY still
    // count as one repeat.
    for (const Weapon* w : db.RepeatedWeapons())
        repeated.push_back(w->name);
    EXPECT_EQ(displayNames, c.displayNames);
    EXPECT_EQ(repeated, c.repeated);
    EXPECT_EQ(messages.Texts(), c.messages);
}

// The labels contain spaces, which GoogleTest does not allow in test names, so cases are named by
// index and the label appears through SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponTableTest, ::testing::ValuesIn(WeaponCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RefdataTest, WeaponUsersAndLookups) {
    ASSERT_TRUE(db.AddEntityType("TANK", 0, 0, 1, 0, nullptr, 0, {}, 0));
    ASSERT_TRUE(db.AddEntityType("SCOUT", 0, 0, 0, 0, nullptr, 0, {}, 0));
    // No weapon below lists WALL, which makes it the type for the negative checks.
    ASSERT_TRUE(db.AddEntityType("WALL", 1, 1, 5, 0, nullptr, 0, {}, 0));
    dir.WriteFile("managementdata/weapons.txt", Block("LASER", "BEAM", {"TANK", "scout", "TANK"}) +
                                                    Block("GUN", "SHELL", {"SCOUT"}) +
                                                    Block("ROCKET", "FLAME", {"TANK"}));
    ASSERT_TRUE(db.LoadWeaponData());
    const EntityType* tank = db.FindEntityType("tank");
    const EntityType* scout = db.FindEntityType("SCOUT");
    const EntityType* wall = db.FindEntityType("Wall");
    ASSERT_TRUE(tank && scout && wall);

    const Weapon* laser = db.FindWeapon("laser");
    const Weapon* rocket = db.FindWeaponByDisplayName("rocket (flame)");
    ASSERT_TRUE(laser && rocket);
    // Users keep their file order and their duplicates, and "scout" resolves to the type
    // registered as SCOUT.
    EXPECT_EQ(laser->users, (std::vector<const EntityType*>{tank, scout, tank}));
    // The two lookups use separate keys: a display name does not find a weapon by name, nor a name
    // by display name.
    EXPECT_EQ(db.FindWeapon("LASER (BEAM)"), nullptr);
    EXPECT_EQ(db.FindWeaponByDisplayName("LASER"), nullptr);
    EXPECT_TRUE(laser->IsUsableBy(scout));
    EXPECT_FALSE(laser->IsUsableBy(wall));
    EXPECT_FALSE(laser->IsUsableBy(nullptr));

    // The index counts only weapons the type can use. For TANK that is LASER 0, ROCKET 1, with GUN
    // passed over; LASER lists TANK twice but takes one place. For SCOUT, GUN is 1.
    EXPECT_EQ(db.IndexOfWeaponFor(rocket, tank), 1);
    EXPECT_EQ(db.IndexOfWeaponFor(rocket, scout), -1);
    EXPECT_EQ(db.IndexOfWeaponFor(db.FindWeapon("GUN"), scout), 1);
    EXPECT_EQ(db.IndexOfWeaponFor(nullptr, tank), -1);

    // Filling appends after what the list already holds, so the "<no weapon>" row stays first. The
    // result tells whether the type had a usable weapon.
    VectorTextList list;
    list.Append("<no weapon>");
    EXPECT_TRUE(db.FillWeaponList(list, scout));
    EXPECT_EQ(list.items, (std::vector<std::string>{"<no weapon>", "LASER (BEAM)", "GUN (SHELL)"}));
    VectorTextList none;
    EXPECT_FALSE(db.FillWeaponList(none, wall));
    EXPECT_TRUE(none.items.empty());
}

TEST_F(RefdataTest, WeaponTableMissingFails) {
    EXPECT_FALSE(db.LoadWeaponData());
    // An empty table is a valid one: loading succeeds with no weapons, whereas the absent file
    // above fails. Neither adds a message.
    dir.WriteFile("managementdata/weapons.txt", "");
    EXPECT_TRUE(db.LoadWeaponData());
    EXPECT_TRUE(db.Weapons().empty());
    EXPECT_TRUE(messages.entries.empty());
}

} // namespace
} // namespace moxel::test
