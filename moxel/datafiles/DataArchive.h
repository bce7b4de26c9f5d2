#pragma once
// SDF archives: mounting, member look-up and decoding, existence tests and directory
// listings merged from disk and archives; also the packer used by moxel-tool.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

// Scrambling constants, shared by every tool that builds archives.
constexpr std::uint32_t kScrambleConstant56 = 0x3E1F7A95u;
constexpr std::uint32_t kScrambleConstant7 = 0x9C4B2D61u;

// Scrambles or descrambles one unit in place (the operation is its own inverse).
void ScrambleUnit(std::uint8_t* data, std::uint32_t n, int version);

// Opens and checks an archive and puts it at the head of the archive list.
bool MountArchive(const std::string& name);
// Unmounts everything; for tests and for shutting down.
void UnmountAllArchives();

// A member's decoded bytes in one buffer, which its reader takes over as it stands: a member
// may inflate to a gigabyte, and is never held twice.
struct MemberBytes {
    std::unique_ptr<std::uint8_t[]> data; // null when size is 0
    std::uint32_t size = 0;
};

// Reads member `path` from the mounted archives, newest first; the newest archive holding it
// supplies it. Empty optional when none does (FileSystemError 0, or 1 when an archive failed
// to read and was dropped on the way) or when the member holding it cannot be read (1, also
// when memory cannot hold it) or decompressed (5); `memberFound` tells the last case apart.
std::optional<MemberBytes> ReadArchiveMember(const std::string& path, bool* memberFound = nullptr);
// Member look-up without reading it.
bool ArchiveHasFile(const std::string& path);

bool DataFileExists(const std::string& name);

struct FileListEntry {
    std::string name; // upper case
    bool isDirectory = false;
};
using FileList = std::vector<FileListEntry>;

// Entries of `path` on disk (first, in enumeration order) and in the archives (newest
// first, block order), each name once.
FileList ListDataDirectory(const std::string& path);

// Writing archives.
struct SdfPackOptions {
    int version = 7;
    bool scramble = false;
    bool compress = false;
};
// Packs every file under `sourceDir` (names upper-cased, subdirectories as directory
// entries, entries sorted by name) into `archivePath`. On failure returns false and
// sets `error` to a one-line reason.
bool PackDirectory(const std::string& sourceDir, const std::string& archivePath,
                   const SdfPackOptions& options, std::string& error);

// Member listing of one archive file (not mounted), depth first in directory order. Every
// member is decoded for its size; on failure `members` holds those listed before the damage.
struct ArchiveMemberInfo {
    std::string path;       // upper case, '/' between components
    std::uint32_t size = 0; // decoded size
};
bool ListArchiveFile(const std::string& archivePath, std::vector<ArchiveMemberInfo>& members,
                     std::string& error);
bool ReadArchiveFileMember(const std::string& archivePath, const std::string& memberPath,
                           MemberBytes& bytes, std::string& error);

} // namespace moxel
