#pragma once
// The line readers of every text format and the conventions of the text writers.

#include <cstdio>
#include <string>

namespace moxel {

constexpr std::size_t kLineBufferSize = 1024;
// Shared by both readers; a line read stays here until the next read.
extern char LineBuffer[kLineBufferSize];
// Capacity the reference-data parsers pass to DataFile::ReadLine.
constexpr std::size_t kDataLineCapacity = 256;

// Next line that is neither empty nor a "//" comment, without its line end; CR LF and LF
// both end a line. False at the end of the data; a last line without line end is lost.
bool ReadRawLine(std::FILE* stream);
// Next record line without indentation, comment and trailing blanks; false (LineBuffer
// empty) at the end of the data.
bool ReadRecordLine(std::FILE* stream);
// Loop condition for parsers that read while the end is not reached: also true after a read
// error, which never sets the end-of-file indicator.
bool StreamEnded(std::FILE* stream);

extern const char* const EditorVersion; // "Moxel Version 3.601"
// Version of the map file loaded last; every mission text reader tests it.
extern std::string LoadedFileVersion;
bool IsOlderThan(const char* version);
void ResetLoadedFileVersion();

namespace Version {
constexpr const char* kV3202 = "Moxel Version 3.202";
constexpr const char* kV3211 = "Moxel Version 3.211";
constexpr const char* kV3217 = "Moxel Version 3.217";
constexpr const char* kV3222 = "Moxel Version 3.222";
constexpr const char* kV3223 = "Moxel Version 3.223";
constexpr const char* kV3224 = "Moxel Version 3.224";
constexpr const char* kV3300 = "Moxel Version 3.300";
constexpr const char* kV3500 = "Moxel Version 3.500";
constexpr const char* kV3502 = "Moxel Version 3.502";
constexpr const char* kV3601 = "Moxel Version 3.601";
} // namespace Version

// The three-line header and empty line of a written text file, e.g. kind "Script" gives
// "//<path>\n//Corvane Script File\n//Moxel Version 3.601\n\n".
std::string TextFileHeader(const std::string& path, const char* kind);

// "true" / "false".
inline const char* BoolText(bool value) {
    return value ? "true" : "false";
}

} // namespace moxel
