/*
 * Loads and saves the session settings as text, each key on one line and its value on the next.
 * LoadSession overwrites only the fields whose keys it meets, so a caller that wants defaults for
 * the rest calls ResetSession first. SaveSession writes all eight keys under the names that
 * LoadSession compares with, so a renamed key has to change in both.
 */
#include "terrain/SessionSettings.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"
#include "terrain/SettingsFile.h"

#include <cstdio>

namespace moxel {
namespace {

using SettingsFile::NextFloat;
using SettingsFile::NextInt;
using SettingsFile::NextText;

// An empty value line would be skipped by the reader and the next key taken as the value.
constexpr const char* kNoMission = "<none>";

} // namespace

void ResetSession(SessionSettings& session) {
    session = SessionSettings{};
}

bool LoadSession(SessionSettings& session, const std::string& path) {
    StdioFile file = SettingsFile::OpenForReading(path);
    if (!file)
        return false;
    std::FILE* stream = file.get();

    // An unknown key reads no value: the next line is taken as a key again.
    while (ReadRecordLine(stream)) {
        // The value readers refill the shared LineBuffer, so the key is copied out before any of
        // them runs.
        const std::string key = LineBuffer;
        auto is = [&key](const char* name) { return EqualsIgnoreCase(key, name); };
        if (is("mission"))
            session.mission = NextText(stream); // "<none>" is kept as written
        else if (is("timelimit"))
            session.timeLimit = NextFloat(stream);
        else if (is("scorelimit"))
            session.scoreLimit = static_cast<std::uint16_t>(NextInt(stream));
        else if (is("reinforcements"))
            session.reinforcements = NextInt(stream) != 0 ? 1 : 0;
        else if (is("reinforceinterval"))
            session.reinforceInterval = NextFloat(stream);
        else if (is("apcmode"))
            session.apcMode = Types::ApcModeTypeForName(NextText(stream));
        else if (is("friendlyfire"))
            session.friendlyFire = NextInt(stream) != 0 ? 1 : 0;
        else if (is("damagefactor"))
            session.damageFactor = Types::DamageFactorTypeForName(NextText(stream));
    }
    // Running out of lines is the normal end, so only a stream error counts as failure; fields
    // read before the error keep their new values.
    return !std::ferror(stream);
}

bool SaveSession(const SessionSettings& session, const std::string& path) {
    OutputFile out;
    if (!SettingsFile::OpenForWriting(out, path, "Session Configuration"))
        return false;
    const SessionSettings& s = session;
    out.Print("mission\n%s\n\n", s.mission.empty() ? kNoMission : s.mission.c_str());
    // One decimal is kept, so 12.34 minutes comes back as 12.3 and a reloaded session need not
    // equal the saved one.
    out.Print("timelimit\n%.1f\n\n", s.timeLimit);
    out.Print("scorelimit\n%d\n\n", static_cast<int>(s.scoreLimit));
    out.Print("reinforcements\n%d\n\n", s.reinforcements != 0 ? 1 : 0);
    out.Print("reinforceinterval\n%.1f\n\n", s.reinforceInterval);
    out.Print("apcmode\n%s\n\n", Types::NameForApcModeType(s.apcMode).c_str());
    out.Print("friendlyfire\n%d\n\n", s.friendlyFire != 0 ? 1 : 0);
    out.Print("damagefactor\n%s\n\n", Types::NameForDamageFactorType(s.damageFactor).c_str());
    return out.Commit();
}

} // namespace moxel
