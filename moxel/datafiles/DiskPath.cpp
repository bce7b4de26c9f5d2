#include "datafiles/DiskPath.h"

#include "datafiles/CLocale.h"
#include "datafiles/FileStamp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>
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

// A directory's names by their lower-case form, each giving the smallest of the names that
// differ from it only in case, so that the choice does not depend on the enumeration order.
// Remembered for a settled directory, so that the look-ups of many names in one directory
// (every entity file of "entfiles") read it once.
struct Listing {
    FileStamp stamp;
    std::unordered_map<std::string, std::string> byLowerName;
};

struct DirectoryId {
    dev_t device;
    ino_t inode;
    bool operator==(const DirectoryId&) const = default;
};

struct DirectoryIdHash {
    std::size_t operator()(const DirectoryId& id) const {
        return std::hash<std::uint64_t>()(std::uint64_t(id.inode) * 31 + std::uint64_t(id.device));
    }
};

// Enough for the directories of the game's data and a few missions; beyond it everything is
// forgotten and read again as needed.
constexpr std::size_t kRememberedDirectories = 64;

struct Listings {
    std::mutex mutex;
    std::unordered_map<DirectoryId, Listing, DirectoryIdHash> byDirectory;
};

// Shared by every look-up, whichever thread it runs on.
Listings& TheListings() {
    static Listings listings;
    return listings;
}

bool ReadListing(const char* directory, Listing& listing) {
    DIR* dir = ::opendir(directory);
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        auto [at, added] = listing.byLowerName.try_emplace(ToLower(name), name);
        if (!added && name < at->second)
            at->second = std::move(name);
    }
    ::closedir(dir);
    return true;
}

// The entry of `directory` equal to `component` ignoring case; empty when there is none.
std::string FindIgnoringCase(const std::string& directory, const std::string& component) {
    const char* path = directory.empty() ? "." : directory.c_str();
    const std::string lowerName = ToLower(component);
    auto entryIn = [&lowerName](const Listing& listing) {
        const auto found = listing.byLowerName.find(lowerName);
        return found == listing.byLowerName.end() ? std::string() : found->second;
    };
    struct stat st;
    const bool stamped = ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
    const DirectoryId id{stamped ? st.st_dev : 0, stamped ? st.st_ino : 0};
    Listings& listings = TheListings();
    std::lock_guard<std::mutex> lock(listings.mutex);
    if (stamped) {
        const auto known = listings.byDirectory.find(id);
        if (known != listings.byDirectory.end()) {
            if (known->second.stamp == StampOf(st))
                return entryIn(known->second);
            listings.byDirectory.erase(known);
        }
    }
    // A directory that changed a moment ago may change again within the same tick of the
    // clock, unseen in its times: it is read afresh at every look-up until it has settled.
    const bool settled = stamped && IsSettled(StampOf(st), CurrentTime());
    Listing listing;
    if (!ReadListing(path, listing))
        return {};
    std::string found = entryIn(listing);
    if (settled) {
        listing.stamp = StampOf(st);
        if (listings.byDirectory.size() >= kRememberedDirectories)
            listings.byDirectory.clear();
        listings.byDirectory.emplace(id, std::move(listing));
    }
    return found;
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
        if (::mkdir(prefix.c_str(), 0777) == 0)
            ForgetDiskListings();
    }
}

void ForgetDiskListings() {
    Listings& listings = TheListings();
    std::lock_guard<std::mutex> lock(listings.mutex);
    listings.byDirectory.clear();
}

} // namespace moxel
