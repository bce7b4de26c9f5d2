/*
 * Packs a directory tree into one archive that is built wholly in memory and written out in a
 * single call at the end. The tree is first scanned into nodes and its directory blocks are given
 * their places, so their total size is known before any file data is added. File contents are then
 * appended behind that reserved area, which fills in the position and stored size of each file
 * node. The directory blocks are written last, because their entries hold those values. A failure
 * in scanning, reading or encoding returns before the output file is touched.
 */
#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"
#include "datafiles/OutputFile.h"

#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace moxel {

namespace {

// Readers look paths up with at most 32 components.
constexpr std::size_t kMaxDepth = 32;
// Counted in bytes of the upper-case name, without the zero byte that ends it in the block.
constexpr std::size_t kMaxNameLength = 255;

// One file or directory of the tree. The root keeps an empty name and a block position of 0, since
// its block sits at a fixed place behind the header and no entry points to it.
struct Node {
    std::string name; // upper case
    std::string sourcePath;
    bool isDirectory = false;
    std::vector<Node> children;
    std::uint64_t blockPosition = 0; // directories: position of the block-size word
    std::uint32_t blockSize = 0;
    std::uint64_t position = 0; // files: first byte of the member
    // The size after Encode, so for a compressed member it includes the four-byte length in front.
    std::uint32_t storedSize = 0;
};

bool ReadSourceFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    std::uint8_t chunk[65536];
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = path + ": cannot read: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
        // Tested after each chunk, so an oversized file is given up at the limit instead of being
        // read to its end. Sizes are stored in 32 bits.
        if (bytes.size() > UINT32_MAX) {
            error = path + ": too large for an archive";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Fills `dir` with its children, sorted by upper-case name, then descends. `depth` is the number
// of path components of `dir` itself, 0 for the root.
bool Scan(Node& dir, std::size_t depth, std::string& error) {
    DIR* handle = ::opendir(dir.sourcePath.c_str());
    if (!handle) {
        error = dir.sourcePath + ": cannot list: " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(handle)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(handle);
    // readdir promises no order; sorting makes the first error reported the same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Node child;
        child.name = ToUpper(name);
        child.sourcePath = dir.sourcePath + "/" + name;
        struct stat st;
        // stat follows symbolic links, so a link is packed as the file or directory it points to.
        if (::stat(child.sourcePath.c_str(), &st) != 0) {
            error = child.sourcePath + ": " + std::strerror(errno);
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            child.isDirectory = true;
        } else if (!S_ISREG(st.st_mode)) {
            error = child.sourcePath + ": not a regular file or directory";
            return false;
        }
        if (child.name.size() > kMaxNameLength || child.name.find('\\') != std::string::npos) {
            error = child.sourcePath + ": name cannot be stored in an archive";
            return false;
        }
        // A directory needs one more level for its contents, even when it is empty. With `dir` at
        // depth 31 a file is accepted as component 32, but a subdirectory is refused.
        if (depth + 1 > kMaxDepth || (child.isDirectory && depth + 2 > kMaxDepth)) {
            error = child.sourcePath + ": nested deeper than 32 levels";
            return false;
        }
        dir.children.push_back(std::move(child));
    }
    // Upper-casing can change the order: "B" sorts before "a", but "A" before "B". The duplicate
    // test below also relies on equal names being neighbours.
    std::sort(dir.children.begin(), dir.children.end(),
              [](const Node& a, const Node& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < dir.children.size(); ++i) {
        if (dir.children[i].name == dir.children[i - 1].name) {
            error = dir.children[i].sourcePath + ": same upper-case name as " +
                    dir.children[i - 1].sourcePath;
            return false;
        }
    }
    for (Node& child : dir.children)
        if (child.isDirectory && !Scan(child, depth + 1, error))
            return false;
    return true;
}

// Each child takes a four-byte offset plus an entry of nine fixed bytes, the name and a zero byte.
// A lone file "A" gives 4 + 9 + 1 + 1 = 15. WriteBlock must lay out exactly this many bytes.
std::uint32_t BlockSize(const Node& dir) {
    std::uint64_t size = 4 * dir.children.size();
    for (const Node& child : dir.children)
        size += 9 + child.name.size() + 1;
    return static_cast<std::uint32_t>(size);
}

// Subdirectory blocks follow the root block in depth-first order.
void PlaceBlocks(Node& dir, std::uint64_t& next) {
    for (Node& child : dir.children) {
        if (!child.isDirectory)
            continue;
        child.blockSize = BlockSize(child);
        child.blockPosition = next;
        // The extra 4 is the size word in front of the block. In version 5, a root holding only
        // directory "A" ends at 12 + 15 = 27, so the size word of "A" is at 27 and its block at
        // 31.
        next += 4 + std::uint64_t(child.blockSize);
        PlaceBlocks(child, next);
    }
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
    out[at + 2] = std::uint8_t(v >> 16);
    out[at + 3] = std::uint8_t(v >> 24);
}

bool Encode(std::vector<std::uint8_t>& bytes, const SdfPackOptions& options, std::string& error,
            const std::string& path) {
    if (options.compress) {
        uLongf bound = ::compressBound(bytes.size());
        std::vector<std::uint8_t> packed(4 + bound);
        // The uncompressed length goes in front of the zlib stream; an uncompressed member has no
        // such word.
        PutU32(packed, 0, static_cast<std::uint32_t>(bytes.size()));
        if (::compress2(packed.data() + 4, &bound, bytes.data(), bytes.size(),
                        Z_BEST_COMPRESSION) != Z_OK) {
            error = path + ": compression failed";
            return false;
        }
        // compress2 has replaced `bound` with the real packed length, so this cuts off the unused
        // tail.
        packed.resize(4 + bound);
        bytes = std::move(packed);
    }
    // Comes after compression and covers the length word too, so a reader must unscramble before
    // it can inflate.
    if (options.scramble)
        ScrambleUnit(bytes.data(), static_cast<std::uint32_t>(bytes.size()), options.version);
    return true;
}

bool AppendMembers(Node& dir, std::vector<std::uint8_t>& out, const SdfPackOptions& options,
                   std::string& error) {
    for (Node& child : dir.children) {
        if (child.isDirectory) {
            if (!AppendMembers(child, out, options, error))
                return false;
            continue;
        }
        std::vector<std::uint8_t> bytes;
        if (!ReadSourceFile(child.sourcePath, bytes, error) ||
            !Encode(bytes, options, error, child.sourcePath))
            return false;
        if (out.size() + bytes.size() > UINT32_MAX) {
            error = child.sourcePath + ": archive would exceed 4 GiB";
            return false;
        }
        // `out` already contains the header and the reserved directory area, so its size is the
        // member's position from the start of the archive.
        child.position = out.size();
        child.storedSize = static_cast<std::uint32_t>(bytes.size());
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return true;
}

// Fills a directory block (scrambled) at `at`; subdirectories recursively.
void WriteBlock(const Node& dir, std::vector<std::uint8_t>& out, std::size_t at, int version) {
    std::uint32_t size = BlockSize(dir);
    std::size_t offset = 4 * dir.children.size();
    for (std::size_t i = 0; i < dir.children.size(); ++i) {
        const Node& child = dir.children[i];
        // Offsets count from the start of the block. For files "A" and "B" the table takes 8
        // bytes, so the entries lie at 8 and 19 and the block is 30 bytes long.
        PutU32(out, at + 4 * i, static_cast<std::uint32_t>(offset));
        std::size_t e = at + offset;
        if (child.isDirectory) {
            PutU32(out, e, static_cast<std::uint32_t>(child.children.size()));
            PutU32(out, e + 4, static_cast<std::uint32_t>(child.blockPosition));
        } else {
            PutU32(out, e, child.storedSize);
            PutU32(out, e + 4, static_cast<std::uint32_t>(child.position));
        }
        out[e + 8] = child.isDirectory ? 1 : 0;
        std::memcpy(out.data() + e + 9, child.name.data(), child.name.size());
        out[e + 9 + child.name.size()] = 0;
        offset += 9 + child.name.size() + 1;
    }
    // The block is scrambled whole, once its last entry is in place, and regardless of
    // `options.scramble`, which governs only members.
    ScrambleUnit(out.data() + at, size, version);
    for (const Node& child : dir.children) {
        if (!child.isDirectory)
            continue;
        // The size word is a scramble unit of its own, so it can be decoded before the length of
        // the block is known.
        PutU32(out, child.blockPosition, child.blockSize);
        ScrambleUnit(out.data() + child.blockPosition, 4, version);
        WriteBlock(child, out, child.blockPosition + 4, version);
    }
}

// Ties a relative path to the directory current at this moment. If that directory cannot be found,
// the path is returned unchanged.
std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

} // namespace

bool PackDirectory(const std::string& sourceDir, const std::string& archivePath,
                   const SdfPackOptions& options, std::string& error) {
    if (options.version < 5 || options.version > 7) {
        error = "archive version must be 5, 6 or 7";
        return false;
    }
    struct stat st;
    if (::stat(sourceDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = sourceDir + ": not a directory";
        return false;
    }
    Node root;
    root.sourcePath = sourceDir;
    root.isDirectory = true;
    if (!Scan(root, 0, error))
        return false;

    const std::size_t headerSize = options.version == 5 ? 4 : 8;
    std::uint32_t rootSize = BlockSize(root);
    // The 8 bytes are the root's child count and block size. `next` ends up as the position of the
    // first member.
    std::uint64_t next = headerSize + 8 + std::uint64_t(rootSize);
    PlaceBlocks(root, next);
    if (next > UINT32_MAX) {
        error = archivePath + ": archive would exceed 4 GiB";
        return false;
    }
    std::vector<std::uint8_t> out(next, 0);
    if (!AppendMembers(root, out, options, error))
        return false;

    out[0] = 'R';
    out[1] = 'Y';
    out[2] = 'S';
    // The low bits hold the version and the top two the options: version 7 with both set gives
    // 0xC7.
    out[3] = static_cast<std::uint8_t>(options.version | (options.scramble ? 0x40 : 0) |
                                       (options.compress ? 0x80 : 0));
    // Versions 6 and 7 store the total archive size here, which is final only after the members
    // have been appended.
    if (options.version != 5)
        PutU32(out, 4, static_cast<std::uint32_t>(out.size()));
    PutU32(out, headerSize, static_cast<std::uint32_t>(root.children.size()));
    ScrambleUnit(out.data() + headerSize, 4, options.version);
    PutU32(out, headerSize + 4, rootSize);
    ScrambleUnit(out.data() + headerSize + 4, 4, options.version);
    WriteBlock(root, out, headerSize + 8, options.version);

    if (!WriteWholeFile(AbsolutePath(archivePath), out.data(), out.size())) {
        error = archivePath + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace moxel
