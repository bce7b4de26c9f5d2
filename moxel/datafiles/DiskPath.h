#pragma once
// Disk look-ups that forgive letter case: game data made on Windows names its files in any
// case while the readers ask for upper-case names.

#include <cstdint>
#include <string>

namespace moxel {

// Accepts '/' and '\' as separators. Returns the existing path whose components equal those
// of `path` ignoring case (the exact component wins when it exists); when some component
// has no match, the components from there on are kept as given. Relative paths are resolved
// against the current directory.
std::string ResolveDiskPath(const std::string& path);

// True for an absolute path or one with a ".." component: such data-file names are never
// looked up, so a name read from a file cannot reach outside the base directory.
bool IsUnsafeDataPath(const std::string& path);

// Opens an existing regular file for reading, close-on-exec, without waiting in the open: a
// named pipe would block it until something writes to it. -1 for anything else, with errno
// from the open, or EISDIR for a directory and ENXIO for any other kind of file. `size`, when
// given, receives the file's size. Every file the editor reads from disk is opened through it.
int OpenRegularFileForReading(const std::string& path, std::uint64_t* size = nullptr);

// Creates every directory of `path` before its last separator; failures are ignored.
void CreateParentDirectories(const std::string& path);

} // namespace moxel
