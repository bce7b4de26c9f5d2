#include "datafiles/BaseDirectory.h"

#include "datafiles/DiskPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace moxel {

namespace {

std::string& StoredBaseDirectory() {
    static std::string base;
    return base;
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer))
        return buffer;
    return {};
}

bool IsReadMode(const char* mode) {
    return mode[0] == 'r';
}

} // namespace

void SetBaseDirectory(const std::string& path) {
    // Kept absolute: a relative base would drift with every change of directory.
    if (path.empty() || path[0] == '/')
        StoredBaseDirectory() = path;
    else
        StoredBaseDirectory() = CurrentDirectory() + "/" + path;
}

const std::string& BaseDirectory() {
    return StoredBaseDirectory();
}

bool ChangeToBaseDirectory() {
    const std::string& base = StoredBaseDirectory();
    if (base.empty())
        return true; // never set: the current directory serves
    return ::chdir(base.c_str()) == 0;
}

StdioFile OpenStdioFile(const std::string& name, const char* mode) {
    if (name.empty() || !mode || !ChangeToBaseDirectory())
        return nullptr;
    // 't' means nothing to this C library; line ends are handled by the readers and writers.
    std::string stdioMode;
    for (const char* c = mode; *c; ++c)
        if (*c != 't')
            stdioMode += *c;
    std::string resolved = ResolveDiskPath(name);
    StdioFile file(std::fopen(resolved.c_str(), stdioMode.c_str()));
    if (file && !IsReadMode(mode))
        ForgetDiskListings();
    if (file && IsReadMode(mode)) {
        // A directory opens for reading here but not where the data was made.
        struct stat st;
        if (::fstat(::fileno(file.get()), &st) != 0 || S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return nullptr;
        }
    }
    return file;
}

bool FileExistsOnDisk(const std::string& name) {
    return OpenStdioFile(name, "rb") != nullptr;
}

} // namespace moxel
