#include "datafiles/DataArchive.h"

#include "datafiles/CLocale.h"
#include "datafiles/DataFile.h"
#include "datafiles/DiskPath.h"
#include "datafiles/FileStamp.h"

#include <zlib.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace moxel {

namespace {

// Both limits guard against damaged archives: zlib cannot expand by much more than 1032:1,
// and no member of the game's data comes near a gigabyte.
constexpr std::uint64_t kMaxInflatedSize = 1ull << 30;
constexpr std::uint64_t kMaxInflateRatio = 1100;
// A path has at most 32 components (31 separators).
constexpr std::size_t kMaxComponents = 32;
// Longer names cannot come from a real file system; a damaged block must not make a listing
// copy one long name for every entry.
constexpr std::size_t kMaxNameLength = 255;

std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void PutU32At(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

bool AcceptedKind(std::uint8_t kind) {
    int version = kind & 63;
    return version >= 5 && version <= 7;
}

enum class Status { Ok, NotFound, ReadFailure, BadSignature, SizeMismatch, Damaged, BadCompressed };

struct Entry {
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    bool isDirectory = false;
    std::string_view name; // points into the block of its Directory
};

struct Directory {
    std::vector<std::uint8_t> block;
    std::vector<Entry> entries;
    // Filled for the blocks a mounted archive keeps: the position of each name's first entry
    // and of its first directory entry.
    std::unordered_map<std::string_view, std::uint32_t> firstOfName;
    std::unordered_map<std::string_view, std::uint32_t> firstDirectoryOfName;

    void Index() {
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            firstOfName.try_emplace(entries[i].name, i);
            if (entries[i].isDirectory)
                firstDirectoryOfName.try_emplace(entries[i].name, i);
        }
    }

    // The first entry named `name` in block order (with `directoryOnly`, the first directory
    // of that name); null when there is none.
    const Entry* Named(std::string_view name, bool directoryOnly) const {
        if (!firstOfName.empty()) {
            const auto& index = directoryOnly ? firstDirectoryOfName : firstOfName;
            const auto at = index.find(name);
            return at == index.end() ? nullptr : &entries[at->second];
        }
        for (const Entry& e : entries)
            if (e.name == name && (e.isDirectory || !directoryOnly))
                return &e;
        return nullptr;
    }
};

// Reads one archive file with every offset checked against the file before use.
class ArchiveReader {
public:
    ArchiveReader() = default;
    ~ArchiveReader() {
        if (fd >= 0)
            ::close(fd);
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    Status Open(const std::string& path) {
        fd = OpenRegularFileForReading(ResolveDiskPath(path), &fileSize);
        if (fd < 0) {
            detail = errno == ENOENT ? "not found"
                     : errno == EISDIR || errno == ENXIO
                         ? "not a regular file"
                         : std::string("cannot open: ") + std::strerror(errno);
            return Status::NotFound;
        }
        std::uint8_t header[4];
        if (ReadAt(0, header, 4) != Status::Ok) {
            detail = "bad signature (file too short)";
            return Status::ReadFailure;
        }
        if (header[0] != 'R' || header[1] != 'Y' || header[2] != 'S' || !AcceptedKind(header[3])) {
            detail = "bad signature (not an SDF archive)";
            return Status::BadSignature;
        }
        version = header[3] & 63;
        scrambled = (header[3] & 0x40) != 0;
        compressed = (header[3] & 0x80) != 0;
        if (version >= 6) {
            std::uint8_t word[4];
            if (ReadAt(4, word, 4) != Status::Ok) {
                detail = "bad signature (file too short)";
                return Status::ReadFailure;
            }
            if (GetU32(word) != fileSize) {
                detail = "size word " + std::to_string(GetU32(word)) +
                         " does not match the file size " + std::to_string(fileSize);
                return Status::SizeMismatch;
            }
        }
        return Status::Ok;
    }

    Status ReadAt(std::uint64_t position, void* dest, std::size_t count) {
        if (position > fileSize || count > fileSize - position)
            return Status::ReadFailure;
        auto* out = static_cast<std::uint8_t*>(dest);
        while (count > 0) {
            ssize_t got = ::pread(fd, out, count, static_cast<off_t>(position));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return Status::ReadFailure;
            out += got;
            position += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return Status::Ok;
    }

    Status ReadWord(std::uint64_t position, std::uint32_t& value) {
        std::uint8_t word[4];
        if (ReadAt(position, word, 4) != Status::Ok) {
            detail = "damaged directory (word at " + std::to_string(position) +
                     " lies past the end of the file)";
            return Status::ReadFailure;
        }
        ScrambleUnit(word, 4, version);
        value = GetU32(word);
        return Status::Ok;
    }

    Status ReadRoot(Directory& dir) {
        std::uint64_t rootPosition = version == 5 ? 4 : 8;
        std::uint32_t count = 0;
        if (Status s = ReadWord(rootPosition, count); s != Status::Ok)
            return s;
        return ReadBlock(count, rootPosition + 4, dir);
    }

    // Reads the block whose size word is at `sizeWordPosition` and parses its `count` entries.
    Status ReadBlock(std::uint32_t count, std::uint64_t sizeWordPosition, Directory& dir) {
        std::uint32_t blockSize = 0;
        if (Status s = ReadWord(sizeWordPosition, blockSize); s != Status::Ok)
            return s;
        dir.entries.clear();
        dir.block.clear();
        dir.firstOfName.clear();
        dir.firstDirectoryOfName.clear();
        if (std::uint64_t(blockSize) > fileSize - std::min(fileSize, sizeWordPosition + 4)) {
            detail = "damaged directory (block at " + std::to_string(sizeWordPosition) +
                     " runs past the end of the file)";
            return Status::ReadFailure;
        }
        if (std::uint64_t(count) * 4 > blockSize) {
            detail = "damaged directory (" + std::to_string(count) +
                     " entries do not fit a block of " + std::to_string(blockSize) + " bytes)";
            return Status::Damaged;
        }
        dir.block.resize(blockSize);
        if (ReadAt(sizeWordPosition + 4, dir.block.data(), blockSize) != Status::Ok) {
            detail = "damaged directory (short read)";
            return Status::ReadFailure;
        }
        ScrambleUnit(dir.block.data(), blockSize, version);
        const std::uint8_t* b = dir.block.data();
        dir.entries.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t offset = GetU32(b + 4 * std::size_t(i));
            if (offset > blockSize || blockSize - offset < 10) {
                detail = "damaged directory (entry offset " + std::to_string(offset) +
                         " outside its block)";
                return Status::Damaged;
            }
            const std::uint8_t* nameStart = b + offset + 9;
            std::size_t room = std::min<std::size_t>(blockSize - offset - 9, kMaxNameLength + 1);
            const void* nul = std::memchr(nameStart, 0, room);
            if (!nul) {
                detail = "damaged directory (entry name without end)";
                return Status::Damaged;
            }
            Entry e;
            e.size = GetU32(b + offset);
            e.position = GetU32(b + offset + 4);
            e.isDirectory = (b[offset + 8] & 1) != 0;
            e.name = std::string_view(reinterpret_cast<const char*>(nameStart),
                                      static_cast<const std::uint8_t*>(nul) - nameStart);
            dir.entries.push_back(e);
        }
        return Status::Ok;
    }

    // Walks to the file entry named by `components`.
    Status Find(const std::vector<std::string>& components, Entry& found) {
        std::lock_guard<std::mutex> lock(keptMutex);
        Refresh();
        Directory scratch;
        const Directory* dir = nullptr;
        if (Status s = Root(scratch, dir); s != Status::Ok)
            return s;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Entry* match = dir->Named(components[i], false);
            bool last = i + 1 == components.size();
            if (!match || match->isDirectory == last)
                return Status::NotFound; // a directory at the end, or a file with more to go
            if (last) {
                found = *match;
                found.name = {};
                return Status::Ok;
            }
            Entry sub = *match;
            if (Status s = Block(sub.size, sub.position, scratch, dir); s != Status::Ok)
                return s;
        }
        return Status::NotFound;
    }

    // Resolves directory components (file entries of the same name are passed over) and
    // gives each entry of the directory found to `visit`, in block order.
    template <class Visit>
    Status VisitDirectory(const std::vector<std::string>& components, Visit visit) {
        std::lock_guard<std::mutex> lock(keptMutex);
        Refresh();
        Directory scratch;
        const Directory* dir = nullptr;
        if (Status s = Root(scratch, dir); s != Status::Ok)
            return s;
        for (const std::string& component : components) {
            const Entry* match = dir->Named(component, true);
            if (!match)
                return Status::NotFound;
            Entry sub = *match;
            if (Status s = Block(sub.size, sub.position, scratch, dir); s != Status::Ok)
                return s;
        }
        for (const Entry& e : dir->entries)
            visit(e);
        return Status::Ok;
    }

    // Look-ups in a mounted archive keep the directory blocks they read for as long as the
    // archive stays as it was (see FileStamp.h): read afresh, every look-up would read and
    // parse one block per path component, so that loading each member of a directory would
    // cost the square of its size.
    void KeepDirectories() { keeping = true; }

    // Reads, descrambles and inflates a member into one buffer of its decoded size. A member
    // may inflate to 1 GiB: memory running out then is a failed read of that member, not the
    // end of the program.
    Status ReadMember(const Entry& e, MemberBytes& bytes) {
        bytes = MemberBytes{};
        if (std::uint64_t(e.position) + e.size > fileSize) {
            detail = "damaged directory (member runs past the end of the file)";
            return Status::ReadFailure;
        }
        MemberBytes stored;
        if (!Allocate(stored, e.size))
            return Status::ReadFailure;
        if (ReadAt(e.position, stored.data.get(), e.size) != Status::Ok) {
            detail = "short read";
            return Status::ReadFailure;
        }
        if (scrambled)
            ScrambleUnit(stored.data.get(), e.size, version);
        if (!compressed) {
            bytes = std::move(stored);
            return Status::Ok;
        }
        if (e.size < 4) {
            detail = "bad compressed data (member shorter than its length word)";
            return Status::BadCompressed;
        }
        std::uint32_t length = GetU32(stored.data.get());
        if (length > kMaxInflatedSize || length > kMaxInflateRatio * e.size) {
            detail = "bad compressed data (implausible length " + std::to_string(length) + ")";
            return Status::BadCompressed;
        }
        MemberBytes inflated;
        if (!Allocate(inflated, length))
            return Status::ReadFailure;
        uLongf produced = length;
        int rc = ::uncompress(inflated.data.get(), &produced, stored.data.get() + 4, e.size - 4);
        if (rc != Z_OK || produced != length) {
            detail = "bad compressed data";
            return Status::BadCompressed;
        }
        bytes = std::move(inflated);
        return Status::Ok;
    }

    // A buffer of `size` bytes, left as it comes (every byte is written before it is read).
    bool Allocate(MemberBytes& bytes, std::uint32_t size) {
        bytes.size = size;
        if (size == 0)
            return true;
        bytes.data.reset(new (std::nothrow) std::uint8_t[size]);
        if (bytes.data)
            return true;
        bytes.size = 0;
        detail = "not enough memory for the member";
        return false;
    }

    int fd = -1;
    std::uint64_t fileSize = 0;
    int version = 7;
    bool scrambled = false;
    bool compressed = false;
    std::string detail;

private:
    // Drops the kept blocks when the archive changed, and says whether blocks read now may
    // be kept.
    void Refresh() {
        keepNow = false;
        if (!keeping)
            return;
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            Forget();
            return;
        }
        const FileStamp now = StampOf(st);
        if (!(now == keptStamp)) {
            Forget();
            keptStamp = now;
        }
        keepNow = IsSettled(keptStamp, CurrentTime());
    }

    void Forget() {
        kept.clear();
        keptBytes = 0;
        keptRootCount.reset();
    }

    Status Root(Directory& scratch, const Directory*& dir) {
        std::uint64_t rootPosition = version == 5 ? 4 : 8;
        std::uint32_t count = 0;
        if (keptRootCount) {
            count = *keptRootCount;
        } else {
            if (Status s = ReadWord(rootPosition, count); s != Status::Ok)
                return s;
            if (keepNow)
                keptRootCount = count;
        }
        return Block(count, rootPosition + 4, scratch, dir);
    }

    // What a kept directory holds: its block, its entries and their two indexes (a node of
    // some 40 bytes each).
    static std::uint64_t HeldBytes(const Directory& dir) {
        return dir.block.size() + dir.entries.size() * (sizeof(Entry) + 2 * 40);
    }

    // The directory whose block size word is at `sizeWordPosition`: a kept one, else read
    // into `scratch` and kept when it may be. The kept directories hold no more than the
    // archive's size: those of a real archive take a small part of that, while a damaged one
    // may name the same or overlapping blocks from many directories.
    Status Block(std::uint32_t count, std::uint64_t sizeWordPosition, Directory& scratch,
                 const Directory*& dir) {
        const auto key = std::make_pair(sizeWordPosition, count);
        if (const auto at = kept.find(key); at != kept.end()) {
            dir = at->second.get();
            return Status::Ok;
        }
        if (Status s = ReadBlock(count, sizeWordPosition, scratch); s != Status::Ok)
            return s;
        dir = &scratch;
        const std::uint64_t held = HeldBytes(scratch);
        if (!keepNow || held > fileSize - keptBytes)
            return Status::Ok;
        auto keep = std::make_unique<Directory>(std::move(scratch));
        keep->Index();
        keptBytes += held;
        dir = keep.get();
        kept.emplace(key, std::move(keep));
        return Status::Ok;
    }

    bool keeping = false;
    bool keepNow = false;
    std::mutex keptMutex;
    FileStamp keptStamp;
    std::optional<std::uint32_t> keptRootCount;
    std::map<std::pair<std::uint64_t, std::uint32_t>, std::unique_ptr<Directory>> kept;
    std::uint64_t keptBytes = 0;
};

struct MountedArchive {
    ArchiveReader reader;
    std::string name;
    bool valid = false;
};

// Newest first: lookups walk from the front.
std::vector<std::unique_ptr<MountedArchive>>& ArchiveList() {
    static std::vector<std::unique_ptr<MountedArchive>> list;
    return list;
}

// Upper-cased components; false when the path has more than 32 of them.
bool SplitArchivePath(const std::string& path, std::vector<std::string>& components) {
    components.clear();
    std::string current;
    for (char c : ToUpper(path)) {
        if (c == '/' || c == '\\') {
            components.push_back(current);
            current.clear();
            if (components.size() >= kMaxComponents)
                return false;
        } else {
            current += c;
        }
    }
    components.push_back(current);
    return true;
}

int ErrorCode(Status s) {
    switch (s) {
    case Status::Ok:
    case Status::NotFound:
    case Status::Damaged:
        return 0;
    case Status::ReadFailure:
        return 1;
    case Status::BadSignature:
        return 2;
    case Status::SizeMismatch:
        return 3;
    case Status::BadCompressed:
        return 5;
    }
    return 0;
}

// Entries of a disk directory, upper-cased, sorted the way the data's home file system
// enumerates them, so that listings do not depend on the order of this one.
FileList ListDiskDirectory(const std::string& path) {
    FileList list;
    std::string resolved = ResolveDiskPath(path);
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (!dir)
        return list;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        std::string full = resolved.empty() ? name : resolved + "/" + name;
        bool isDirectory = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        list.push_back({ToUpper(name), isDirectory});
    }
    ::closedir(dir);
    std::sort(list.begin(), list.end(),
              [](const FileListEntry& a, const FileListEntry& b) { return a.name < b.name; });
    return list;
}

bool IsListableName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace

void ScrambleUnit(std::uint8_t* data, std::uint32_t n, int version) {
    std::uint32_t key = ~n ^ (version == 7 ? kScrambleConstant7 : kScrambleConstant56);
    std::uint32_t r = n;
    for (std::size_t i = 0; r > 3; i += 4, r -= 4) {
        PutU32At(data + i, GetU32(data + i) ^ key);
        key = std::rotr(key, static_cast<int>(key & 31));
        key ^= r;
    }
}

bool MountArchive(const std::string& name) {
    if (name.empty()) {
        FileSystemError = 0;
        return false;
    }
    auto archive = std::make_unique<MountedArchive>();
    Status s = archive->reader.Open(name);
    if (s != Status::Ok) {
        FileSystemError = ErrorCode(s);
        return false;
    }
    archive->name = ToUpper(name);
    archive->valid = true;
    archive->reader.KeepDirectories();
    auto& list = ArchiveList();
    list.insert(list.begin(), std::move(archive));
    return true;
}

void UnmountAllArchives() {
    ArchiveList().clear();
}

std::optional<MemberBytes> ReadArchiveMember(const std::string& path, bool* memberFound) {
    FileSystemError = 0;
    if (memberFound)
        *memberFound = false;
    std::vector<std::string> components;
    if (IsUnsafeDataPath(path) || !SplitArchivePath(path, components))
        return std::nullopt;
    bool readFailed = false;
    for (auto& archive : ArchiveList()) {
        if (!archive->valid)
            continue;
        Entry entry;
        Status s = archive->reader.Find(components, entry);
        if (s == Status::ReadFailure) {
            // The archive is dropped; an older one may still have the file.
            archive->valid = false;
            readFailed = true;
            continue;
        }
        if (s != Status::Ok)
            continue;
        if (memberFound)
            *memberFound = true;
        MemberBytes bytes;
        s = archive->reader.ReadMember(entry, bytes);
        if (s == Status::Ok)
            return bytes;
        if (s == Status::ReadFailure)
            archive->valid = false;
        FileSystemError = ErrorCode(s);
        return std::nullopt;
    }
    FileSystemError = readFailed ? 1 : 0;
    return std::nullopt;
}

bool ArchiveHasFile(const std::string& path) {
    FileSystemError = 0;
    std::vector<std::string> components;
    if (IsUnsafeDataPath(path) || !SplitArchivePath(path, components))
        return false;
    for (auto& archive : ArchiveList()) {
        if (!archive->valid)
            continue;
        Entry entry;
        Status s = archive->reader.Find(components, entry);
        if (s == Status::Ok)
            return true;
        if (s == Status::ReadFailure)
            archive->valid = false;
    }
    return false;
}

FileList ListDataDirectory(const std::string& path) {
    FileList list;
    if (IsUnsafeDataPath(path))
        return list;
    std::unordered_set<std::string> seen;
    for (FileListEntry& e : ListDiskDirectory(path)) {
        if (seen.insert(e.name).second)
            list.push_back(std::move(e));
    }
    std::vector<std::string> components;
    if (!SplitArchivePath(path, components))
        return list;
    for (auto& archive : ArchiveList()) {
        if (!archive->valid)
            continue;
        Status s = archive->reader.VisitDirectory(components, [&](const Entry& e) {
            if (!IsListableName(e.name))
                return;
            std::string name(e.name);
            if (seen.insert(name).second)
                list.push_back({name, e.isDirectory});
        });
        if (s == Status::ReadFailure)
            archive->valid = false;
    }
    return list;
}

namespace {

std::string Describe(const std::string& archivePath, const ArchiveReader& reader) {
    return archivePath + ": " + reader.detail;
}

struct ListWalk {
    ArchiveReader& reader;
    std::vector<ArchiveMemberInfo>& members;
    std::unordered_set<std::uint64_t> visitedBlocks;
    // Bytes of the blocks of the directories being walked. In an intact archive they are
    // disjoint parts of the file and never add up to more than it; the overlapping blocks of
    // a damaged one would each be held in full, up to 32 copies of the file at once.
    std::uint64_t heldBytes = 0;

    Status Walk(const Directory& dir, const std::string& prefix, std::size_t depth) {
        for (const Entry& e : dir.entries) {
            std::string path =
                prefix.empty() ? std::string(e.name) : prefix + "/" + std::string(e.name);
            if (e.isDirectory) {
                // Each block once and no deeper than a path can reach: a damaged directory
                // may point back at itself or share blocks.
                if (depth + 1 >= kMaxComponents || !visitedBlocks.insert(e.position).second) {
                    reader.detail = "damaged directory (" + path + " loops or nests too deep)";
                    return Status::Damaged;
                }
                Directory sub;
                if (Status s = reader.ReadBlock(e.size, e.position, sub); s != Status::Ok)
                    return s;
                if (sub.block.size() > reader.fileSize - heldBytes) {
                    reader.detail =
                        "damaged directory (" + path + " overlaps the directories above it)";
                    return Status::Damaged;
                }
                heldBytes += sub.block.size();
                Status s = Walk(sub, path, depth + 1);
                heldBytes -= sub.block.size();
                if (s != Status::Ok)
                    return s;
            } else {
                MemberBytes bytes;
                if (Status s = reader.ReadMember(e, bytes); s != Status::Ok) {
                    reader.detail += " in member " + path;
                    return s;
                }
                members.push_back({path, bytes.size});
            }
        }
        return Status::Ok;
    }
};

} // namespace

bool ListArchiveFile(const std::string& archivePath, std::vector<ArchiveMemberInfo>& members,
                     std::string& error) {
    members.clear();
    ArchiveReader reader;
    if (reader.Open(archivePath) != Status::Ok) {
        error = Describe(archivePath, reader);
        return false;
    }
    Directory root;
    if (reader.ReadRoot(root) != Status::Ok) {
        error = Describe(archivePath, reader);
        return false;
    }
    ListWalk walk{reader, members, {}};
    walk.visitedBlocks.insert(reader.version == 5 ? 8 : 12);
    walk.heldBytes = root.block.size();
    if (walk.Walk(root, "", 0) != Status::Ok) {
        error = Describe(archivePath, reader);
        return false;
    }
    return true;
}

bool ReadArchiveFileMember(const std::string& archivePath, const std::string& memberPath,
                           MemberBytes& bytes, std::string& error) {
    bytes = MemberBytes{};
    ArchiveReader reader;
    if (reader.Open(archivePath) != Status::Ok) {
        error = Describe(archivePath, reader);
        return false;
    }
    std::vector<std::string> components;
    Entry entry;
    Status s = SplitArchivePath(memberPath, components) ? reader.Find(components, entry)
                                                        : Status::NotFound;
    if (s == Status::NotFound) {
        error = archivePath + ": no member " + ToUpper(memberPath);
        return false;
    }
    if (s == Status::Ok)
        s = reader.ReadMember(entry, bytes);
    if (s != Status::Ok) {
        error = Describe(archivePath, reader) + " in member " + ToUpper(memberPath);
        return false;
    }
    return true;
}

} // namespace moxel
