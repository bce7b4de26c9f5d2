#include "datafiles/DiskPath.h"

#include "datafiles/CLocale.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

namespace moxel {

namespace {

bool EntryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& head, const std::string& component) {
    if (head.empty())
        return component;
    if (head.back() == '/')
        return head + component;
    return head + "/" + component;
}

// The entry of `directory` equal to `component` ignoring case; the smallest such name when
// several differ only in case, so that the choice does not depend on the enumeration order.
std::string FindIgnoringCase(const std::string& directory, const std::string& component) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (EqualsIgnoreCase(name, component) && (best.empty() || name < best))
            best = name;
    }
    ::closedir(dir);
    return best;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

std::string ResolveDiskPath(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    if (slashed.empty() || EntryExists(slashed))
        return slashed;

    std::vector<std::string> parts = SplitComponents(slashed);
    std::string result;
    std::size_t first = 0;
    if (slashed[0] == '/') {
        result = "/";
        first = 1;
    }
    bool matching = true;
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string candidate = Join(result, part);
        if (matching && !part.empty() && part != "." && part != ".." && !EntryExists(candidate)) {
            std::string found = FindIgnoringCase(result, part);
            if (found.empty())
                matching = false;
            else
                candidate = Join(result, found);
        }
        result = candidate;
    }
    return result;
}

bool IsUnsafeDataPath(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
        return true;
    for (const std::string& part : SplitComponents(path))
        if (part == "..")
            return true;
    return false;
}

int OpenRegularFileForReading(const std::string& path, std::uint64_t* size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        const int error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (size)
        *size = static_cast<std::uint64_t>(st.st_size);
    // Reads of the file itself wait as they ordinarily do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void CreateParentDirectories(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/' && path[i] != '\\')
            continue;
        if (i == 0)
            continue;
        std::string prefix = ResolveDiskPath(path.substr(0, i));
        ::mkdir(prefix.c_str(), 0777);
    }
}

} // namespace moxel
