#include "terrain/SessionSettings.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"

#include <cstdio>

namespace moxel {
namespace {

// An empty value line would be skipped by the reader and the next key taken as the value.
constexpr const char* kNoMission = "<none>";

} // namespace

void ResetSession(SessionSettings& session) {
    session = SessionSettings{};
}

bool LoadSession(SessionSettings& session, const std::string& path) {
    if (path.empty())
        return false;
    StdioFile file = OpenStdioFile(path, "rt");
    if (!file)
        return false;
    std::FILE* stream = file.get();

    // An unknown key reads no value: the next line is taken as a key again.
    while (ReadRecordLine(stream)) {
        const std::string key = LineBuffer;
        auto is = [&key](const char* name) { return EqualsIgnoreCase(key, name); };
        if (is("mission")) {
            ReadRecordLine(stream);
            session.mission = LineBuffer; // "<none>" is kept as written
        } else if (is("timelimit")) {
            ReadRecordLine(stream);
            session.timeLimit = static_cast<float>(Atof(LineBuffer));
        } else if (is("scorelimit")) {
            ReadRecordLine(stream);
            session.scoreLimit = static_cast<std::uint16_t>(Atoi(LineBuffer));
        } else if (is("reinforcements")) {
            ReadRecordLine(stream);
            session.reinforcements = Atoi(LineBuffer) != 0 ? 1 : 0;
        } else if (is("reinforceinterval")) {
            ReadRecordLine(stream);
            session.reinforceInterval = static_cast<float>(Atof(LineBuffer));
        } else if (is("apcmode")) {
            ReadRecordLine(stream);
            session.apcMode = Types::ApcModeTypeForName(LineBuffer);
        } else if (is("friendlyfire")) {
            ReadRecordLine(stream);
            session.friendlyFire = Atoi(LineBuffer) != 0 ? 1 : 0;
        } else if (is("damagefactor")) {
            ReadRecordLine(stream);
            session.damageFactor = Types::DamageFactorTypeForName(LineBuffer);
        }
    }
    return !std::ferror(stream);
}

bool SaveSession(const SessionSettings& session, const std::string& path) {
    if (path.empty())
        return false;
    OutputFile out;
    if (!out.Open(path, OutputFile::Mode::Text))
        return false;
    const SessionSettings& s = session;
    out.Write(TextFileHeader(path, "Session Configuration"));
    out.Print("mission\n%s\n\n", s.mission.empty() ? kNoMission : s.mission.c_str());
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
