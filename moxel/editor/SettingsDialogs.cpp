/*
 * Stands between the setting dialogs and the data they edit: each model turns the stored values
 * into field texts and selections, and its Accept reads the fields back. Reading goes through one
 * FieldReader per attempt, which remembers the first field that failed. Accept checks the whole
 * set before it stores anything, so a refused field leaves the target as it was. Some actions
 * write without waiting for Accept: the map imports, light generation and the choices of game type
 * and force. The session model edits a copy and hands it over at the end.
 */
#include "editor/SettingsDialogs.h"

#include "document/MapDocument.h"
#include "editor/DocumentCommands.h"
#include "refdata/Database.h"
#include "refdata/TextList.h"
#include "terrain/Mission.h"
#include "vocabulary/Types.h"

#include <span>

namespace moxel {

namespace {

// The value `read` gives; the fallback once a field has failed, since only the first failure
// is shown and gone back to.
template <class T, class Read>
T ReadOnce(std::optional<FieldError>& error, int control, T fallback, Read read) {
    // Later fields are not even parsed after a failure, but a value still comes back. Callers can
    // thus read their fields in one run and test Error() once; until that test the values may be
    // fallbacks and must not be stored.
    if (error)
        return fallback;
    std::string message;
    const std::optional<T> value = read(message);
    if (!value) {
        error = FieldError{control, message};
        return fallback;
    }
    return *value;
}

} // namespace

float FieldReader::Float(int control, const std::string& text, float fallback) {
    return ReadOnce(error, control, fallback,
                    [&](std::string& message) { return ReadFloatField(text, message); });
}

float FieldReader::Float(int control, const std::string& text, float minimum, float maximum,
                         float fallback) {
    return ReadOnce(error, control, fallback, [&](std::string& message) {
        return ReadFloatField(text, minimum, maximum, message);
    });
}

// `unsignedField` is passed on as it is; the range is checked by its own two limits.
long long FieldReader::Integer(int control, const std::string& text, long long minimum,
                               long long maximum, bool unsignedField, long long fallback) {
    return ReadOnce(error, control, fallback, [&](std::string& message) {
        return ReadIntegerField(text, minimum, maximum, unsignedField, message);
    });
}

// Shows the text only. Which control failed stays in the model's last error for the dialog.
void ShowFieldError(UserInterface& ui, const FieldError& error) {
    ui.ShowMessage(error.message, kMoxelCaption, MessageIcon::Warning);
}

// ---- Edit Environment -----------------------------------------------------------------------

EnvironmentDialogModel::EnvironmentDialogModel(MapDocument& document, UserInterface& ui)
    : document(document), ui(ui) {
    const EnvironmentSettings& e = document.environment;
    initial.fogColour = e.fogColour;
    initial.sunColour = e.sunColour;
    initial.ambientColour = e.ambientColour;
    initial.fogNear = FloatFieldText(e.fogNear);
    initial.fogFar = FloatFieldText(e.fogFar);
    initial.sunDirection = FloatFieldText(e.sunDirection);
    initial.sunElevation = FloatFieldText(e.sunElevation);
    initial.shadowFade = FloatFieldText(e.shadowFade);
    initial.skyHeight = FloatFieldText(e.skyHeight);
    initial.cloudSpeed = FloatFieldText(e.cloudSpeed);
    initial.lensFlare = e.lensFlare != 0;
    initial.skyModel = e.skyModel;
    const std::vector<std::string>& styles = TextureStyles();
    // A style name not in the list selects entry 0. "Jungle" gives 2; an unknown name gives 0, and
    // Accept then stores "Default" if the selection is left alone.
    initial.textureStyle = 0;
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == e.textureStyle)
            initial.textureStyle = int(i);
    // Without a database the list of skies stays empty, and InitialSkyIndex gives -1.
    if (const Database* database = CurrentDatabase()) {
        VectorTextList skies;
        database->FillSkyList(skies);
        skyNames = std::move(skies.items);
    }
}

// -1 means that the map's sky is not in the list. The index serves the first selection only;
// Accept stores the sky by its name.
int EnvironmentDialogModel::InitialSkyIndex() const {
    for (std::size_t i = 0; i < skyNames.size(); ++i)
        if (skyNames[i] == initial.skyModel)
            return int(i);
    return -1;
}

// The position in this list is the dialog's selection index, while the document keeps the name.
// The list must not be empty, as Accept falls back on its first entry.
const std::vector<std::string>& EnvironmentDialogModel::TextureStyles() {
    static const std::vector<std::string> styles = {"Default", "Desert", "Jungle", "Winter"};
    return styles;
}

// Goes into the document's layers at once, not at Accept. False covers both a cancelled file
// choice, which is silent, and a failed import, which is reported.
bool EnvironmentDialogModel::ImportBumpMap() {
    FileDialogRequest request;
    request.title = kImportBumpMapTitle;
    request.filter = kTargaFileFilter;
    const std::optional<std::string> path = ui.ChooseOpenFile(request);
    if (!path)
        return false;
    if (!document.layers.ImportBumpMap(*path)) {
        ui.ShowMessage(kFailedToImportBumpMap, kMoxelCaption, MessageIcon::None);
        return false;
    }
    return true;
}

// Same course and same results as the bump map import.
bool EnvironmentDialogModel::ImportCloudMap() {
    FileDialogRequest request;
    request.title = kImportCloudMapTitle;
    request.filter = kTargaFileFilter;
    const std::optional<std::string> path = ui.ChooseOpenFile(request);
    if (!path)
        return false;
    if (!document.layers.ImportCloudMap(*path)) {
        ui.ShowMessage(kFailedToImportCloudMap, kMoxelCaption, MessageIcon::None);
        return false;
    }
    return true;
}

// Parses the number fields without touching the document. The order of the calls decides which
// error the user sees: if fog far and sun elevation are both refused, fog far is reported, and sun
// elevation only at the next attempt.
std::optional<EnvironmentDialogModel::Values>
EnvironmentDialogModel::Read(const EnvironmentFields& f) {
    namespace C = EnvironmentControl;
    const EnvironmentSettings& e = document.environment;
    FieldReader r;
    Values v{};
    // The fallbacks are the document's present values, but they never get out: one failure makes
    // the whole result empty.
    v.fogNear = r.Float(C::kFogNear, f.fogNear, 0, 1000, e.fogNear);
    v.fogFar = r.Float(C::kFogFar, f.fogFar, 0, 1000, e.fogFar);
    v.sunDirection = r.Float(C::kSunDirection, f.sunDirection, 0, 360, e.sunDirection);
    v.sunElevation = r.Float(C::kSunElevation, f.sunElevation, 0, 90, e.sunElevation);
    v.shadowFade = r.Float(C::kShadowFade, f.shadowFade, 0, 255, e.shadowFade);
    v.skyHeight = r.Float(C::kSkyHeight, f.skyHeight, e.skyHeight);
    v.cloudSpeed = r.Float(C::kCloudSpeed, f.cloudSpeed, e.cloudSpeed);
    // Assigned on success too, which clears the error of an earlier attempt.
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return std::nullopt;
    }
    return v;
}

// Reads the full set of number fields, so a bad fog value stops it as well, but stores only the
// sun, ambient and shadow settings that are assigned below. They stay in the document whatever the
// generation returns; fog, sky and clouds wait for Accept.
bool EnvironmentDialogModel::GenerateLight(const EnvironmentFields& fields,
                                           LightmapProgress* progress) {
    const std::optional<Values> v = Read(fields);
    if (!v)
        return false;
    EnvironmentSettings& e = document.environment;
    e.sunColour = fields.sunColour;
    e.ambientColour = fields.ambientColour;
    e.sunDirection = v->sunDirection;
    e.sunElevation = v->sunElevation;
    e.shadowFade = v->shadowFade;
    // Shows "Failed to generate lightmap" itself.
    return document.GenerateLightMap(progress);
}

bool EnvironmentDialogModel::Accept(const EnvironmentFields& fields) {
    // Nothing is stored before this has succeeded, so the dialog can stay open on an error with
    // the settings unchanged.
    const std::optional<Values> v = Read(fields);
    if (!v)
        return false;
    EnvironmentSettings& e = document.environment;
    e.fogColour = fields.fogColour;
    e.sunColour = fields.sunColour;
    e.ambientColour = fields.ambientColour;
    e.skyModel = fields.skyModel;
    e.skyHeight = v->skyHeight;
    e.fogFar = v->fogFar;
    e.fogNear = v->fogNear;
    e.sunDirection = v->sunDirection;
    e.sunElevation = v->sunElevation;
    e.shadowFade = v->shadowFade;
    e.lensFlare = fields.lensFlare ? 1 : 0;
    e.cloudSpeed = v->cloudSpeed;
    const std::vector<std::string>& styles = TextureStyles();
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. No selection, or one past the end, gives the first style.
    e.textureStyle = fields.textureStyle >= 0 && std::size_t(fields.textureStyle) < styles.size()
                         ? styles[std::size_t(fields.textureStyle)]
                         : styles.front();
    return true;
}

// ---- Mission Configuration ------------------------------------------------------------------

namespace {

std::vector<std::string> NamesOf(std::span<const char* const> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

// Keeps a stored value usable as a list selection: with 4 entries, 3 stays 3, while 4 and -1
// become 0.
int IndexIn(int value, std::size_t count) {
    return value >= 0 && std::size_t(value) < count ? value : 0;
}

} // namespace

// Without a mission the initial fields keep their defaults, and Accept later returns false.
MissionDialogModel::MissionDialogModel(MissionDialogRequest& request, UserInterface& ui)
    : request(request), ui(ui) {
    if (const Mission* m = request.mission) {
        initial.gameType = IndexIn(m->gameType, GameTypeNames().size());
        initial.force = IndexIn(m->force, ForceNames().size());
        initial.techLevel = IntegerFieldText(m->techLevel);
        initial.maxSquads = IntegerFieldText(m->maxSquads);
        initial.maxDropships = IntegerFieldText(m->maxDropships);
        initial.maxPlayerTeams = IntegerFieldText(m->maxPlayerTeams);
        initial.infantryAllowed = m->infantryAllowed != 0;
        initial.tanksAllowed = m->tanksAllowed != 0;
        initial.aircraftAllowed = m->aircraftAllowed != 0;
    }
}

std::vector<std::string> MissionDialogModel::GameTypeNames() {
    return NamesOf(Types::GameTypeNames());
}

std::vector<std::string> MissionDialogModel::ForceNames() {
    return NamesOf(Types::ForceTypeNames());
}

// Writes to the mission as soon as the choice is made. The list position is the stored value; no
// selection (negative) counts as the first entry.
void MissionDialogModel::ChooseGameType(int index) {
    if (!request.mission)
        return;
    request.mission->gameType = index < 0 ? 0 : index;
}

// Immediate as well, with the same treatment of a negative index.
void MissionDialogModel::ChooseForce(int index) {
    if (!request.mission)
        return;
    request.mission->force = index < 0 ? 0 : index;
}

// Compares a list position with a GameType value, so the game type names must stay in the order of
// those values.
bool MissionDialogModel::SessionButtonEnabled(int gameTypeIndex) {
    return gameTypeIndex == GameType::Multiplayer;
}

// The session dialog gets the same session object as this request, so what it accepts is stored
// there directly and does not depend on this dialog's Accept.
bool MissionDialogModel::EditSession() {
    if (!request.session)
        return false;
    SessionDialogRequest session;
    session.session = request.session;
    return ui.RunSessionDialog(session);
}

bool MissionDialogModel::Accept(const MissionFields& f) {
    Mission* m = request.mission;
    if (!m)
        return false;
    namespace C = MissionControl;
    FieldReader r;
    // The fallback 0 lies outside each of these ranges, but the error test below returns before it
    // could be stored.
    const auto techLevel = r.Integer(C::kTechLevel, f.techLevel, 1, 1000, false, 0);
    const auto maxSquads = r.Integer(C::kMaxSquads, f.maxSquads, 1, 12, false, 0);
    const auto maxDropships = r.Integer(C::kMaxDropships, f.maxDropships, 1, 3, false, 0);
    const auto maxPlayerTeams = r.Integer(C::kMaxPlayerTeams, f.maxPlayerTeams, 1, 8, false, 0);
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return false;
    }
    m->gameType = f.gameType < 0 ? 0 : f.gameType;
    m->force = f.force < 0 ? 0 : f.force;
    // The ranges read above make the narrowing lossless: at most 1000 for 16 bits, and at most 12,
    // 3 and 8 for 8 bits.
    m->techLevel = std::uint16_t(techLevel);
    m->maxSquads = std::uint8_t(maxSquads);
    m->maxDropships = std::uint8_t(maxDropships);
    m->maxPlayerTeams = std::uint8_t(maxPlayerTeams);
    m->infantryAllowed = f.infantryAllowed ? 1 : 0;
    m->tanksAllowed = f.tanksAllowed ? 1 : 0;
    m->aircraftAllowed = f.aircraftAllowed ? 1 : 0;
    return true;
}

// ---- Session Configuration ------------------------------------------------------------------

namespace {

// Unlike IndexIn, a value out of range gives -1, no button set, rather than the first choice.
int ButtonIndex(int value, int count) {
    return value >= 0 && value < count ? value : -1;
}

} // namespace

SessionDialogModel::SessionDialogModel(SessionDialogRequest& request, UserInterface& ui)
    : request(request), ui(ui) {
    // Edits go into a copy, so the session itself changes only at the end of Accept. Without a
    // session the copy keeps its default values, which still fill the fields.
    if (request.session)
        copy = *request.session;
    initial.timeLimit = FloatFieldText(copy.timeLimit);
    initial.scoreLimit = IntegerFieldText(copy.scoreLimit);
    initial.reinforcements = copy.reinforcements != 0;
    initial.reinforceInterval = FloatFieldText(copy.reinforceInterval);
    // A stored value that has no button opens with none set; if the user sets none either, Accept
    // writes that same value back.
    initial.apcMode = ButtonIndex(copy.apcMode, kApcModeTypeCount);
    initial.friendlyFire = copy.friendlyFire != 0;
    initial.damageFactor = ButtonIndex(copy.damageFactor, kDamageFactorTypeCount);
}

bool SessionDialogModel::Accept(const SessionFields& f) {
    if (!request.session)
        return false;
    namespace C = SessionControl;
    FieldReader r;
    const float timeLimit = r.Float(C::kTimeLimit, f.timeLimit, copy.timeLimit);
    // The upper limit of 65000 is below 65535, so the cast to 16 bits further down loses nothing.
    const auto scoreLimit = r.Integer(C::kScoreLimit, f.scoreLimit, 0, 65000, true, 0);
    const float interval =
        r.Float(C::kReinforceInterval, f.reinforceInterval, copy.reinforceInterval);
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return false;
    }
    // Reached only when the three number fields were read. The copy is then written back whole, so
    // session values that have no field here return as they were.
    copy.timeLimit = timeLimit;
    copy.scoreLimit = std::uint16_t(scoreLimit);
    copy.reinforcements = f.reinforcements ? 1 : 0;
    copy.reinforceInterval = interval;
    // With no button set the value the dialog opened with stays.
    if (f.apcMode >= 0 && f.apcMode < kApcModeTypeCount)
        copy.apcMode = f.apcMode;
    copy.friendlyFire = f.friendlyFire ? 1 : 0;
    // The same rule as for the APC mode: an index outside the buttons leaves the old value.
    if (f.damageFactor >= 0 && f.damageFactor < kDamageFactorTypeCount)
        copy.damageFactor = f.damageFactor;
    *request.session = copy;
    return true;
}

} // namespace moxel
