#pragma once
// Disk look-ups that forgive letter case: game data made on Windows names its files in any
// case while the readers ask for upper-case names.

#include <cstdint>
#include <string>

namespace moxel {

// Accepts '/' and '\' as separators. Returns the existing path whose components equal those
// of `path` ignoring case (the exact component wins when it exists); when some component
// has no match, the components from there on are kept as given. Relative paths are resolved
// against the current directory. The names of a directory that has not changed for a while
// are read once and remembered (see FileStamp.h).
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

// Drops what the look-ups remember of directories' names. Whatever gives a file or a
// directory a name that a look-up may ask for calls it (a save, a move back from the set-aside
// directory, a new directory), so that a change the editor makes itself is never missed,
// however soon it follows a reading. Changes made by others show in the directory's times.
void ForgetDiskListings();

} // namespace moxel
