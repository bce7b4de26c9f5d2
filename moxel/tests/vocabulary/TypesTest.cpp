/*
 * Checks the conversions between enumeration values and their names, and the conversion of old
 * special equipment names to current values. The kEnums table drives the round-trip and
 * out-of-range tests, so a new enumeration needs just a row there. The two old-name tables go
 * through CheckOldNames, which compares the value and the message for each name. A MessageRecorder
 * catches the messages and has to exist before the lookup that sends them.
 */
#include "vocabulary/Types.h"

#include "datafiles/MessageSink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace moxel {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Mixed case: every other letter flipped.
std::string Mixed(std::string s) {
    // Steps over every second character, so "NORMAL" becomes "nOrMaL". Digits, blanks and
    // underscores pass through unchanged.
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        s[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    }
    return s;
}

// One enumeration with its conversion functions and the results expected from them. The tests skip
// the checks that need a null function.
struct EnumCase {
    const char* label;
    std::span<const char* const> (*names)();
    std::string (*nameFor)(int);      // null where the enumeration has no naming operation
    int (*forName)(std::string_view); // null where it has no lookup operation
    // Must equal the length of the span that names() returns; the round-trip test stops if it does
    // not.
    int count;
    const char* first;
    const char* last;
    // Null in the rows without nameFor. OutOfRangeValuesAndUnknownNames relies on this when it
    // calls nameFor after testing only this field.
    const char* invalidName; // name of an out-of-range value
    // Has no effect in a row without forName, as for GameType.
    int notFound;            // -1: unknown names go through the old-name conversion
};

// The result for an unknown name can lie past the last value: BUILDING is the last branch at 5,
// but an unknown branch gives 9. ApcModeType and DamageFactorType answer an out-of-range value
// with a plain name, "None" or "Normal", where the other naming functions give a marker text.
const EnumCase kEnums[] = {
    {"EntityClassType", Types::EntityClassTypeNames, nullptr, Types::EntityClassTypeForName,
     kEntityClassTypeCount, "SQUAD", "BUILDING", nullptr, 5},
    {"ForceType", Types::ForceTypeNames, Types::NameForForceType, Types::ForceTypeForName,
     kForceTypeCount, "BELMARIS", "VEXIL", "!!!!!Invalid ForceType!!!!!", 5},
    {"BranchType", Types::BranchTypeNames, nullptr, Types::BranchTypeForName, kBranchTypeCount,
     "INFANTRY", "BUILDING", nullptr, 9},
    {"GameType", Types::GameTypeNames, Types::NameForGameType, nullptr, kGameTypeCount,
     "Single Player", "Tutorial", "!!!!!Invalid GameType!!!!!", 0},
    {"ActionType", Types::ActionTypeNames, Types::NameForActionType, Types::ActionTypeForName,
     kActionTypeCount, "AddDropzone", "Multi_ScoreZone", "!!!!!Invalid ActionType!!!!!", 35},
    {"TriggerType", Types::TriggerTypeNames, Types::NameForTriggerType, Types::TriggerTypeForName,
     kTriggerTypeCount, "AnyEntityEnterArea", "Multi_TimeLimit", "!!!!!Invalid TriggerType!!!!!",
     15},
    {"BehaviourType", Types::BehaviourTypeNames, Types::NameForBehaviourType,
     Types::BehaviourTypeForName, kBehaviourTypeCount, "NORMAL", "CHICKEN",
     "!!!!!Invalid BehaviourType!!!!!", 4},
    {"SpawnType", Types::SpawnTypeNames, Types::NameForSpawnType, Types::SpawnTypeForName,
     kSpawnTypeCount, "NORMAL", "DROP", "!!!!!Invalid SpawnType!!!!!", 3},
    {"FallbackOrderType", Types::FallbackOrderTypeNames, Types::NameForFallbackOrderType,
     Types::FallbackOrderTypeForName, kFallbackOrderTypeCount, "STAND GROUND", "FOLLOW",
     "!!!!!Invalid FallbackOrderType!!!!!", 6},
    {"DirectOrderType", Types::DirectOrderTypeNames, Types::NameForDirectOrderType,
     Types::DirectOrderTypeForName, kDirectOrderTypeCount, "ATTACK", "MOVE",
     "!!!!!Invalid DirectOrderType!!!!!", 4},
    {"SpecEqType", Types::SpecEqTypeNames, Types::NameForSpecEqType, Types::SpecEqTypeForName,
     kSpecEqTypeCount, "None", "SE_MINESWEEPER2", "!!!!!Invalid SpecEqType!!!!!", -1},
    {"SpecEqPositionType", Types::SpecEqPositionTypeNames, Types::NameForSpecEqPositionType,
     Types::SpecEqPositionTypeForName, kSpecEqPositionTypeCount, "None", "SE_REPAIRSTATION",
     "!!!!!Invalid SpecEqPositionType!!!!!", -1},
    {"ApcModeType", Types::ApcModeTypeNames, Types::NameForApcModeType, Types::ApcModeTypeForName,
     kApcModeTypeCount, "None", "Vital", "None", 0},
    {"DamageFactorType", Types::DamageFactorTypeNames, Types::NameForDamageFactorType,
     Types::DamageFactorTypeForName, kDamageFactorTypeCount, "Wimpy", "Viking", "Normal", 1},
};

TEST(TypesTest, EveryEnumerationRoundTripsInAnyLetterCase) {
    // Created before the loop so that it catches a message from any lookup in it; the check at the
    // end expects none.
    MessageRecorder messages;
    for (const EnumCase& e : kEnums) {
        SCOPED_TRACE(e.label);
        const auto names = e.names();
        // Stops the test on a mismatch, since the loop below indexes the names up to count.
        ASSERT_EQ(static_cast<int>(names.size()), e.count);
        EXPECT_STREQ(names.front(), e.first);
        EXPECT_STREQ(names.back(), e.last);
        for (int i = 0; i < e.count; ++i) {
            const std::string name = names[static_cast<std::size_t>(i)];
            SCOPED_TRACE(name);
            if (e.nameFor) {
                EXPECT_EQ(e.nameFor(i), name);
            }
            if (e.forName) {
                // Expecting the very index back for every spelling also means that no two names of
                // one enumeration may differ in letter case alone: both would have to give the
                // same value, and one of them would fail here.
                EXPECT_EQ(e.forName(name), i);
                EXPECT_EQ(e.forName(Lower(name)), i);
                EXPECT_EQ(e.forName(Upper(name)), i);
                EXPECT_EQ(e.forName(Mixed(name)), i);
            }
        }
    }
    EXPECT_TRUE(messages.entries.empty()); // current names never convert
}

TEST(TypesTest, OutOfRangeValuesAndUnknownNames) {
    for (const EnumCase& e : kEnums) {
        SCOPED_TRACE(e.label);
        if (e.nameFor) {
            // Covers one below the range, the first two values past its end and one far outside.
            // With a count of 6 these are -1, 6, 7 and 1073741824.
            for (int value : {-1, e.count, e.count + 1, 1 << 30})
                EXPECT_EQ(e.nameFor(value), e.invalidName) << value;
        }
        // Leaves out the two special equipment rows. Their lookups hand an unknown name to the
        // old-name conversion, which sends a message; the tests further down cover that.
        if (e.forName && e.notFound >= 0) {
            const std::string first = e.first;
            EXPECT_EQ(e.forName(" " + first), e.notFound); // no trimming
            EXPECT_EQ(e.forName(first + " "), e.notFound);
            EXPECT_EQ(e.forName(""), e.notFound);
            EXPECT_EQ(e.forName("no such name"), e.notFound);
            if (e.invalidName) {
                // An invalid name has to lead back to itself. For ForceType the marker text is
                // unknown and gives 5, and 5 is named by the marker again. For ApcModeType "None"
                // is a real name with value 0, which gives "None" as well.
                EXPECT_EQ(e.nameFor(e.forName(e.invalidName)), e.invalidName);
            }
        }
    }
}

// The round-trip test compares positions only and would still pass if a constant and its name
// drifted apart. The pairs here tie the constants to their names.
TEST(TypesTest, NamedValuesMatchTheirNames) {
    EXPECT_EQ(Types::NameForForceType(ForceType::Vexil), "VEXIL");
    EXPECT_EQ(Types::ActionTypeForName("rUnScRiPt"), ActionType::RunScript);
    // Pins the number itself, so inserting an action before this one fails the test.
    EXPECT_EQ(ActionType::RunScript, 20);
    EXPECT_EQ(Types::NameForActionType(ActionType::UseSpecEqPosition), "UseSpecEqPosition");
    EXPECT_EQ(Types::NameForActionType(ActionType::RemoveDropzone), "RemoveDropzone");
    EXPECT_EQ(Types::NameForTriggerType(TriggerType::Timer), "Timer");
    EXPECT_EQ(Types::NameForTriggerType(TriggerType::CommandApcEnterArea), "CommandApcEnterArea");
    EXPECT_EQ(Types::NameForSpecEqType(SpecEqType::Countermeasure1), "SE_COUNTERMEASURE1");
    EXPECT_EQ(Types::NameForSpecEqType(SpecEqType::RadarSight), "SE_RADARSIGHT");
    EXPECT_EQ(Types::NameForSpecEqPositionType(SpecEqPositionType::DeployableDefenderMoxel),
              "SE_DEPLOYABLEDEFENDER_MOXEL");
    EXPECT_EQ(Types::NameForSpecEqPositionType(SpecEqPositionType::SentryAntiAir),
              "SE_SENTRY_ANTIAIR");
    EXPECT_EQ(Types::NameForFallbackOrderType(FallbackOrderType::Scout), "SCOUT");
    EXPECT_EQ(Types::NameForGameType(GameType::Multiplayer), "Multiplayer");
    EXPECT_EQ(Types::BranchTypeForName("fixedgun"), BranchType::FixedGun);
    // The same word has a different number in each enumeration: BUILDING is 5 as a branch and 1 as
    // an entity class.
    EXPECT_EQ(Types::BranchTypeForName("BUILDING"), 5);
    EXPECT_EQ(Types::EntityClassTypeForName("building"), 1);
    EXPECT_EQ(Types::BehaviourTypeForName("Normal"), 0);
    EXPECT_EQ(Types::SpawnTypeForName("normal"), 0);
    EXPECT_EQ(Types::ApcModeTypeForName("vital"), ApcModeType::Vital);
    // "Always" stands for an unknown name here; it gives None and not an out-of-range value.
    EXPECT_EQ(Types::ApcModeTypeForName("Always"), ApcModeType::None);
    EXPECT_EQ(Types::DamageFactorTypeForName("TOUGH"), DamageFactorType::Tough);
}

// An old name, the value it converts to and the full text of the message. A value of 0 marks a
// name that the conversion does not know, and CheckOldNames depends on that.
struct OldNameCase {
    const char* name;
    int value;
    const char* message;
};

// A renamed type is reported as "Converted", while a dropped level is folded into one that
// remains: SE_PROTECTOR3 gives 19, the same as SE_PROTECTOR2. The last row is a current name with
// a blank in front. It counts as unknown, and its message shows two blanks after the colon because
// the second belongs to the name.
const OldNameCase kOldSpecEq[] = {
    {"SE_VISION1", 1, "Types::SpecEqTypeForOldName(): Converted SE_VISION1 to SE_VIEWRANGE1"},
    {"SE_VISION2", 2, "Types::SpecEqTypeForOldName(): Converted SE_VISION2 to SE_VIEWRANGE2"},
    {"SE_VISION3", 3, "Types::SpecEqTypeForOldName(): Converted SE_VISION3 to SE_VIEWRANGE3"},
    {"SE_SPEED1", 10, "Types::SpecEqTypeForOldName(): Converted SE_SPEED1 to SE_SPEED"},
    {"SE_SPEED2", 11, "Types::SpecEqTypeForOldName(): Converted SE_SPEED2 to SE_AFTERBURNER"},
    {"SE_COUNTERMEASURE3", 15,
     "Types::SpecEqTypeForOldName(): SE_COUNTERMEASURE3 no longer exists, converted to "
     "SE_COUNTERMEASURE2"},
    {"SE_CLOAKING1", 16,
     "Types::SpecEqTypeForOldName(): Converted SE_CLOAKING1 to SE_PERSONALCLOAKER1"},
    {"SE_CLOAKING2", 17,
     "Types::SpecEqTypeForOldName(): Converted SE_CLOAKING2 to SE_PERSONALCLOAKER2"},
    {"SE_PROTECTOR1", 18,
     "Types::SpecEqTypeForOldName(): Converted SE_PROTECTOR1 to SE_PROTECTORSHIELD1"},
    {"SE_PROTECTOR2", 19,
     "Types::SpecEqTypeForOldName(): Converted SE_PROTECTOR2 to SE_PROTECTORSHIELD2"},
    {"SE_PROTECTOR3", 19,
     "Types::SpecEqTypeForOldName(): SE_PROTECTORSHIELD3 no longer exists, converted to "
     "SE_PROTECTORSHIELD2"},
    {"SE_MINESWEEPER", 20,
     "Types::SpecEqTypeForOldName(): SE_MINESWEEPER no longer exists, converted to "
     "SE_MINESWEEPER1"},
    {"SE_BOGUS", 0,
     "Types::SpecEqTypeForOldName(): SE_BOGUS is an invalid special equipment type, setting "
     "SE_NONE"},
    {" SE_VIEWRANGE2", 0,
     "Types::SpecEqTypeForOldName():  SE_VIEWRANGE2 is an invalid special equipment type, "
     "setting SE_NONE"},
};

// Several old names may share a value: the three smoke screens all give 4, and SEP_DEFENDER3 gives
// 8 like SEP_DEFENDER1. The messages write the new names with SEP_, although the names in use
// start with SE_, as in SE_SENTRY_ANTIAIR. SEP_NONE is treated as unknown, since the current name
// for 0 is "None".
const OldNameCase kOldSpecEqPosition[] = {
    {"SEP_SMOKESCREEN1", 4,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN1 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SMOKESCREEN2", 4,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN2 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SMOKESCREEN3", 4,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN3 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SENTRY1", 5,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY1 to SEP_SENTRY_AUTOCANNON"},
    {"SEP_SENTRY2", 6,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY2 to SEP_SENTRY_ROCKET"},
    {"SEP_SENTRY3", 7,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY3 to SEP_SENTRY_ANTIAIR"},
    {"SEP_DEFENDER1", 8,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_DEFENDER1 to "
     "SEP_DEPLOYABLEDEFENDER_UNIT"},
    {"SEP_DEFENDER2", 9,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_DEFENDER2 to "
     "SEP_DEPLOYABLEDEFENDER_MOXEL"},
    {"SEP_DEFENDER3", 8,
     "Types::SpecEqPositionTypeForOldName(): SEP_DEFENDER3 no longer exists, converted to "
     "SEP_DEPLOYABLEDEFENDER_UNIT"},
    {"SEP_RADAR1", 10,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_RADAR1 to SEP_RADARSTATION1"},
    {"SEP_RADAR2", 11,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_RADAR2 to SEP_RADARSTATION2"},
    {"SEP_RADAR3", 10,
     "Types::SpecEqPositionTypeForOldName(): SEP_RADAR3 no longer exists, converted to "
     "SEP_RADARSTATION1"},
    {"SEP_NONE", 0,
     "Types::SpecEqPositionTypeForOldName(): SEP_NONE is an invalid special equipment type, "
     "setting SEP_NONE"},
    {"", 0,
     "Types::SpecEqPositionTypeForOldName():  is an invalid special equipment type, setting "
     "SEP_NONE"},
};

// Looks up each name as the table writes it and in lower case, and expects the same value and a
// single message both times.
void CheckOldNames(std::span<const OldNameCase> cases, int (*forName)(std::string_view)) {
    for (const OldNameCase& c : cases) {
        for (const std::string& name : {std::string(c.name), Lower(c.name)}) {
            SCOPED_TRACE(name);
            // A new recorder for each lookup, so the count of one below belongs to this name
            // alone.
            MessageRecorder messages;
            EXPECT_EQ(forName(name), c.value);
            // Stops here on any other count, because the checks below read the first entry.
            ASSERT_EQ(messages.entries.size(), 1u);
            // The message names the old name as the table writes it, but an unknown name
            // is echoed as given.
            if (name == c.name || c.value != 0) {
                // Skipped for the lower-case form of an unknown name: "se_bogus" is echoed in
                // lower case and cannot match the stored text.
                // UnknownSpecialEquipmentNameIsEchoedInItsMessage checks the echo.
                EXPECT_EQ(messages.entries[0].text, c.message);
            }
            EXPECT_EQ(messages.entries[0].caption, "Moxel");
        }
    }
}

TEST(TypesTest, OldSpecialEquipmentNamesConvertWithTheirMessage) {
    CheckOldNames(kOldSpecEq, Types::SpecEqTypeForName);
    // Calling the old-name conversion directly must give the same as reaching it through
    // SpecEqTypeForName. The message names SpecEqTypeForOldName on both ways.
    CheckOldNames(kOldSpecEq, Types::SpecEqTypeForOldName);
    CheckOldNames(kOldSpecEqPosition, Types::SpecEqPositionTypeForName);
}

// Both names go just past the known old ones, SE_VISION1 to 3 and SEP_RADAR1 to 3, so a match on
// the beginning alone would fail. One recorder takes both messages and so checks their order too.
TEST(TypesTest, UnknownSpecialEquipmentNameIsEchoedInItsMessage) {
    MessageRecorder messages;
    EXPECT_EQ(Types::SpecEqTypeForName("se_vision9"), 0);
    EXPECT_EQ(Types::SpecEqPositionTypeForName("Sep_Radar4"), 0);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "Types::SpecEqTypeForOldName(): se_vision9 is an invalid special equipment "
                  "type, setting SE_NONE",
                  "Types::SpecEqPositionTypeForOldName(): Sep_Radar4 is an invalid special "
                  "equipment type, setting SEP_NONE"}));
}

} // namespace
} // namespace moxel
