#pragma once
// What the readers and writers of the mission's small text settings files (".env", ".ses")
// have in common: opening them, the header, and reading one value line.

#include "datafiles/BaseDirectory.h"
#include "datafiles/OutputFile.h"

#include <cstdio>
#include <string>

namespace moxel::SettingsFile {

// `path` opened for reading; null for an empty path or a file that cannot be opened.
StdioFile OpenForReading(const std::string& path);
// Opens `out` on `path` (relative to the base directory) and writes the header that names the
// file's `kind` and `path`; false for an empty path or a file that cannot be opened.
bool OpenForWriting(OutputFile& out, const std::string& path, const char* kind);

// The next value line as it was read, or as a number by the C atoi and atof rules. At the end
// of the file a value reads as empty, numbers as 0.
std::string NextText(std::FILE* stream);
int NextInt(std::FILE* stream);
float NextFloat(std::FILE* stream);

} // namespace moxel::SettingsFile
