#pragma once
// What the Edit Environment, Mission Configuration and Session Configuration dialogs show and
// decide, free of any window toolkit: the texts their fields start with, the ranges checked
// when the fields are read, which values take effect at once and which only on OK.
//
// A dialog window shows a model's Fields, hands the person's choices to it, and gives it the
// fields as they stand when a button reads them. A read that fails has shown its message and
// names the field to go back to; the dialog then stays open.

#include "editor/NumberFields.h"
#include "editor/UserInterface.h"
#include "terrain/EnvironmentSettings.h"
#include "terrain/SessionSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

class LightmapProgress;
class MapDocument;
class Mission;

// ---- number fields ------------------------------------------------------------------------

// Where a failed read stopped: the field's control and the message shown.
struct FieldError {
    int control = 0;
    std::string message;
};

// Reads the fields of one dialog in order and remembers the first failure.
class FieldReader {
public:
    float Float(int control, const std::string& text, float fallback);
    float Float(int control, const std::string& text, float minimum, float maximum, float fallback);
    long long Integer(int control, const std::string& text, long long minimum, long long maximum,
                      bool unsignedField, long long fallback);
    bool Failed() const { return error.has_value(); }
    const std::optional<FieldError>& Error() const { return error; }

private:
    std::optional<FieldError> error;
};

// ---- Edit Environment -----------------------------------------------------------------------

namespace EnvironmentControl {
inline constexpr int kFogColour = 1021;
inline constexpr int kFogColourSelect = 1022;
inline constexpr int kSunColour = 1023;
inline constexpr int kFogNear = 1024;
inline constexpr int kFogFar = 1025;
inline constexpr int kSunColourSelect = 1026;
inline constexpr int kSunDirection = 1027;
inline constexpr int kSunElevation = 1028;
inline constexpr int kShadowFade = 1029;
inline constexpr int kAmbientColour = 1033;
inline constexpr int kAmbientColourSelect = 1034;
inline constexpr int kSkyHeight = 1035;
inline constexpr int kBumpPreview = 1036;
inline constexpr int kBumpImport = 1037;
inline constexpr int kCloudPreview = 1038;
inline constexpr int kCloudImport = 1039;
inline constexpr int kCloudSpeed = 1040;
inline constexpr int kLensFlare = 1000;
inline constexpr int kGenerateLight = 1075;
inline constexpr int kSkyModel = 1078;
inline constexpr int kTextureStyle = 1114;
} // namespace EnvironmentControl

inline constexpr const char* kEnvironmentCaption = "Edit Environment";
inline constexpr const char* kImportBumpMapTitle = "Import Bump Map";
inline constexpr const char* kImportCloudMapTitle = "Import Cloud Map";
inline constexpr const char* kFailedToImportBumpMap = "Failed to import bumpmap";
inline constexpr const char* kFailedToImportCloudMap = "Failed to import cloudmap";

struct EnvironmentFields {
    std::uint32_t fogColour = 0;
    std::uint32_t sunColour = 0;
    std::uint32_t ambientColour = 0;
    std::string fogNear;
    std::string fogFar;
    std::string sunDirection;
    std::string sunElevation;
    std::string shadowFade;
    std::string skyHeight;
    std::string cloudSpeed;
    bool lensFlare = false;
    // The sky model the dialog keeps: the environment's, or the one last chosen in the list.
    std::string skyModel;
    // Index in TextureStyles(); -1 while none is selected.
    int textureStyle = -1;
};

class EnvironmentDialogModel {
public:
    // Copies every field from the document's environment.
    EnvironmentDialogModel(MapDocument& document, UserInterface& ui);

    const EnvironmentFields& Fields() const { return initial; }
    MapDocument& Document() const { return document; }
    // The sky list's entries, and the index of the environment's sky model in it (-1: none).
    const std::vector<std::string>& SkyNames() const { return skyNames; }
    int InitialSkyIndex() const;
    // "Default", "Desert", "Jungle", "Winter".
    static const std::vector<std::string>& TextureStyles();

    // The Import buttons: a file dialog, then the import (its failure message); the map
    // changes at once. True when the layer was imported.
    bool ImportBumpMap();
    bool ImportCloudMap();
    // Reads the fields; the sun colour, ambient colour, direction, elevation and shadow fade
    // go into the environment at once, then the light map is generated with `progress`
    // showing. False when a field fails (nothing written) or the generation fails.
    bool GenerateLight(const EnvironmentFields& fields, LightmapProgress* progress);
    // OK: false (nothing written) when a field fails.
    bool Accept(const EnvironmentFields& fields);

    const std::optional<FieldError>& LastError() const { return lastError; }

private:
    struct Values {
        float fogNear, fogFar, sunDirection, sunElevation, shadowFade, skyHeight, cloudSpeed;
    };
    std::optional<Values> Read(const EnvironmentFields& fields);

    MapDocument& document;
    UserInterface& ui;
    EnvironmentFields initial;
    std::vector<std::string> skyNames;
    std::optional<FieldError> lastError;
};

// ---- Mission Configuration ------------------------------------------------------------------

namespace MissionControl {
inline constexpr int kGameType = 1139;
inline constexpr int kEditSession = 1143;
inline constexpr int kForce = 1113;
inline constexpr int kTechLevel = 1089;
inline constexpr int kMaxSquads = 1090;
inline constexpr int kMaxDropships = 1091;
inline constexpr int kMaxPlayerTeams = 1097;
inline constexpr int kInfantryAllowed = 1084;
inline constexpr int kTanksAllowed = 1085;
inline constexpr int kAircraftAllowed = 1086;
} // namespace MissionControl

inline constexpr const char* kMissionCaption = "Mission Configuration";

struct MissionFields {
    // Indexes in the two lists; -1 while none is selected.
    int gameType = -1;
    int force = -1;
    std::string techLevel;
    std::string maxSquads;
    std::string maxDropships;
    std::string maxPlayerTeams;
    bool infantryAllowed = false;
    bool tanksAllowed = false;
    bool aircraftAllowed = false;
};

class MissionDialogModel {
public:
    MissionDialogModel(MissionDialogRequest& request, UserInterface& ui);

    const MissionFields& Fields() const { return initial; }
    static std::vector<std::string> GameTypeNames();
    static std::vector<std::string> ForceNames();

    // A choice in a list goes into the mission at once (no selection counts as the first).
    void ChooseGameType(int index);
    void ChooseForce(int index);
    // "Edit Session Configuration" only while the selected game type is Multiplayer.
    static bool SessionButtonEnabled(int gameTypeIndex);
    // Opens the Session Configuration dialog on the map's session settings.
    bool EditSession();
    // OK: false (nothing further written) when a field fails; the lists are read again.
    bool Accept(const MissionFields& fields);

    const std::optional<FieldError>& LastError() const { return lastError; }

private:
    MissionDialogRequest& request;
    UserInterface& ui;
    MissionFields initial;
    std::optional<FieldError> lastError;
};

// ---- Session Configuration ------------------------------------------------------------------

namespace SessionControl {
inline constexpr int kTimeLimit = 1011;
inline constexpr int kScoreLimit = 1013;
inline constexpr int kReinforcements = 1153;
inline constexpr int kReinforceInterval = 1015;
inline constexpr int kNoApc = 1145;
inline constexpr int kApcNotVital = 1146;
inline constexpr int kApcVital = 1147;
inline constexpr int kFriendlyFire = 1020;
inline constexpr int kWimpy = 1148;
inline constexpr int kNormal = 1150;
inline constexpr int kTough = 1151;
inline constexpr int kViking = 1152;
} // namespace SessionControl

inline constexpr const char* kSessionCaption = "Session Configuration";

struct SessionFields {
    std::string timeLimit;
    std::string scoreLimit;
    bool reinforcements = false;
    std::string reinforceInterval;
    // 0 No Apc, 1 Apc (Not Vital), 2 Apc (Vital); -1 while no button is set.
    int apcMode = -1;
    bool friendlyFire = false;
    // 0 Wimpy, 1 Normal, 2 Tough, 3 Viking; -1 while no button is set.
    int damageFactor = -1;
};

class SessionDialogModel {
public:
    // Works on its own copy of the request's settings.
    SessionDialogModel(SessionDialogRequest& request, UserInterface& ui);

    const SessionFields& Fields() const { return initial; }
    // OK: the fields go into the copy, and the copy into the map's settings as a whole;
    // false (nothing written) when a field fails.
    bool Accept(const SessionFields& fields);

    const std::optional<FieldError>& LastError() const { return lastError; }

private:
    SessionDialogRequest& request;
    UserInterface& ui;
    SessionSettings copy;
    SessionFields initial;
    std::optional<FieldError> lastError;
};

// Shows a failed read's message as the dialogs do.
void ShowFieldError(UserInterface& ui, const FieldError& error);

} // namespace moxel
