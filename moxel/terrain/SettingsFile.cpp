/*
 * Shared steps for the text settings files: opening with an empty-path check, writing the header,
 * and reading one value line per call.
 */
#include "terrain/SettingsFile.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"

namespace moxel::SettingsFile {

StdioFile OpenForReading(const std::string& path) {
    if (path.empty())
        return nullptr;
    return OpenStdioFile(path, "rt");
}

bool OpenForWriting(OutputFile& out, const std::string& path, const char* kind) {
    if (path.empty() || !out.Open(path, OutputFile::Mode::Text))
        return false;
    out.Write(TextFileHeader(path, kind));
    return true;
}

std::string NextText(std::FILE* stream) {
    // The next read overwrites LineBuffer, so the text is returned as a string of its own.
    ReadRecordLine(stream);
    return LineBuffer;
}

int NextInt(std::FILE* stream) {
    ReadRecordLine(stream);
    return Atoi(LineBuffer);
}

float NextFloat(std::FILE* stream) {
    ReadRecordLine(stream);
    return static_cast<float>(Atof(LineBuffer));
}

} // namespace moxel::SettingsFile
