#pragma once
// The game's enumerations and the one written form of each value, used in the mission's text
// files, in entity files and in the drop-down lists of the parameter pages.
//
// Values are plain 32-bit ints: files store names, and a name that is not in a table gives a
// value outside it, which callers keep and which names back as the table's invalid name. Each
// enumeration is a namespace holding its named values, so that equal names of different
// tables ("None", "Normal") do not clash and a switch over a stored int reads
// `case ActionType::RunScript:`.

#include <span>
#include <string>
#include <string_view>

namespace moxel {

namespace EntityClassType {
enum Value : int { Squad = 0, Building = 1 };
}
inline constexpr int kEntityClassTypeCount = 2;
inline constexpr int kEntityClassTypeNotFound = 5;

namespace ForceType {
enum Value : int { Belmaris = 0, Vexil = 1 };
}
inline constexpr int kForceTypeCount = 2;
inline constexpr int kForceTypeNotFound = 5;

namespace BranchType {
enum Value : int { Infantry = 0, Tank, Support, Aerodyne, FixedGun, Building };
}
inline constexpr int kBranchTypeCount = 6;
inline constexpr int kBranchTypeNotFound = 9;

namespace GameType {
enum Value : int { SinglePlayer = 0, Multiplayer, Tutorial };
}
inline constexpr int kGameTypeCount = 3;

namespace ActionType {
enum Value : int {
    AddDropzone = 0,
    AddEntity,
    AddPointObjective,
    AddProp,
    Camera,
    CompleteObjective,
    CountDown,
    CreateTrigger,
    DestroyTrigger,
    Dropship,
    EnableDropship,
    EnableEntity,
    EndMission,
    FailMission,
    KillEntity,
    MessageBox,
    PlayerControl,
    RemoveDropzone,
    RemoveEntity,
    RemovePointObjective,
    RunScript,
    SetBehaviour,
    SetCampaignFlag,
    SetDirectOrder,
    SetFallbackOrder,
    SoundTrack,
    SucceedMission,
    TutorialThing,
    UnsetCampaignFlag,
    UseSpecEq,
    UseSpecEqPosition,
    Multi_AwardScore,
    Multi_FlagZone,
    Multi_ScoreZone,
};
}
inline constexpr int kActionTypeCount = 34;
inline constexpr int kActionTypeNotFound = 35;

namespace TriggerType {
enum Value : int {
    AnyEntityEnterArea = 0,
    CheckCampaignFlagNotSet,
    CheckCampaignFlagSet,
    CommandApcEnterArea,
    EntityEnterArea,
    IsTriggered,
    NextButton,
    PlayerSquadInApc,
    Random,
    TeamEnterArea,
    Timer,
    UnderAttack,
    WhenKilled,
    Multi_TimeLimit,
};
}
inline constexpr int kTriggerTypeCount = 14;
inline constexpr int kTriggerTypeNotFound = 15;

namespace BehaviourType {
enum Value : int { Normal = 0, Aggressive, Chicken };
}
inline constexpr int kBehaviourTypeCount = 3;
inline constexpr int kBehaviourTypeNotFound = 4;

namespace SpawnType {
enum Value : int { Normal = 0, Drop };
}
inline constexpr int kSpawnTypeCount = 2;
inline constexpr int kSpawnTypeNotFound = 3;

namespace FallbackOrderType {
enum Value : int { StandGround = 0, Star, Patrol, Scout, Follow };
}
inline constexpr int kFallbackOrderTypeCount = 5;
inline constexpr int kFallbackOrderTypeNotFound = 6;

namespace DirectOrderType {
enum Value : int { Attack = 0, Guard, Move };
}
inline constexpr int kDirectOrderTypeCount = 3;
inline constexpr int kDirectOrderTypeNotFound = 4;

// Special equipment that affects its carrier. Unknown names end as None after a message.
namespace SpecEqType {
enum Value : int {
    None = 0,
    ViewRange1,
    ViewRange2,
    ViewRange3,
    ViewRange4,
    RadarSight,
    Health1,
    Health2,
    Health3,
    Health4,
    Speed,
    Afterburner,
    Accuracy,
    Perception,
    Countermeasure1,
    Countermeasure2,
    PersonalCloaker1,
    PersonalCloaker2,
    ProtectorShield1,
    ProtectorShield2,
    Minesweeper1,
    Minesweeper2,
};
}
inline constexpr int kSpecEqTypeCount = 22;

// Special equipment deployed at a position. Unknown names end as None after a message.
namespace SpecEqPositionType {
enum Value : int {
    None = 0,
    Minefield1,
    Minefield2,
    Minefield3,
    DeployableCloaker,
    SentryAutocannon,
    SentryRocket,
    SentryAntiAir,
    DeployableDefenderUnit,
    DeployableDefenderMoxel,
    RadarStation1,
    RadarStation2,
    RepairStation,
};
}
inline constexpr int kSpecEqPositionTypeCount = 13;

// Out-of-range values name as None and unknown names give None.
namespace ApcModeType {
enum Value : int { None = 0, NotVital, Vital };
}
inline constexpr int kApcModeTypeCount = 3;
inline constexpr int kApcModeTypeNotFound = ApcModeType::None;

// Out-of-range values name as Normal and unknown names give Normal.
namespace DamageFactorType {
enum Value : int { Wimpy = 0, Normal, Tough, Viking };
}
inline constexpr int kDamageFactorTypeCount = 4;
inline constexpr int kDamageFactorTypeNotFound = DamageFactorType::Normal;

// Name operations. NameForX returns the name of a value, or the table's invalid name for a
// value outside it; XForName compares names without regard to ASCII letter case (no trimming)
// and returns the first match or the table's not-found value. XNames lists the names of the
// values 0..n-1 in order, for filling lists.
namespace Types {

int EntityClassTypeForName(std::string_view name);
std::span<const char* const> EntityClassTypeNames();

std::string NameForForceType(int value);
int ForceTypeForName(std::string_view name);
std::span<const char* const> ForceTypeNames();

int BranchTypeForName(std::string_view name);
std::span<const char* const> BranchTypeNames();

std::string NameForGameType(int value);
std::span<const char* const> GameTypeNames();

std::string NameForActionType(int value);
int ActionTypeForName(std::string_view name);
std::span<const char* const> ActionTypeNames();

std::string NameForTriggerType(int value);
int TriggerTypeForName(std::string_view name);
std::span<const char* const> TriggerTypeNames();

std::string NameForBehaviourType(int value);
int BehaviourTypeForName(std::string_view name);
std::span<const char* const> BehaviourTypeNames();

std::string NameForSpawnType(int value);
int SpawnTypeForName(std::string_view name);
std::span<const char* const> SpawnTypeNames();

std::string NameForFallbackOrderType(int value);
int FallbackOrderTypeForName(std::string_view name);
std::span<const char* const> FallbackOrderTypeNames();

std::string NameForDirectOrderType(int value);
int DirectOrderTypeForName(std::string_view name);
std::span<const char* const> DirectOrderTypeNames();

// A name that is not a current one goes on to SpecEqTypeForOldName.
std::string NameForSpecEqType(int value);
int SpecEqTypeForName(std::string_view name);
std::span<const char* const> SpecEqTypeNames();
// Converts a name of an older game version, telling the user; 0 (None) after a message when
// the name is not an old one either.
int SpecEqTypeForOldName(std::string_view name);

std::string NameForSpecEqPositionType(int value);
int SpecEqPositionTypeForName(std::string_view name);
std::span<const char* const> SpecEqPositionTypeNames();
int SpecEqPositionTypeForOldName(std::string_view name);

std::string NameForApcModeType(int value);
int ApcModeTypeForName(std::string_view name);
std::span<const char* const> ApcModeTypeNames();

std::string NameForDamageFactorType(int value);
int DamageFactorTypeForName(std::string_view name);
std::span<const char* const> DamageFactorTypeNames();

// ASCII letter case is ignored; other bytes compare exactly.
bool NamesEqual(std::string_view a, std::string_view b);

} // namespace Types
} // namespace moxel
