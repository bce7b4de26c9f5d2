/*
 * Translates between the numeric type values and the names used for them in text. Each kind of
 * type has one table in which a name's position is its value, so one bounds-checked lookup serves
 * value to name and one case-insensitive search serves name to value. The two special equipment
 * kinds add a second step: a name missing from the current table is tried against a table of
 * retired names, which shows a message and gives the replacement's value. The tables are constant,
 * and nothing here keeps state between calls.
 */
#include "vocabulary/Types.h"

#include "datafiles/MessageSink.h"

#include <iterator>

namespace moxel {
namespace {

// Position is the value in this and the following tables: SQUAD is 0 and BUILDING is 1. Inserting
// or reordering an entry renumbers those after it, so the matching constants must change along
// with it.
constexpr const char* kEntityClassNames[] = {"SQUAD", "BUILDING"};
constexpr const char* kForceNames[] = {"BELMARIS", "VEXIL"};
constexpr const char* kBranchNames[] = {"INFANTRY", "TANK",     "SUPPORT",
                                        "AERODYNE", "FIXEDGUN", "BUILDING"};
constexpr const char* kGameNames[] = {"Single Player", "Multiplayer", "Tutorial"};
constexpr const char* kActionNames[] = {
    "AddDropzone",
    "AddEntity",
    "AddPointObjective",
    "AddProp",
    "Camera",
    "CompleteObjective",
    "CountDown",
    "CreateTrigger",
    "DestroyTrigger",
    "Dropship",
    "EnableDropship",
    "EnableEntity",
    "EndMission",
    "FailMission",
    "KillEntity",
    "MessageBox",
    "PlayerControl",
    "RemoveDropzone",
    "RemoveEntity",
    "RemovePointObjective",
    "RunScript",
    "SetBehaviour",
    "SetCampaignFlag",
    "SetDirectOrder",
    "SetFallbackOrder",
    "SoundTrack",
    "SucceedMission",
    "TutorialThing",
    "UnsetCampaignFlag",
    "UseSpecEq",
    "UseSpecEqPosition",
    "Multi_AwardScore",
    "Multi_FlagZone",
    "Multi_ScoreZone",
};
constexpr const char* kTriggerNames[] = {
    "AnyEntityEnterArea",
    "CheckCampaignFlagNotSet",
    "CheckCampaignFlagSet",
    "CommandApcEnterArea",
    "EntityEnterArea",
    "IsTriggered",
    "NextButton",
    "PlayerSquadInApc",
    "Random",
    "TeamEnterArea",
    "Timer",
    "UnderAttack",
    "WhenKilled",
    "Multi_TimeLimit",
};
constexpr const char* kBehaviourNames[] = {"NORMAL", "AGGRESSIVE", "CHICKEN"};
constexpr const char* kSpawnNames[] = {"NORMAL", "DROP"};
constexpr const char* kFallbackOrderNames[] = {"STAND GROUND", "STAR", "PATROL", "SCOUT", "FOLLOW"};
constexpr const char* kDirectOrderNames[] = {"ATTACK", "GUARD", "MOVE"};
// None has to stay first: ConvertOldName returns 0 for a name it can't place, and that must land
// on this entry.
constexpr const char* kSpecEqNames[] = {
    "None",
    "SE_VIEWRANGE1",
    "SE_VIEWRANGE2",
    "SE_VIEWRANGE3",
    "SE_VIEWRANGE4",
    "SE_RADARSIGHT",
    "SE_HEALTH1",
    "SE_HEALTH2",
    "SE_HEALTH3",
    "SE_HEALTH4",
    "SE_SPEED",
    "SE_AFTERBURNER",
    "SE_ACCURACY",
    "SE_PERCEPTION",
    "SE_COUNTERMEASURE1",
    "SE_COUNTERMEASURE2",
    "SE_PERSONALCLOAKER1",
    "SE_PERSONALCLOAKER2",
    "SE_PROTECTORSHIELD1",
    "SE_PROTECTORSHIELD2",
    "SE_MINESWEEPER1",
    "SE_MINESWEEPER2",
};
// As with the other equipment table, entry 0 is what an unrecognised name turns into.
constexpr const char* kSpecEqPositionNames[] = {
    "None",
    "SE_MINEFIELD1",
    "SE_MINEFIELD2",
    "SE_MINEFIELD3",
    "SE_DEPLOYABLECLOAKER",
    "SE_SENTRY_AUTOCANNON",
    "SE_SENTRY_ROCKET",
    "SE_SENTRY_ANTIAIR",
    "SE_DEPLOYABLEDEFENDER_UNIT",
    "SE_DEPLOYABLEDEFENDER_MOXEL",
    "SE_RADARSTATION1",
    "SE_RADARSTATION2",
    "SE_REPAIRSTATION",
};
constexpr const char* kApcModeNames[] = {"None", "NotVital", "Vital"};
constexpr const char* kDamageFactorNames[] = {"Wimpy", "Normal", "Tough", "Viking"};

// These checks stop the build when a name is added without its constant or the reverse. They
// compare counts only, so two swapped entries would still compile.
static_assert(std::size(kEntityClassNames) == kEntityClassTypeCount);
static_assert(std::size(kForceNames) == kForceTypeCount);
static_assert(std::size(kBranchNames) == kBranchTypeCount);
static_assert(std::size(kGameNames) == kGameTypeCount);
static_assert(std::size(kActionNames) == kActionTypeCount);
static_assert(std::size(kTriggerNames) == kTriggerTypeCount);
static_assert(std::size(kBehaviourNames) == kBehaviourTypeCount);
static_assert(std::size(kSpawnNames) == kSpawnTypeCount);
static_assert(std::size(kFallbackOrderNames) == kFallbackOrderTypeCount);
static_assert(std::size(kDirectOrderNames) == kDirectOrderTypeCount);
static_assert(std::size(kSpecEqNames) == kSpecEqTypeCount);
static_assert(std::size(kSpecEqPositionNames) == kSpecEqPositionTypeCount);
static_assert(std::size(kApcModeNames) == kApcModeTypeCount);
static_assert(std::size(kDamageFactorNames) == kDamageFactorTypeCount);

// Turns a value into its name, or into the caller's fallback text when it lies outside the table.
// With kForceNames, 1 gives VEXIL, while 2 and -1 both give the fallback.
std::string NameOf(std::span<const char* const> names, int value, const char* invalid) {
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (value < 0 || value >= static_cast<int>(names.size()))
        return invalid;
    return names[static_cast<std::size_t>(value)];
}

// Index of the first equal name, or -1.
int IndexOf(std::span<const char* const> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The whole name must match, ignoring ASCII case; a prefix isn't enough, so SE_MINESWEEPER
        // doesn't find SE_MINESWEEPER1.
        if (Types::NamesEqual(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

// Swaps IndexOf's -1 for the kind's own not-found value. In kBranchNames, "tank" gives 1, and an
// unknown or empty name gives notFound.
int ValueOf(std::span<const char* const> names, std::string_view name, int notFound) {
    const int index = IndexOf(names, name);
    return index < 0 ? notFound : index;
}

// A retired name, the current value that replaces it, and the message shown when the replacement
// is made.
struct OldName {
    const char* name;
    int value;
    const char* message;
};

// Several retired names may share one replacement: SE_PROTECTOR2 and SE_PROTECTOR3 both become
// ProtectorShield2. The values are returned through the same function as positions in
// kSpecEqNames, so the constants must follow that table's order.
constexpr OldName kOldSpecEqNames[] = {
    {"SE_VISION1", SpecEqType::ViewRange1,
     "Types::SpecEqTypeForOldName(): Converted SE_VISION1 to SE_VIEWRANGE1"},
    {"SE_VISION2", SpecEqType::ViewRange2,
     "Types::SpecEqTypeForOldName(): Converted SE_VISION2 to SE_VIEWRANGE2"},
    {"SE_VISION3", SpecEqType::ViewRange3,
     "Types::SpecEqTypeForOldName(): Converted SE_VISION3 to SE_VIEWRANGE3"},
    {"SE_SPEED1", SpecEqType::Speed,
     "Types::SpecEqTypeForOldName(): Converted SE_SPEED1 to SE_SPEED"},
    {"SE_SPEED2", SpecEqType::Afterburner,
     "Types::SpecEqTypeForOldName(): Converted SE_SPEED2 to SE_AFTERBURNER"},
    {"SE_COUNTERMEASURE3", SpecEqType::Countermeasure2,
     "Types::SpecEqTypeForOldName(): SE_COUNTERMEASURE3 no longer exists, converted to "
     "SE_COUNTERMEASURE2"},
    {"SE_CLOAKING1", SpecEqType::PersonalCloaker1,
     "Types::SpecEqTypeForOldName(): Converted SE_CLOAKING1 to SE_PERSONALCLOAKER1"},
    {"SE_CLOAKING2", SpecEqType::PersonalCloaker2,
     "Types::SpecEqTypeForOldName(): Converted SE_CLOAKING2 to SE_PERSONALCLOAKER2"},
    {"SE_PROTECTOR1", SpecEqType::ProtectorShield1,
     "Types::SpecEqTypeForOldName(): Converted SE_PROTECTOR1 to SE_PROTECTORSHIELD1"},
    {"SE_PROTECTOR2", SpecEqType::ProtectorShield2,
     "Types::SpecEqTypeForOldName(): Converted SE_PROTECTOR2 to SE_PROTECTORSHIELD2"},
    {"SE_PROTECTOR3", SpecEqType::ProtectorShield2,
     "Types::SpecEqTypeForOldName(): SE_PROTECTORSHIELD3 no longer exists, converted to "
     "SE_PROTECTORSHIELD2"},
    {"SE_MINESWEEPER", SpecEqType::Minesweeper1,
     "Types::SpecEqTypeForOldName(): SE_MINESWEEPER no longer exists, converted to "
     "SE_MINESWEEPER1"},
};

// Not every retired name maps to the entry with the same number: the three smokescreens all become
// DeployableCloaker, SEP_DEFENDER3 becomes the unit defender like SEP_DEFENDER1, and SEP_RADAR3
// becomes RadarStation1, not 2.
constexpr OldName kOldSpecEqPositionNames[] = {
    {"SEP_SMOKESCREEN1", SpecEqPositionType::DeployableCloaker,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN1 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SMOKESCREEN2", SpecEqPositionType::DeployableCloaker,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN2 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SMOKESCREEN3", SpecEqPositionType::DeployableCloaker,
     "Types::SpecEqPositionTypeForOldName(): SEP_SMOKESCREEN3 no longer exists, converted to "
     "SEP_DEPLOYABLECLOAKER"},
    {"SEP_SENTRY1", SpecEqPositionType::SentryAutocannon,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY1 to SEP_SENTRY_AUTOCANNON"},
    {"SEP_SENTRY2", SpecEqPositionType::SentryRocket,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY2 to SEP_SENTRY_ROCKET"},
    {"SEP_SENTRY3", SpecEqPositionType::SentryAntiAir,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_SENTRY3 to SEP_SENTRY_ANTIAIR"},
    {"SEP_DEFENDER1", SpecEqPositionType::DeployableDefenderUnit,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_DEFENDER1 to "
     "SEP_DEPLOYABLEDEFENDER_UNIT"},
    {"SEP_DEFENDER2", SpecEqPositionType::DeployableDefenderMoxel,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_DEFENDER2 to "
     "SEP_DEPLOYABLEDEFENDER_MOXEL"},
    {"SEP_DEFENDER3", SpecEqPositionType::DeployableDefenderUnit,
     "Types::SpecEqPositionTypeForOldName(): SEP_DEFENDER3 no longer exists, converted to "
     "SEP_DEPLOYABLEDEFENDER_UNIT"},
    {"SEP_RADAR1", SpecEqPositionType::RadarStation1,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_RADAR1 to SEP_RADARSTATION1"},
    {"SEP_RADAR2", SpecEqPositionType::RadarStation2,
     "Types::SpecEqPositionTypeForOldName(): Converted SEP_RADAR2 to SEP_RADARSTATION2"},
    {"SEP_RADAR3", SpecEqPositionType::RadarStation1,
     "Types::SpecEqPositionTypeForOldName(): SEP_RADAR3 no longer exists, converted to "
     "SEP_RADARSTATION1"},
};

// Looks a name up among the retired ones and shows exactly one message either way: the entry's own
// on a match, or invalidFormat with the name filled in. There is no not-found result, so a caller
// can't tell an unknown name from a real None by the value alone.
int ConvertOldName(std::span<const OldName> table, std::string_view name,
                   const char* invalidFormat) {
    for (const OldName& old : table) {
        if (Types::NamesEqual(old.name, name)) {
            ShowMessage(old.message);
            return old.value;
        }
    }
    std::string text = invalidFormat;
    // The name is spliced in rather than formatted, because a string_view need not end in a null
    // byte and a percent sign in it must stay plain text. invalidFormat has to contain %s: without
    // it find returns npos and replace throws std::out_of_range.
    text.replace(text.find("%s"), 2, name);
    ShowMessage(text);
    return 0;
}

} // namespace

namespace Types {

// Equality that ignores the case of the letters a to z only. It doesn't consult the locale, so the
// result is the same on every system, and bytes beyond ASCII must match exactly.
bool NamesEqual(std::string_view a, std::string_view b) {
    // Equal lengths also make it valid to index b with a's positions below. Spaces count, so a
    // name with a trailing blank doesn't match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

int EntityClassTypeForName(std::string_view name) {
    return ValueOf(kEntityClassNames, name, kEntityClassTypeNotFound);
}
// The span views a constant table that lives as long as the program, so it can be kept. Positions
// in it are the type's values, which lets a list built from it use its row number directly.
std::span<const char* const> EntityClassTypeNames() {
    return kEntityClassNames;
}

// An out-of-range value yields a visible marker instead of an error. The marker is no table entry,
// so reading it back with ForceTypeForName gives kForceTypeNotFound.
std::string NameForForceType(int value) {
    return NameOf(kForceNames, value, "!!!!!Invalid ForceType!!!!!");
}
int ForceTypeForName(std::string_view name) {
    return ValueOf(kForceNames, name, kForceTypeNotFound);
}
std::span<const char* const> ForceTypeNames() {
    return kForceNames;
}

int BranchTypeForName(std::string_view name) {
    return ValueOf(kBranchNames, name, kBranchTypeNotFound);
}
std::span<const char* const> BranchTypeNames() {
    return kBranchNames;
}

std::string NameForGameType(int value) {
    return NameOf(kGameNames, value, "!!!!!Invalid GameType!!!!!");
}
std::span<const char* const> GameTypeNames() {
    return kGameNames;
}

std::string NameForActionType(int value) {
    return NameOf(kActionNames, value, "!!!!!Invalid ActionType!!!!!");
}
int ActionTypeForName(std::string_view name) {
    return ValueOf(kActionNames, name, kActionTypeNotFound);
}
std::span<const char* const> ActionTypeNames() {
    return kActionNames;
}

std::string NameForTriggerType(int value) {
    return NameOf(kTriggerNames, value, "!!!!!Invalid TriggerType!!!!!");
}
int TriggerTypeForName(std::string_view name) {
    return ValueOf(kTriggerNames, name, kTriggerTypeNotFound);
}
std::span<const char* const> TriggerTypeNames() {
    return kTriggerNames;
}

std::string NameForBehaviourType(int value) {
    return NameOf(kBehaviourNames, value, "!!!!!Invalid BehaviourType!!!!!");
}
int BehaviourTypeForName(std::string_view name) {
    return ValueOf(kBehaviourNames, name, kBehaviourTypeNotFound);
}
std::span<const char* const> BehaviourTypeNames() {
    return kBehaviourNames;
}

std::string NameForSpawnType(int value) {
    return NameOf(kSpawnNames, value, "!!!!!Invalid SpawnType!!!!!");
}
int SpawnTypeForName(std::string_view name) {
    return ValueOf(kSpawnNames, name, kSpawnTypeNotFound);
}
std::span<const char* const> SpawnTypeNames() {
    return kSpawnNames;
}

std::string NameForFallbackOrderType(int value) {
    return NameOf(kFallbackOrderNames, value, "!!!!!Invalid FallbackOrderType!!!!!");
}
// The space in STAND GROUND is part of the name: "stand ground" gives 0, but "STAND_GROUND" gives
// the not-found value.
int FallbackOrderTypeForName(std::string_view name) {
    return ValueOf(kFallbackOrderNames, name, kFallbackOrderTypeNotFound);
}
std::span<const char* const> FallbackOrderTypeNames() {
    return kFallbackOrderNames;
}

std::string NameForDirectOrderType(int value) {
    return NameOf(kDirectOrderNames, value, "!!!!!Invalid DirectOrderType!!!!!");
}
int DirectOrderTypeForName(std::string_view name) {
    return ValueOf(kDirectOrderNames, name, kDirectOrderTypeNotFound);
}
std::span<const char* const> DirectOrderTypeNames() {
    return kDirectOrderNames;
}

std::string NameForSpecEqType(int value) {
    return NameOf(kSpecEqNames, value, "!!!!!Invalid SpecEqType!!!!!");
}
// Current names are tried first and match without a message; only a miss goes on to the retired
// names. "SE_SPEED" gives its position, 10, silently, while "SE_SPEED2" misses, shows its
// conversion message and gives Afterburner. An unknown name ends as 0 with a message.
int SpecEqTypeForName(std::string_view name) {
    const int index = IndexOf(kSpecEqNames, name);
    return index < 0 ? SpecEqTypeForOldName(name) : index;
}
std::span<const char* const> SpecEqTypeNames() {
    return kSpecEqNames;
}
// Searches the retired names alone. Called directly with a current name such as SE_HEALTH1, it
// reports that name as invalid and returns 0, so SpecEqTypeForName is the one to use for names of
// either age.
int SpecEqTypeForOldName(std::string_view name) {
    return ConvertOldName(
        kOldSpecEqNames, name,
        "Types::SpecEqTypeForOldName(): %s is an invalid special equipment type, setting SE_NONE");
}

std::string NameForSpecEqPositionType(int value) {
    return NameOf(kSpecEqPositionNames, value, "!!!!!Invalid SpecEqPositionType!!!!!");
}
// Same two steps as SpecEqTypeForName: "SE_SENTRY_ROCKET" gives 6 without a message, while
// "SEP_SENTRY2" goes through the retired names and shows one.
int SpecEqPositionTypeForName(std::string_view name) {
    const int index = IndexOf(kSpecEqPositionNames, name);
    return index < 0 ? SpecEqPositionTypeForOldName(name) : index;
}
std::span<const char* const> SpecEqPositionTypeNames() {
    return kSpecEqPositionNames;
}
int SpecEqPositionTypeForOldName(std::string_view name) {
    return ConvertOldName(kOldSpecEqPositionNames, name,
                          "Types::SpecEqPositionTypeForOldName(): %s is an invalid special "
                          "equipment type, setting SEP_NONE");
}

// Instead of a marker, an out-of-range value gets the name of the not-found mode, so the text
// always reads back as a listed mode. kApcModeTypeNotFound must therefore be a valid position in
// the table.
std::string NameForApcModeType(int value) {
    return NameOf(kApcModeNames, value, kApcModeNames[kApcModeTypeNotFound]);
}
int ApcModeTypeForName(std::string_view name) {
    return ValueOf(kApcModeNames, name, kApcModeTypeNotFound);
}
std::span<const char* const> ApcModeTypeNames() {
    return kApcModeNames;
}

// Falls back to a real name as NameForApcModeType does, so kDamageFactorTypeNotFound also has to
// be a position in its table, and a bad value can't be recognised from the text.
std::string NameForDamageFactorType(int value) {
    return NameOf(kDamageFactorNames, value, kDamageFactorNames[kDamageFactorTypeNotFound]);
}
int DamageFactorTypeForName(std::string_view name) {
    return ValueOf(kDamageFactorNames, name, kDamageFactorTypeNotFound);
}
std::span<const char* const> DamageFactorTypeNames() {
    return kDamageFactorNames;
}

} // namespace Types
} // namespace moxel
