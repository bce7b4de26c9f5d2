#include "datafiles/OutputFile.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/DiskPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

namespace moxel {

namespace {

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return {};
    return std::string(cwd) + "/" + path;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A temporary file is named "." + the target's name + ".moxel-tmp-" + six characters that
// make it unique, so that one a killed save left behind is recognisably the editor's.
constexpr const char kTemporaryMarker[] = ".moxel-tmp-";
constexpr std::size_t kUniqueLength = 6; // what mkostemp fills in

std::size_t NameLimit(const std::string& directory) {
    const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

// The start of the names of the temporary files written for `fileName` in a directory whose
// names hold at most `limit` bytes. A target name that leaves no room for the rest is cut,
// at a character boundary, and tagged with a hash of the whole name, so that a name the
// directory takes always saves and two long names never share their temporaries' start.
std::string TemporaryPrefix(const std::string& fileName, std::size_t limit) {
    const std::size_t fixed = 1 + (sizeof kTemporaryMarker - 1) + kUniqueLength;
    if (fileName.size() + fixed <= limit)
        return "." + fileName + kTemporaryMarker;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : fileName)
        hash = (hash ^ c) * 1099511628211ull;
    const std::string tag = FormatC("~%016llx", static_cast<unsigned long long>(hash));
    std::size_t keep = limit > fixed + tag.size() ? limit - fixed - tag.size() : 0;
    keep = std::min(keep, fileName.size());
    while (keep > 0 && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + fileName.substr(0, keep) + tag + kTemporaryMarker;
}

// Removes what saves killed on the way (a crash, power loss) left of earlier temporary files
// of this target: regular files named `prefix` and six letters or digits.
void RemoveLeftovers(const std::string& directory, const std::string& prefix) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix))
            continue;
        if (!std::all_of(name.begin() + long(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c); }))
            continue;
        const std::string path = directory + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

} // namespace

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Open(const std::string& name, Mode openMode) {
    Discard();
    failed = false;
    if (name.empty() || !ChangeToBaseDirectory())
        return false;
    // Absolute, so that a change of directory before Commit cannot misplace the file.
    targetPath = AbsolutePath(ResolveDiskPath(name));
    if (targetPath.empty() || targetPath.back() == '/')
        return false;
    // What opening the target for writing would refuse is not replaced either: a file its
    // owner made read-only, or a directory of that name.
    struct stat st;
    if (::stat(targetPath.c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || ::access(targetPath.c_str(), W_OK) != 0))
        return false;
    const std::size_t slash = targetPath.rfind('/');
    const std::string directory = targetPath.substr(0, slash + 1);
    const std::string prefix = TemporaryPrefix(targetPath.substr(slash + 1), NameLimit(directory));
    RemoveLeftovers(directory, prefix);
    const std::string pattern = directory + prefix + std::string(kUniqueLength, 'X');
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(buffer.data());
        return false;
    }
    tempPath = buffer.data();
    mode = openMode;
    return true;
}

bool OutputFile::Write(const void* data, std::size_t count) {
    if (!file || failed) {
        failed = true;
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    if (mode == Mode::Binary) {
        if (count > 0 && std::fwrite(bytes, 1, count, file) != count)
            failed = true;
        return !failed;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < count && !failed; ++i) {
        if (bytes[i] != '\n')
            continue;
        std::size_t run = i - start;
        if ((run > 0 && std::fwrite(bytes + start, 1, run, file) != run) ||
            std::fwrite("\r\n", 1, 2, file) != 2)
            failed = true;
        start = i + 1;
    }
    std::size_t rest = count - start;
    if (!failed && rest > 0 && std::fwrite(bytes + start, 1, rest, file) != rest)
        failed = true;
    return !failed;
}

bool OutputFile::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VFormatC(format, args);
    va_end(args);
    return Write(text);
}

bool OutputFile::PutU16(std::uint16_t v) {
    std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    return Write(b, 2);
}

bool OutputFile::PutU32(std::uint32_t v) {
    std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                         std::uint8_t(v >> 24)};
    return Write(b, 4);
}

bool OutputFile::PutFloat(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return PutU32(bits);
}

// Neither Flush nor Commit waits for the disk (fsync). The promise is that a failed or
// interrupted save never leaves a truncated or half-written file where the old one was, and it
// holds against write errors and program crashes without it: a full disk, a file size limit
// or an I/O error the kernel reports shows in fflush, ferror or fclose before anything is
// renamed; and once written, the data belongs to the kernel, so a crash of the editor after
// the rename leaves the whole new file, one before it the old file (and a stray temporary).
// What fsync would add is surviving a power loss, at the price of waiting for the disk for
// every file of a save (a millisecond each on an idle disk, many on a busy one, while the
// whole save of some twenty files otherwise takes a few). On ext4, the usual file system of
// the platform, mounted as it comes, a rename over an existing file makes the kernel write
// the new data before the rename (auto_da_alloc), so even then a file a save replaces comes
// back whole, new or old; only a file a save creates may come back empty.
bool OutputFile::Flush() {
    if (!file || failed || std::fflush(file) != 0 || std::ferror(file))
        failed = true;
    return !failed;
}

bool OutputFile::Commit() {
    if (!file)
        return false;
    bool ok = !failed && std::fflush(file) == 0 && !std::ferror(file);
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st;
    mode_t permissions =
        ::stat(targetPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (ok)
        ::fchmod(::fileno(file), permissions);
    if (std::fclose(file) != 0)
        ok = false;
    file = nullptr;
    if (ok && ::rename(tempPath.c_str(), targetPath.c_str()) != 0)
        ok = false;
    if (ok)
        ForgetDiskListings();
    if (!ok) {
        ::unlink(tempPath.c_str());
        failed = true;
    }
    tempPath.clear();
    return ok;
}

void OutputFile::Discard() {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
    }
}

bool WriteWholeFile(const std::string& name, const void* bytes, std::size_t count,
                    OutputFile::Mode mode) {
    OutputFile out;
    return out.Open(name, mode) && out.Write(bytes, count) && out.Commit();
}

} // namespace moxel
