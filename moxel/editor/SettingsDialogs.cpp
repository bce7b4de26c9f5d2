#include "editor/SettingsDialogs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "datafiles/CLocale.h"
#include "document/MapDocument.h"
#include "editor/DocumentCommands.h"
#include "refdata/Database.h"
#include "refdata/TextList.h"
#include "terrain/Mission.h"
#include "vocabulary/Types.h"

namespace moxel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without the blanks around it, and a leading '+' taken off (from_chars takes none).
// False when nothing is left.
bool NumberPart(const std::string& text, const char*& first, const char*& last, bool& plus) {
    first = text.data();
    last = text.data() + text.size();
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
    plus = first < last && *first == '+';
    if (plus)
        ++first;
    // "+-5" is no number.
    return first < last && !(plus && *first == '-');
}

std::string RangeText(float value) {
    return FormatC("%.*g", 6, double(value));
}

} // namespace

std::optional<float> ReadFloatField(const std::string& text, std::string& message) {
    const char* first;
    const char* last;
    bool plus;
    double value = 0;
    if (NumberPart(text, first, last, plus)) {
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last && std::isfinite(value) &&
            std::fabs(value) <= double(std::numeric_limits<float>::max()))
            return float(value);
    }
    message = kEnterNumber;
    return std::nullopt;
}

std::optional<float> ReadFloatField(const std::string& text, float minimum, float maximum,
                                    std::string& message) {
    const std::optional<float> value = ReadFloatField(text, message);
    if (!value)
        return std::nullopt;
    if (*value < minimum || *value > maximum) {
        message =
            FormatC(kEnterNumberBetween, RangeText(minimum).c_str(), RangeText(maximum).c_str());
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ReadIntegerField(const std::string& text, long long minimum,
                                          long long maximum, bool unsignedField,
                                          std::string& message) {
    const char* first;
    const char* last;
    bool plus;
    const bool present = NumberPart(text, first, last, plus);
    const char* failure = unsignedField ? kEnterPositiveInteger : kEnterInteger;
    if (!present || (unsignedField && *first == '-')) {
        message = failure;
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
        message = failure;
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || value < minimum || value > maximum) {
        message = FormatC(kEnterIntegerBetween, minimum, maximum);
        return std::nullopt;
    }
    return value;
}

std::string FloatFieldText(float value) {
    return FormatC("%.*g", 6, double(value));
}

std::string IntegerFieldText(long long value) {
    return FormatC("%lld", value);
}

float FieldReader::Float(int control, const std::string& text, float fallback) {
    if (error)
        return fallback;
    std::string message;
    const std::optional<float> value = ReadFloatField(text, message);
    if (!value) {
        error = FieldError{control, message};
        return fallback;
    }
    return *value;
}

float FieldReader::Float(int control, const std::string& text, float minimum, float maximum,
                         float fallback) {
    if (error)
        return fallback;
    std::string message;
    const std::optional<float> value = ReadFloatField(text, minimum, maximum, message);
    if (!value) {
        error = FieldError{control, message};
        return fallback;
    }
    return *value;
}

long long FieldReader::Integer(int control, const std::string& text, long long minimum,
                               long long maximum, bool unsignedField, long long fallback) {
    if (error)
        return fallback;
    std::string message;
    const std::optional<long long> value =
        ReadIntegerField(text, minimum, maximum, unsignedField, message);
    if (!value) {
        error = FieldError{control, message};
        return fallback;
    }
    return *value;
}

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
    initial.textureStyle = 0;
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == e.textureStyle)
            initial.textureStyle = int(i);
    if (const Database* database = CurrentDatabase()) {
        VectorTextList skies;
        database->FillSkyList(skies);
        skyNames = std::move(skies.items);
    }
}

int EnvironmentDialogModel::InitialSkyIndex() const {
    for (std::size_t i = 0; i < skyNames.size(); ++i)
        if (skyNames[i] == initial.skyModel)
            return int(i);
    return -1;
}

const std::vector<std::string>& EnvironmentDialogModel::TextureStyles() {
    static const std::vector<std::string> styles = {"Default", "Desert", "Jungle", "Winter"};
    return styles;
}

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
    changed = true;
    return true;
}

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
    changed = true;
    return true;
}

std::optional<EnvironmentDialogModel::Values>
EnvironmentDialogModel::Read(const EnvironmentFields& f) {
    namespace C = EnvironmentControl;
    const EnvironmentSettings& e = document.environment;
    FieldReader r;
    Values v{};
    v.fogNear = r.Float(C::FogNear, f.fogNear, 0, 1000, e.fogNear);
    v.fogFar = r.Float(C::FogFar, f.fogFar, 0, 1000, e.fogFar);
    v.sunDirection = r.Float(C::SunDirection, f.sunDirection, 0, 360, e.sunDirection);
    v.sunElevation = r.Float(C::SunElevation, f.sunElevation, 0, 90, e.sunElevation);
    v.shadowFade = r.Float(C::ShadowFade, f.shadowFade, 0, 255, e.shadowFade);
    v.skyHeight = r.Float(C::SkyHeight, f.skyHeight, e.skyHeight);
    v.cloudSpeed = r.Float(C::CloudSpeed, f.cloudSpeed, e.cloudSpeed);
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return std::nullopt;
    }
    return v;
}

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
    changed = true;
    // Shows "Failed to generate lightmap" itself.
    return document.GenerateLightMap(progress);
}

bool EnvironmentDialogModel::Accept(const EnvironmentFields& fields) {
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

int IndexIn(int value, std::size_t count) {
    return value >= 0 && std::size_t(value) < count ? value : 0;
}

} // namespace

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

void MissionDialogModel::ChooseGameType(int index) {
    if (!request.mission)
        return;
    request.mission->gameType = index < 0 ? 0 : index;
    request.changed = true;
}

void MissionDialogModel::ChooseForce(int index) {
    if (!request.mission)
        return;
    request.mission->force = index < 0 ? 0 : index;
    request.changed = true;
}

bool MissionDialogModel::SessionButtonEnabled(int gameTypeIndex) {
    return gameTypeIndex == GameType::Multiplayer;
}

bool MissionDialogModel::EditSession() {
    if (!request.session)
        return false;
    SessionDialogRequest session;
    session.session = request.session;
    const bool ok = ui.RunSessionDialog(session);
    if (ok || session.changed)
        request.changed = true;
    return ok;
}

bool MissionDialogModel::Accept(const MissionFields& f) {
    Mission* m = request.mission;
    if (!m)
        return false;
    namespace C = MissionControl;
    FieldReader r;
    const auto techLevel = r.Integer(C::TechLevel, f.techLevel, 1, 1000, false, 0);
    const auto maxSquads = r.Integer(C::MaxSquads, f.maxSquads, 1, 12, false, 0);
    const auto maxDropships = r.Integer(C::MaxDropships, f.maxDropships, 1, 3, false, 0);
    const auto maxPlayerTeams = r.Integer(C::MaxPlayerTeams, f.maxPlayerTeams, 1, 8, false, 0);
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return false;
    }
    m->gameType = f.gameType < 0 ? 0 : f.gameType;
    m->force = f.force < 0 ? 0 : f.force;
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

int ButtonIndex(int value, int count) {
    return value >= 0 && value < count ? value : -1;
}

} // namespace

SessionDialogModel::SessionDialogModel(SessionDialogRequest& request, UserInterface& ui)
    : request(request), ui(ui) {
    if (request.session)
        copy = *request.session;
    initial.timeLimit = FloatFieldText(copy.timeLimit);
    initial.scoreLimit = IntegerFieldText(copy.scoreLimit);
    initial.reinforcements = copy.reinforcements != 0;
    initial.reinforceInterval = FloatFieldText(copy.reinforceInterval);
    initial.apcMode = ButtonIndex(copy.apcMode, kApcModeTypeCount);
    initial.friendlyFire = copy.friendlyFire != 0;
    initial.damageFactor = ButtonIndex(copy.damageFactor, kDamageFactorTypeCount);
}

bool SessionDialogModel::Accept(const SessionFields& f) {
    if (!request.session)
        return false;
    namespace C = SessionControl;
    FieldReader r;
    const float timeLimit = r.Float(C::TimeLimit, f.timeLimit, copy.timeLimit);
    const auto scoreLimit = r.Integer(C::ScoreLimit, f.scoreLimit, 0, 65000, true, 0);
    const float interval =
        r.Float(C::ReinforceInterval, f.reinforceInterval, copy.reinforceInterval);
    lastError = r.Error();
    if (lastError) {
        ShowFieldError(ui, *lastError);
        return false;
    }
    copy.timeLimit = timeLimit;
    copy.scoreLimit = std::uint16_t(scoreLimit);
    copy.reinforcements = f.reinforcements ? 1 : 0;
    copy.reinforceInterval = interval;
    // With no button set the value the dialog opened with stays.
    if (f.apcMode >= 0 && f.apcMode < kApcModeTypeCount)
        copy.apcMode = f.apcMode;
    copy.friendlyFire = f.friendlyFire ? 1 : 0;
    if (f.damageFactor >= 0 && f.damageFactor < kDamageFactorTypeCount)
        copy.damageFactor = f.damageFactor;
    *request.session = copy;
    return true;
}

} // namespace moxel
