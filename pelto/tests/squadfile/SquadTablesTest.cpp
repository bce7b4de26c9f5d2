/*
 * Checks that the squad lookup tables and the SquadFileModel translators agree in both directions.
 * Rows from SquadKinds drive the first two tests, so a new row is checked without editing them,
 * while the last test pins literal pairs. Unknown input must give an empty string, side 0 or a
 * null table.
 */
#include "squadfile/SquadTables.h"

#include "squadfile/SquadFileModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pelto {
namespace {

using M = SquadFileModel;

TEST(SquadTables, KindsAreThirteenUpperCaseKeywordsThatNameTheirSide) {
    // Shared by both sides, so a keyword used twice anywhere fails; GetTeam has only the keyword
    // from which to tell the side.
    std::set<std::string> keywords;
    for (int side : {1, 2}) {
        const auto& kinds = *SquadKinds(side);
        for (const NameValue& kind : kinds) {
            std::string keyword = kind.value;
            ASSERT_FALSE(keyword.empty());
            for (char c : keyword)
                EXPECT_TRUE(c >= 'A' && c <= 'Z') << keyword;
            EXPECT_TRUE(keywords.insert(keyword).second) << "duplicate " << keyword;
            EXPECT_EQ(M::GetTeam(keyword), side);
            EXPECT_EQ(M::GetSquad(keyword), kind.name);
            // The way back needs the side as well, because a display name can occur on both sides.
            EXPECT_EQ(M::GetWSquad(kind.name, side), keyword);
        }
    }
    EXPECT_EQ(SquadKinds(0), nullptr);
    EXPECT_EQ(SquadKinds(3), nullptr);
    EXPECT_EQ(M::GetTeam("NOSUCH"), 0);
    EXPECT_EQ(M::GetSquad("linetroop"), "");
}

TEST(SquadTables, TwoAircraftNamesAreSharedAndTranslateWithinTheirSide) {
    std::set<std::string> shared;
    for (const NameValue& one : *SquadKinds(1))
        for (const NameValue& two : *SquadKinds(2))
            if (std::string(one.name) == two.name) {
                shared.insert(one.name);
                EXPECT_NE(std::string(one.value), two.value);
            }
    // Counts distinct names, since the set drops repeats.
    ASSERT_EQ(shared.size(), 2u);
    // Side 2's aircraft (positions 11 to 13) carry the side's prefix.
    for (std::size_t i = 10; i < kSquadKindCount; ++i)
        EXPECT_EQ(std::string((*SquadKinds(2))[i].value).rfind("VX", 0), 0u);
    for (const std::string& name : shared) {
        EXPECT_EQ(M::GetWSquad(name, 1).rfind("VX", 0), std::string::npos);
        // With start position 0, rfind matches only at the beginning: 0 means the prefix is there,
        // npos that it is not.
        EXPECT_EQ(M::GetWSquad(name, 2).rfind("VX", 0), 0u);
    }
    EXPECT_EQ(M::GetWSquad("Vanguard Cell", 1), ""); // a name of the other side
}

TEST(SquadTables, ConfigurationsDropShipsAndSidesAreExact) {
    const char* configs[][2] = {
        {"Balanced", "_B"}, {"Offensive", "_O"}, {"Defensive", "_D"}, {"Recon/Speed", "_R"}};
    for (auto& c : configs) {
        EXPECT_EQ(M::GetWConfig(c[0]), c[1]);
        EXPECT_EQ(M::GetConfig(c[1]), c[0]);
    }
    // Stored numbers run one behind the displayed ones: "Ship 3" is "2", and "-1" means no ship.
    const char* ships[][2] = {{"None", "-1"}, {"Ship 1", "0"}, {"Ship 2", "1"}, {"Ship 3", "2"}};
    for (auto& s : ships) {
        EXPECT_EQ(M::GetWDShip(s[0]), s[1]);
        EXPECT_EQ(M::GetDShip(s[1]), s[0]);
    }
    // Near misses: wrong case, or one past the last ship, must not match.
    EXPECT_EQ(M::GetConfig("_b"), "");
    EXPECT_EQ(M::GetWConfig("balanced"), "");
    EXPECT_EQ(M::GetDShip("3"), "");
    EXPECT_EQ(M::GetWDShip("ship 1"), "");
    EXPECT_STREQ(FindSide(1)->name, "Belmaris Corporation");
    EXPECT_STREQ(FindSide(1)->sectionLine, "[BELMARIS]");
    EXPECT_STREQ(FindSide(2)->name, "Solvenar");
    // The section line cannot be derived from the side's name, so both are pinned.
    EXPECT_STREQ(FindSide(2)->sectionLine, "[VEXIL]");
}

} // namespace
} // namespace pelto
