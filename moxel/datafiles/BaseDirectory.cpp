#include "datafiles/BaseDirectory.h"

#include "datafiles/DiskPath.h"

#include <unistd.h>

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
    if (!IsReadMode(mode)) {
        StdioFile file(std::fopen(resolved.c_str(), stdioMode.c_str()));
        // What the program writes changes the directory under its kept listing.
        if (file)
            ForgetDiskListings();
        return file;
    }
    // Only a regular file is read: a directory does not open for reading where the data was
    // made, and a named pipe would hold the open until something writes to it.
    const int fd = OpenRegularFileForReading(resolved);
    if (fd < 0)
        return nullptr;
    StdioFile file(::fdopen(fd, stdioMode.c_str()));
    if (!file)
        ::close(fd);
    return file;
}

bool FileExistsOnDisk(const std::string& name) {
    return OpenStdioFile(name, "rb") != nullptr;
}

} // namespace moxel
