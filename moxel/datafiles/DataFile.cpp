/*
 * Loads a whole data file into memory and serves reads, seeks and text lines from that copy.
 * Opening tries the disk first, then the archives, and last moves a file back from the set-aside
 * directory and tries the disk again. Reading works on contents, size and position, which an open
 * fills in and Close clears, while lineContinues carries over from one ReadLine call to the next.
 * Relative names depend on the current directory, which the two free open functions set before
 * loading.
 */
#include "datafiles/DataFile.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DiskPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace moxel {

int FileSystemError = -1;

namespace {

constexpr std::uint32_t kOpenMode = 2;
const char* const kSetAsideDirectory = "OLDCRAP";

// Missing sends Open on to the archives; Failed ends the search, so a disk file that opens but
// cannot be read whole is not replaced by an archive member.
enum class DiskResult { Missing, Failed, Loaded };

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a regular file whole; anything else (missing, a directory, a device) is missing.
DiskResult LoadDiskFile(const std::string& name, std::unique_ptr<std::uint8_t[]>& contents,
                        std::uint32_t& size) {
    std::uint64_t fileSize = 0;
    int fd = OpenRegularFileForReading(ResolveDiskPath(name), &fileSize);
    if (fd < 0)
        return DiskResult::Missing;
    if (fileSize > UINT32_MAX) {
        ::close(fd);
        return DiskResult::Failed;
    }
    auto length = static_cast<std::uint32_t>(fileSize);
    std::unique_ptr<std::uint8_t[]> buffer;
    if (length > 0) {
        buffer.reset(new (std::nothrow) std::uint8_t[length]);
        if (!buffer) {
            ::close(fd);
            return DiskResult::Failed;
        }
        std::size_t done = 0;
        // A read may return fewer bytes than asked: 10 bytes may arrive as 4 and then 6. A return
        // of 0 here means the file has become shorter since its size was taken, and the load
        // fails.
        while (done < length) {
            ssize_t got = ::read(fd, buffer.get() + done, length - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        if (done < length) {
            ::close(fd);
            return DiskResult::Failed;
        }
    }
    ::close(fd);
    // The outputs change only here, so a failed load leaves them as they were. An empty file
    // counts as loaded, with null contents and size 0.
    contents = std::move(buffer);
    size = length;
    return DiskResult::Loaded;
}

enum class MoveResult { Missing, Failed, Moved };

// Moves OLDCRAP/<name> back to <name>, creating its directories first.
MoveResult MoveBackFromSetAside(const std::string& name) {
    std::string aside = ResolveDiskPath(std::string(kSetAsideDirectory) + "/" + name);
    if (!IsRegularFile(aside))
        return MoveResult::Missing;
    CreateParentDirectories(name);
    std::string target = ResolveDiskPath(name);
    if (::rename(aside.c_str(), target.c_str()) != 0)
        return MoveResult::Failed;
    // Remembered listings may predate the move; dropping them lets the next look-up see the name
    // in its new place.
    ForgetDiskListings();
    return MoveResult::Moved;
}

} // namespace

DataFile::~DataFile() {
    // Close on a file that is not open would store 6 over the last error, hence the test.
    if (mode != 0)
        Close();
}

bool DataFile::Open(const std::string& name) {
    FileSystemError = -1;
    if (mode != 0)
        Close();
    if (name.empty() || IsUnsafeDataPath(name)) {
        FileSystemError = 0;
        return false;
    }
    // A file moved back from the set-aside directory is then found on disk.
    for (int attempt = 0; attempt < 2; ++attempt) {
        DiskResult disk = LoadDiskFile(name, contents, size);
        if (disk == DiskResult::Failed) {
            FileSystemError = 1;
            return false;
        }
        if (disk == DiskResult::Loaded)
            break;
        bool memberFound = false;
        if (auto member = ReadArchiveMember(name, &memberFound)) {
            contents = std::move(member->data);
            size = member->size;
            break;
        }
        // A member that is there but unreadable fails the open; an archive that failed on
        // the way leaves the set-aside directory to be asked, and its error to be reported.
        if (memberFound)
            return false;
        int archiveError = FileSystemError;
        // Only the first pass may move a file. If the second still finds nothing, Missing ends the
        // loop with the archive look-up's error.
        MoveResult moved = attempt == 0 ? MoveBackFromSetAside(name) : MoveResult::Missing;
        if (moved == MoveResult::Failed) {
            FileSystemError = 1;
            return false;
        }
        if (moved == MoveResult::Missing) {
            FileSystemError = archiveError;
            return false;
        }
    }
    position = 0;
    lineContinues = 0;
    mode = kOpenMode;
    return true;
}

std::uint32_t DataFile::Read(void* dest, std::uint32_t count) {
    // Seek can leave position beyond size; this test keeps the subtraction below from wrapping.
    // With size 10, position 8 and count 5, 2 bytes are copied.
    if (position >= size)
        return 0;
    std::uint32_t n = std::min(count, size - position);
    if (n > 0)
        std::memcpy(dest, contents.get() + position, n);
    position += n;
    return n;
}

bool DataFile::Seek(std::int64_t offset, int origin) {
    // 32-bit arithmetic, as the position is a 32-bit cursor; reads past the end copy nothing.
    auto delta = static_cast<std::uint32_t>(offset);
    switch (origin) {
    case 0:
        position = delta;
        return true;
    case 1:
        // A negative offset works by wrapping: at position 10, -4 becomes 4294967292 and the sum
        // is 6.
        position += delta;
        return true;
    case 2:
        // The offset counts backwards from the end: size 100 and offset 4 give 96.
        position = size - delta;
        return true;
    default:
        return false;
    }
}

void DataFile::ReadLine(char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0)
        return;
    if (position >= size) {
        buffer[0] = '\0';
        lineContinues = 1;
        return;
    }
    std::size_t stored = 0;
    bool hasContent = false; // a character above ' ' was stored
    bool inComment = false;
    while (true) {
        // A full buffer ends the call in mid-line with the flag set. With capacity 4, "abcdef" and
        // its CR LF come back as "abc" and "def"; the third call finds only the CR LF, returns no
        // empty line for it and goes on with the next line.
        if (stored >= capacity - 1 || position >= size) {
            buffer[stored] = '\0';
            lineContinues = 1;
            return;
        }
        std::uint8_t c = contents[position++];
        // The CR is looked up in contents, not in buffer, because it may have been skipped in a
        // comment or handed out with the previous piece. A '\n' without it does not end the line.
        bool lineEnd = c == '\n' && position >= 2 && contents[position - 2] == '\r';
        if (lineEnd) {
            if (hasContent) {
                while (stored > 0 && static_cast<std::uint8_t>(buffer[stored - 1]) < '!')
                    --stored;
                buffer[stored] = '\0';
                lineContinues = 0;
                return;
            }
            // Nothing but blanks or a comment: go on with the next line.
            stored = 0;
            inComment = false;
            lineContinues = 0;
            continue;
        }
        if (inComment)
            continue;
        if (stored == 0 && c < '!' && !lineContinues)
            continue;
        // The first '/' is already stored, so it is taken back along with the blanks before it:
        // "abc // x" leaves "abc". When nothing remains, hasContent must fall back to false for
        // the line to be skipped.
        if (c == '/' && stored > 0 && buffer[stored - 1] == '/') {
            --stored;
            while (stored > 0 && static_cast<std::uint8_t>(buffer[stored - 1]) < '!')
                --stored;
            hasContent = false;
            for (std::size_t i = 0; i < stored; ++i)
                if (static_cast<std::uint8_t>(buffer[i]) >= '!')
                    hasContent = true;
            inComment = true;
            continue;
        }
        buffer[stored++] = static_cast<char>(c);
        if (c >= '!')
            hasContent = true;
    }
}

bool DataFile::Close() {
    if (mode == 0) {
        FileSystemError = 6;
        return false;
    }
    contents.reset();
    size = 0;
    position = 0;
    mode = 0;
    lineContinues = 0;
    return true;
}

bool OpenDataFile(DataFile& file, const std::string& name) {
    // Names resolve against the current directory, so it is set first. On this early return a file
    // already open in `file` stays open.
    if (name.empty() || !ChangeToBaseDirectory())
        return false;
    return file.Open(name);
}

bool OpenUserDataFile(DataFile& file, const std::string& path) {
    if (!IsUnsafeDataPath(path))
        return OpenDataFile(file, path);
    if (file.IsOpen())
        file.Close();
    FileSystemError = -1;
    if (!ChangeToBaseDirectory())
        return false;
    // Such a path is looked for on disk alone; neither the archives nor the set-aside directory is
    // asked.
    switch (LoadDiskFile(path, file.contents, file.size)) {
    case DiskResult::Loaded:
        break;
    case DiskResult::Failed:
        FileSystemError = 1;
        return false;
    case DiskResult::Missing:
        FileSystemError = 0;
        return false;
    }
    file.position = 0;
    file.lineContinues = 0;
    file.mode = kOpenMode;
    return true;
}

bool DataFileExists(const std::string& name) {
    if (name.empty() || IsUnsafeDataPath(name)) {
        FileSystemError = 0;
        return false;
    }
    if (IsRegularFile(ResolveDiskPath(name)))
        return true;
    if (ArchiveHasFile(name))
        return true;
    // Asking can change the disk: a file found only in the set-aside directory is moved to its
    // place, where a later Open finds it.
    switch (MoveBackFromSetAside(name)) {
    case MoveResult::Moved:
        return true;
    case MoveResult::Failed:
        FileSystemError = 1;
        return false;
    case MoveResult::Missing:
        break;
    }
    FileSystemError = 0;
    return false;
}

} // namespace moxel
