/*
 * Writes archives into a temporary directory, some made by the packer and some put together byte
 * by byte with wrong fields, then mounts them and checks what can be opened, listed and refused.
 * Mounted archives and FileSystemError are shared state: loops over cases unmount before the next
 * archive is written, and set the error to -1 first where a success must leave it alone. Load
 * turns contents or error number into one string, so both outcomes compare the same way. The tests
 * that limit memory do so in a child process.
 */
#include "ArchiveTestSupport.h"

#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace moxel {
namespace {

using test::PackFiles;
using test::RawArchive;
using test::RawEntry;
using test::TempDir;

// The size is tested first, so the contents pointer of an empty file is not used. The length is
// passed on because members may hold zero bytes.
std::string Contents(const DataFile& f) {
    return f.size ? std::string(reinterpret_cast<const char*>(f.contents.get()), f.size) : "";
}

// Opens `name` through the data file system; nullopt-like "<fail N>" on failure.
std::string Load(const std::string& name) {
    DataFile f;
    // The error number is read right after the failed open, before another call can change it.
    if (!OpenDataFile(f, name))
        return "<fail " + std::to_string(FileSystemError) + ">";
    return Contents(f);
}

std::string Bytes(const std::uint8_t* p, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Scrambling works on whole 4-byte words and leaves the up to three bytes after them as they are.
// In the known values the ninth zero byte stays 00, and of the seven bytes the last three stay
// 050607.
TEST(ScrambleUnit, KnownValuesAndInverse) {
    struct Case {
        int version;
        std::string input;
        std::string expectedHex;
    };
    const Case cases[] = {
        {7, std::string(9, '\0'), "97d2b463ce2ea56900"},
        {5, std::string(9, '\0'), "6385e0c1a5103c7800"},
        {6, "\x01\x02\x03\x04\x05\x06\x07", "6c87e3c5050607"},
    };
    for (const Case& c : cases) {
        std::string s = c.input;
        ScrambleUnit(reinterpret_cast<std::uint8_t*>(s.data()), std::uint32_t(s.size()), c.version);
        std::string hex;
        for (unsigned char b : s)
            hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
        EXPECT_EQ(hex, c.expectedHex) << "version " << c.version;
    }
    for (int version : {5, 6, 7}) {
        // Lengths 0 to 9 cover the empty unit, a tail alone, one and two whole words, and words
        // followed by a tail.
        for (std::uint32_t n = 0; n <= 9; ++n) {
            std::vector<std::uint8_t> original(n);
            for (std::uint32_t i = 0; i < n; ++i)
                original[i] = std::uint8_t(i * 37 + 11);
            std::vector<std::uint8_t> data = original;
            ScrambleUnit(data.data(), n, version);
            // Rounds down to whole words: for n = 7 this is 4, so bytes 4 to 6 are the tail.
            std::uint32_t whole = n / 4 * 4;
            for (std::uint32_t i = whole; i < n; ++i)
                EXPECT_EQ(data[i], original[i]) << "tail byte " << i << " of unit " << n;
            // Below four bytes there is no whole word, so nothing changes and there is no
            // difference to look for.
            if (n >= 4) {
                EXPECT_NE(Bytes(data.data(), whole), Bytes(original.data(), whole));
            }
            // The same call undoes the scrambling, so there is no separate inverse.
            ScrambleUnit(data.data(), n, version);
            EXPECT_EQ(data, original) << "unit of " << n << ", version " << version;
        }
    }
    // Versions 5 and 6 scramble these zeros alike, while version 7 gives something else.
    std::uint8_t a[8] = {}, b[8] = {};
    ScrambleUnit(a, 8, 5);
    ScrambleUnit(b, 8, 6);
    EXPECT_EQ(Bytes(a, 8), Bytes(b, 8));
    // Scrambling again with version 6 brings b back to zeros, so version 7 starts from the same
    // input as a did.
    ScrambleUnit(b, 8, 6);
    ScrambleUnit(b, 8, 7);
    EXPECT_NE(Bytes(a, 8), Bytes(b, 8));
}

// Every accepted kind byte: 3 versions x scrambled x compressed.
class ArchiveKinds : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {};

TEST_P(ArchiveKinds, PackedMembersReadBack) {
    auto [version, scramble, compress] = GetParam();
    TempDir dir;
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary += char(i * 7 % 251);
    const std::map<std::string, std::string> files = {
        {"EntFiles/Tank.ent", binary}, {"readme.txt", "hello\r\n"}, {"empty.dat", ""},
        {"odd.bin", "1234567"},        {"a/b/c/deep.txt", "deep"},
    };
    PackFiles(dir, "k.sdf", files, {version, scramble, compress});
    std::string archive = dir.ReadFile("k.sdf");
    ASSERT_GE(archive.size(), 8u);
    EXPECT_EQ(archive.substr(0, 3), "RYS");
    // The kind byte is the version with a flag for each option: version 7 with both is 0x07 | 0x40
    // | 0x80 = 0xC7.
    EXPECT_EQ(std::uint8_t(archive[3]), version | (scramble ? 0x40 : 0) | (compress ? 0x80 : 0));
    ASSERT_TRUE(MountArchive("k.sdf"));

    // Neither the case of the name asked for nor the kind of slash matters.
    EXPECT_EQ(Load("entfiles/tank.ent"), binary);
    EXPECT_EQ(Load("ENTFILES\\TANK.ENT"), binary);
    EXPECT_EQ(Load("README.TXT"), "hello\r\n");
    EXPECT_EQ(Load("empty.dat"), "");
    EXPECT_EQ(Load("odd.bin"), "1234567");
    EXPECT_EQ(Load("A/B/C/DEEP.TXT"), "deep");
    EXPECT_TRUE(DataFileExists("a\\b/c\\deep.txt"));
    // Directories are not files; files have no members.
    EXPECT_EQ(Load("A/B"), "<fail 0>");
    EXPECT_EQ(Load("README.TXT/X"), "<fail 0>");
    EXPECT_EQ(Load("missing.txt"), "<fail 0>");
    EXPECT_FALSE(DataFileExists("ENTFILES"));

    // A listing gives the direct children alone, with their names in upper case: "A" shows B, but
    // nothing from below it.
    FileList list = ListDataDirectory("entfiles");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "TANK.ENT");
    EXPECT_FALSE(list[0].isDirectory);
    list = ListDataDirectory("A");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "B");
    EXPECT_TRUE(list[0].isDirectory);

    std::vector<ArchiveMemberInfo> members;
    std::string error;
    // This reads the archive at the given path by itself, apart from what is mounted.
    ASSERT_TRUE(ListArchiveFile(dir.Path("k.sdf"), members, error)) << error;
    std::vector<std::string> lines;
    for (const auto& m : members)
        lines.push_back(m.path + " " + std::to_string(m.size));
    // The members come in the order of their upper-case names, and the sizes are the unpacked
    // ones: 3000 also when the member is compressed.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"A/B/C/DEEP.TXT 4", "EMPTY.DAT 0", "ENTFILES/TANK.ENT 3000",
                                        "ODD.BIN 7", "README.TXT 7"}));
}

INSTANTIATE_TEST_SUITE_P(AllTwelve, ArchiveKinds,
                         ::testing::Combine(::testing::Values(5, 6, 7), ::testing::Bool(),
                                            ::testing::Bool()));

TEST(MountArchive, RejectsBadHeaders) {
    TempDir dir;
    std::string good = RawArchive({{"A.TXT", "a"}});
    std::string wrongSize = good;
    // The size word follows the four header bytes and must equal the length of the file. Changing
    // its first byte is enough to break that.
    wrongSize[4] = char(wrongSize[4] + 1);
    std::string v5 = good;
    v5[3] = 5; // no size word; what follows is never checked at mount
    struct Case {
        const char* label;
        std::string bytes;
        bool mounts;
        int error;
    };
    // Error 1 stands for a file too short for its header, 2 for a wrong signature or kind byte,
    // and 3 for a size word that differs. Kinds 4 and 8 lie just outside the accepted versions 5
    // to 7, and 0x48 shows that the scrambled flag does not hide a wrong version.
    const Case cases[] = {
        {"good", good, true, -1},
        {"kind 0x08", "RYS\x08" + good.substr(4), false, 2},
        {"kind 0x04", "RYS\x04" + good.substr(4), false, 2},
        {"kind 0x48", "RYS\x48" + good.substr(4), false, 2},
        {"signature", "RYT\x07" + good.substr(4), false, 2},
        {"three bytes", "RYS", false, 1},
        {"no size word", "RYS\x07\x01", false, 1},
        {"size word differs", wrongSize, false, 3},
        {"version 5", v5, true, -1},
        {"empty file", "", false, 1},
    };
    for (const Case& c : cases) {
        dir.WriteFile("x.sdf", c.bytes);
        // A successful mount leaves the error alone, so -1 must still be there afterwards.
        FileSystemError = -1;
        EXPECT_EQ(MountArchive("x.sdf"), c.mounts) << c.label;
        EXPECT_EQ(FileSystemError, c.error) << c.label;
        UnmountAllArchives();
    }
    FileSystemError = -1;
    EXPECT_FALSE(MountArchive("absent.sdf"));
    // An archive that does not exist gives 0, apart from the errors for a bad header.
    EXPECT_EQ(FileSystemError, 0);
    // A failed mount adds nothing.
    dir.WriteFile("x.sdf", wrongSize);
    EXPECT_FALSE(MountArchive("x.sdf"));
    EXPECT_EQ(Load("A.TXT"), "<fail 0>");
}

TEST(ArchiveLookup, PrecedenceDiskThenNewestArchiveThenOlderThenSetAside) {
    TempDir dir;
    // Each name is missing from one more place than the one before, so each lookup shows one step:
    // x is everywhere, y in both archives, z in the old one and w in OLDCRAP alone.
    PackFiles(dir, "old.sdf", {{"x.txt", "old"}, {"y.txt", "old-y"}, {"z.txt", "old-z"}});
    PackFiles(dir, "new.sdf", {{"x.txt", "new"}, {"y.txt", "new-y"}});
    ASSERT_TRUE(MountArchive("old.sdf"));
    ASSERT_TRUE(MountArchive("new.sdf"));
    dir.WriteFile("OLDCRAP/x.txt", "aside");
    dir.WriteFile("OLDCRAP/w.txt", "aside-w");
    dir.WriteFile("x.txt", "disk");

    EXPECT_EQ(Load("X.TXT"), "disk");
    EXPECT_EQ(Load("y.txt"), "new-y");
    EXPECT_EQ(Load("z.txt"), "old-z");
    // Opening a set-aside file moves it out of OLDCRAP, so w.txt is gone from there afterwards.
    EXPECT_EQ(Load("w.txt"), "aside-w");
    EXPECT_TRUE(dir.Exists("OLDCRAP/x.txt")); // never needed, so never moved
    EXPECT_FALSE(dir.Exists("OLDCRAP/w.txt"));
}

// The name asked for is turned to upper case and compared with the stored name as it stands. A
// member stored in lower case therefore cannot be reached, even by its exact name.
TEST(ArchiveLookup, NamesAreMatchedInUpperCaseOnly) {
    TempDir dir;
    dir.WriteFile("r.sdf", RawArchive({{"tank.ent", "lower"}, {"TANK.ENT", "upper"}}));
    ASSERT_TRUE(MountArchive("r.sdf"));
    EXPECT_EQ(Load("tank.ent"), "upper");
    dir.WriteFile("l.sdf", RawArchive({{"lower.ent", "x"}}));
    ASSERT_TRUE(MountArchive("l.sdf"));
    EXPECT_EQ(Load("lower.ent"), "<fail 0>");
    EXPECT_FALSE(DataFileExists("lower.ent"));
}

TEST(ArchiveLookup, PathsHaveAtMost32Components) {
    TempDir dir;
    // D is a directory whose block is the root itself, so D/D/.../F reaches any depth.
    dir.WriteFile("loop.sdf",
                  RawArchive({{"D", "", true, 2, test::kRootBlockWord}, {"F", "found"}}));
    ASSERT_TRUE(MountArchive("loop.sdf"));
    std::string path = "F";
    // 31 times "D/" and then F make 32 components, the most a path may have. One more is refused,
    // also when a backslash separates it.
    for (int i = 0; i < 31; ++i)
        path = "D/" + path;
    EXPECT_EQ(Load(path), "found"); // 31 separators
    EXPECT_EQ(Load("D\\" + path), "<fail 0>");
    std::string dirPath = "D";
    for (int i = 0; i < 31; ++i)
        dirPath += "/D";
    // The root block holds D and F, so every depth lists the same two entries.
    EXPECT_EQ(ListDataDirectory(dirPath).size(), 2u); // 32 components
    EXPECT_TRUE(ListDataDirectory(dirPath + "/D").empty());

    std::vector<ArchiveMemberInfo> members;
    std::string error;
    // Single paths through the loop can be opened, but a listing of the whole archive would not
    // end, so it is refused.
    EXPECT_FALSE(ListArchiveFile(dir.Path("loop.sdf"), members, error));
    EXPECT_NE(error.find("damaged directory"), std::string::npos) << error;
}

// Each directory's block starts inside the one above it and runs to the end of the file, so
// that a listing would hold 32 copies of nearly the whole archive at once.
TEST(ListArchiveFile, RefusesDirectoryBlocksThatOverlapTheOnesAboveThem) {
    TempDir dir;
    const std::uint32_t fileSize = 1 << 16;
    std::string bytes(fileSize, '\0');
    // Scrambles the text as the start of a unit of the given length but writes 16 bytes of it at
    // most. The rest of the unit is left out because the next level's block lies there.
    const auto put = [&](std::uint32_t at, std::string plain, std::uint32_t unit) {
        plain.resize(unit, '\0'); // the scrambling of a unit depends on its whole length
        const std::string head = test::Scrambled(plain, 7).substr(0, 16);
        bytes.replace(at, head.size(), head);
    };
    bytes.replace(0, 4, "RYS\x07");
    std::string word;
    test::PutWord(word, fileSize);
    bytes.replace(4, 4, word);
    word.clear();
    test::PutWord(word, 1);
    put(8, word, 4); // one root entry
    std::uint32_t at = test::kRootBlockWord;
    for (int level = 0; level < 32; ++level) {
        // The block starts after its own 4-byte size word and reaches the end of the file.
        const std::uint32_t blockSize = fileSize - at - 4;
        std::string sizeWord;
        test::PutWord(sizeWord, blockSize);
        put(at, sizeWord, 4);
        // The last level holds an empty member F; the levels above it hold a subdirectory D.
        const bool last = level == 31;
        std::string block;
        test::PutWord(block, 4);                  // offset of the only entry
        test::PutWord(block, last ? 0 : 1);       // size, or entry count of the subdirectory
        test::PutWord(block, last ? 0 : at + 20); // member, or the subdirectory's block word
        // A flag byte, the name and a closing zero. The length is given because the text contains
        // zeros, and the flag is written in octal because a hexadecimal escape would take the D as
        // another digit.
        block += last ? std::string("\0F\0", 3) : std::string("\1D\0", 3);
        put(at + 4, block, blockSize);
        // 4 bytes of size word and 16 of block: the next level starts right behind the bytes
        // written here, and so inside this block.
        at += 20;
    }
    dir.WriteFile("overlap.sdf", bytes);
    std::vector<ArchiveMemberInfo> members;
    std::string error;
    EXPECT_FALSE(ListArchiveFile(dir.Path("overlap.sdf"), members, error));
    EXPECT_NE(error.find("damaged directory (D overlaps"), std::string::npos) << error;

    // Nesting as deep as a path can reach still lists.
    std::string deep = "d";
    // 31 directories and the file make 32 components.
    for (int i = 0; i < 30; ++i)
        deep += "/d";
    PackFiles(dir, "deep.sdf", {{deep + "/f", "x"}, {"g", "y"}});
    ASSERT_TRUE(ListArchiveFile(dir.Path("deep.sdf"), members, error)) << error;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].path, ToUpper(deep) + "/F");
}

TEST(ListDataDirectory, DiskFirstThenArchivesNewestFirstEachNameOnce) {
    TempDir dir;
    PackFiles(dir, "old.sdf", {{"ents/a.ent", "1"}, {"ents/c.ent", "1"}, {"ents/d/x", "1"}});
    PackFiles(dir, "new.sdf", {{"ents/b.ent", "1"}, {"ents/a.ent", "1"}, {"ents/sub/x", "1"}});
    ASSERT_TRUE(MountArchive("old.sdf"));
    ASSERT_TRUE(MountArchive("new.sdf"));
    dir.WriteFile("Ents/a.ent", "disk");
    dir.WriteFile("Ents/Sub/keep", "disk");
    dir.WriteFile("Ents/z.ent", "disk");

    std::vector<std::string> names;
    for (const FileListEntry& e : ListDataDirectory("ENTS"))
        names.push_back(e.name + (e.isDirectory ? "/" : ""));
    // Disk gives A.ENT, SUB/ and Z.ENT. The newer archive then adds just B.ENT, since its A.ENT
    // and SUB are already there, and the older one adds C.ENT and D/.
    EXPECT_EQ(names, (std::vector<std::string>{"A.ENT", "SUB/", "Z.ENT", "B.ENT", "C.ENT", "D/"}));
    EXPECT_TRUE(ListDataDirectory("").size() >
                0); // disk only: the root of an archive is not listed
    for (const FileListEntry& e : ListDataDirectory(""))
        EXPECT_NE(e.name, "ENTS/") << "archive root listed";
    EXPECT_TRUE(ListDataDirectory("nowhere").empty());
    EXPECT_TRUE(ListDataDirectory("ents/a.ent").empty());
    EXPECT_TRUE(ListDataDirectory("../" + dir.Path()).empty());
}

// The open that meets the read failure fails and does not fall back. It drops the archive, so the
// next open of the same name finds the older one.
TEST(ArchiveLookup, ReadFailureInvalidatesOnlyThatArchive) {
    TempDir dir;
    PackFiles(dir, "old.sdf", {{"x.txt", "old"}});
    PackFiles(dir, "new.sdf", {{"x.txt", std::string(500, 'n')}});
    ASSERT_TRUE(MountArchive("old.sdf"));
    ASSERT_TRUE(MountArchive("new.sdf"));
    // Cut the member off after mounting.
    ASSERT_EQ(::truncate(dir.Path("new.sdf").c_str(), 100), 0);
    EXPECT_EQ(Load("x.txt"), "<fail 1>");
    EXPECT_EQ(Load("x.txt"), "old");
}

TEST(ArchiveLookup, DecodingFailures) {
    TempDir dir;
    // The member is compressed but not scrambled, so its length word can be found as plain bytes
    // below.
    PackFiles(dir, "c.sdf", {{"a.txt", std::string(400, 'a')}}, {7, false, true});
    std::string good = dir.ReadFile("c.sdf");
    std::size_t member = good.size() - 1; // inside the zlib stream, near its checksum
    struct Case {
        const char* label;
        std::size_t at;
        char value;
    };
    // The member is the last thing in the archive: length word first, then the stream.
    std::size_t stream = good.find(std::string("\x90\x01\x00\x00", 4));
    ASSERT_NE(stream, std::string::npos);
    const Case cases[] = {
        {"checksum", member, char(good[member] ^ 0x20)},
        {"length word too large", stream, char(0x91)},
        {"length word too small", stream, char(0x8F)},
        {"length word huge", stream + 3, char(0x7F)},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        bad[c.at] = c.value;
        dir.WriteFile("c.sdf", bad);
        ASSERT_TRUE(MountArchive("c.sdf")) << c.label;
        // Error 5 means the bytes were read but did not decode. Unlike a read failure it does not
        // drop the archive, so the file still exists below.
        EXPECT_EQ(Load("a.txt"), "<fail 5>") << c.label;
        EXPECT_TRUE(DataFileExists("a.txt")) << c.label;
        MemberBytes bytes;
        std::string error;
        EXPECT_FALSE(ReadArchiveFileMember(dir.Path("c.sdf"), "A.TXT", bytes, error));
        EXPECT_NE(error.find("bad compressed data"), std::string::npos) << error;
        UnmountAllArchives();
    }
}

// The address space is limited in a child by two tests; the sanitizers reserve too much for
// that.
#if defined(__SANITIZE_ADDRESS__)
#define MOXEL_SKIP_UNDER_ADDRESS_SANITIZER()                                                       \
    GTEST_SKIP() << "address space limits do not combine with AddressSanitizer"
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The inner #if is needed because a preprocessor without __has_feature could not parse the call,
// even behind a defined() test on the same line.
#define MOXEL_SKIP_UNDER_ADDRESS_SANITIZER()                                                       \
    GTEST_SKIP() << "address space limits do not combine with AddressSanitizer"
#endif
#endif
#ifndef MOXEL_SKIP_UNDER_ADDRESS_SANITIZER
// Expands to an empty expression, so the semicolon after the macro is still in place.
#define MOXEL_SKIP_UNDER_ADDRESS_SANITIZER() (void)0
#endif

// A compressed member whose length word promises 900 MB (within the limits a sound archive
// may use) when memory runs short: the read fails with its message and the program goes on.
TEST(ArchiveMember, NoMemoryForAMemberIsAFailedRead) {
    // GTEST_SKIP returns from the test, so this comes before anything is set up.
    MOXEL_SKIP_UNDER_ADDRESS_SANITIZER();
    TempDir dir;
    const std::uint32_t promised = 900u * 1000 * 1000;
    std::string member;
    test::PutWord(member, promised);
    // The stored bytes must be enough for the promised length to look possible at 1100 to 1:
    // 900,000,000 / 1100 + 16 = 818,197. They need not be a real stream, as the memory runs out
    // before they are decoded.
    member.append(promised / 1100 + 16, '\x5A');
    std::string archive = RawArchive({{"BIG.BIN", member}});
    archive[3] = char(0x87); // version 7, compressed
    dir.WriteFile("big.sdf", archive);
    // EXPECT_EXIT runs this in a child process, so the lowered limit ends with the child and the
    // other tests keep their memory.
    const auto readShort = [&dir] {
        rlimit limit;
        // 400 MiB is 419,430,400 bytes, less than half of the promised member.
        limit.rlim_cur = limit.rlim_max = rlim_t(400) << 20;
        ::setrlimit(RLIMIT_AS, &limit);
        MemberBytes bytes;
        std::string error;
        const bool read = ReadArchiveFileMember(dir.Path("big.sdf"), "BIG.BIN", bytes, error);
        // EXPECT_EXIT matches its pattern against what the child writes to stderr.
        std::fprintf(stderr, "%s\n", error.c_str());
        // The exit code is turned round: a failed read is the wanted outcome and gives 0.
        std::exit(read ? 1 : 0);
    };
    EXPECT_EXIT(readShort(), ::testing::ExitedWithCode(0), "not enough memory for the member");
}

// The address space the process has mapped, from its status in /proc.
std::uint64_t MappedBytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    unsigned long long kilobytes = 0;
    // When the status file cannot be opened the loop is skipped and the result is 0.
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmSize: %llu kB", &kilobytes) == 1)
            break;
    if (status)
        std::fclose(status);
    return std::uint64_t(kilobytes) << 10;
}

// A compressed member that inflates to 64 MiB opens with room for it once: the data file takes
// over the inflated buffer rather than copying it.
TEST(ArchiveMember, AnInflatedMemberIsHeldOnce) {
    MOXEL_SKIP_UNDER_ADDRESS_SANITIZER();
    TempDir dir;
    constexpr std::uint32_t kSize = 64u << 20;
    // One byte and a hole of zeros, which the packer deflates to some 65 kB.
    dir.WriteFile("src/huge.bin", "\x7f");
    // Growing the file fills it with zeros, so the last byte checked below must be 0.
    std::filesystem::resize_file(dir.Path("src/huge.bin"), kSize);
    std::string error;
    ASSERT_TRUE(
        PackDirectory(dir.Path("src"), dir.Path("big.sdf"), SdfPackOptions{7, true, true}, error))
        << error;
    std::filesystem::remove_all(dir.Path("src"));
    ASSERT_TRUE(MountArchive("big.sdf"));
    const auto openWithRoomForOne = [] {
        rlimit limit;
        // Measured in the child just before the limit is set. The 24 MiB on top of the member
        // leave room for small allocations but not for a second copy of 64 MiB.
        limit.rlim_cur = limit.rlim_max = rlim_t(MappedBytes() + kSize + (24u << 20));
        ::setrlimit(RLIMIT_AS, &limit);
        DataFile file;
        const bool opened = OpenDataFile(file, "HUGE.BIN") && file.size == kSize &&
                            file.contents[0] == 0x7f && file.contents[kSize - 1] == 0;
        std::fprintf(stderr, "opened %d\n", opened);
        std::exit(opened ? 0 : 1);
    };
    EXPECT_EXIT(openWithRoomForOne(), ::testing::ExitedWithCode(0), "opened 1");
}

TEST(ArchiveLookup, ImpossibleDirectoriesAreNotFound) {
    TempDir dir;
    struct Case {
        const char* label;
        std::string bytes;
        int error;
    };
    std::string longName(300, 'N');
    // Error 0 means that the search of an impossible directory finds nothing; 1 means that an
    // entry points outside the file. The name of 300 characters stands before A.TXT, so the search
    // has to get past it to reach A.TXT.
    const Case cases[] = {
        {"huge entry count", RawArchive({{"A.TXT", "a"}}, 0xFFFFFFFFu), 0},
        {"count beyond block", RawArchive({{"A.TXT", "a"}}, 5), 0},
        {"name too long", RawArchive({{longName, "a"}, {"A.TXT", "a"}}), 0},
        {"member past the end", RawArchive({{"A.TXT", "a", false, 1000}}), 1},
        {"member far away", RawArchive({{"A.TXT", "a", false, 1, 0xFFFFFFF0}}), 1},
        {"subdirectory block past the end",
         RawArchive({{"D", "", true, 1, 0xFFFFFF00}, {"A.TXT", "a"}}), 1},
    };
    for (const Case& c : cases) {
        dir.WriteFile("d.sdf", c.bytes);
        // All of these mount, since mounting looks at the header and not at the directory.
        ASSERT_TRUE(MountArchive("d.sdf")) << c.label;
        FileSystemError = -1;
        DataFile f;
        // The subdirectory case is the one whose label starts with "s", and its damage shows when
        // the path goes through D.
        EXPECT_FALSE(OpenDataFile(f, c.label[0] == 's' ? "D/A.TXT" : "A.TXT")) << c.label;
        EXPECT_EQ(FileSystemError, c.error) << c.label;
        EXPECT_FALSE(f.IsOpen());
        std::vector<ArchiveMemberInfo> members;
        std::string error;
        // The listing goes through the whole directory and calls each of these archives damaged,
        // whichever error the open gave.
        EXPECT_FALSE(ListArchiveFile(dir.Path("d.sdf"), members, error)) << c.label;
        EXPECT_NE(error.find("damaged directory"), std::string::npos) << error;
        UnmountAllArchives();
    }
    // An archive dropped on the way does not hide the set-aside directory.
    dir.WriteFile("d.sdf", RawArchive({{"D", "", true, 1, 0xFFFFFF00}}));
    dir.WriteFile("OLDCRAP/D/A.TXT", "aside");
    // Here the same open that drops the archive goes on to OLDCRAP and succeeds.
    ASSERT_TRUE(MountArchive("d.sdf"));
    EXPECT_EQ(Load("D/A.TXT"), "aside");
}

// Every truncation and every single bit flip of small archives: nothing may crash or read
// outside the file (the sanitizer build checks that), and whatever reads back is bounded.
TEST(ArchiveLookup, DamagedArchivesNeverCrash) {
    TempDir dir;
    const std::map<std::string, std::string> files = {
        {"a.txt", "alpha"}, {"d/b.txt", std::string(300, 'b')}, {"d/e/c.txt", "c"}};
    const char* paths[] = {"A.TXT", "D/B.TXT", "D/E/C.TXT"};
    // Version 5 has no size word, so its truncated copies can pass the mount and reach the
    // directory code. Version 7 adds scrambling and compression.
    for (SdfPackOptions options :
         {SdfPackOptions{5, false, false}, SdfPackOptions{7, true, true}}) {
        PackFiles(dir, "g.sdf", files, options);
        std::string good = dir.ReadFile("g.sdf");
        std::vector<std::string> variants;
        for (std::size_t n = 0; n < good.size(); ++n)
            variants.push_back(good.substr(0, n));
        // One copy for each bit: bit 13, for example, is bit 5 of byte 1.
        for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
            std::string bad = good;
            bad[bit / 8] = char(bad[bit / 8] ^ (1 << (bit % 8)));
            variants.push_back(bad);
        }
        for (const std::string& bytes : variants) {
            dir.WriteFile("g.sdf", bytes);
            if (MountArchive("g.sdf")) {
                for (const char* p : paths) {
                    DataFile f;
                    if (OpenDataFile(f, p)) {
                        // A member may not claim more than 1100 times the size of the whole
                        // archive, so a damaged length cannot ask for unlimited memory.
                        EXPECT_LE(f.size, 1100u * bytes.size());
                    }
                    DataFileExists(p);
                }
                ListDataDirectory("D");
                ListDataDirectory("D/E");
                UnmountAllArchives();
            }
            std::vector<ArchiveMemberInfo> members;
            std::string error;
            // A damaged copy may still list, for example when the flipped bit lies in a member's
            // contents. When it does not, it has to say why.
            if (!ListArchiveFile(dir.Path("g.sdf"), members, error)) {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(PackDirectory, RefusesWhatCannotBeStored) {
    TempDir dir;
    // These are two files on a disk that keeps case apart, but they would share one name in an
    // archive.
    dir.WriteFile("same/a.txt", "1");
    dir.WriteFile("same/A.TXT", "2");
    std::string error;
    EXPECT_FALSE(PackDirectory(dir.Path("same"), dir.Path("o.sdf"), {}, error));
    EXPECT_NE(error.find("same upper-case name"), std::string::npos) << error;
    EXPECT_FALSE(PackDirectory(dir.Path("none"), dir.Path("o.sdf"), {}, error));
    EXPECT_FALSE(PackDirectory(dir.Path("same"), dir.Path("o.sdf"), {4, false, false}, error));
    std::string deep = "deep";
    // Below "deep" there are 32 directories and the file, so 33 components, one more than a path
    // may have.
    for (int i = 0; i < 32; ++i)
        deep += "/d";
    dir.WriteFile(deep + "/f", "x");
    EXPECT_FALSE(PackDirectory(dir.Path("deep"), dir.Path("o.sdf"), {}, error));
    EXPECT_NE(error.find("deeper than 32"), std::string::npos) << error;
    // None of the refused runs leaves an output file behind.
    EXPECT_FALSE(dir.Exists("o.sdf"));
    // Output is deterministic.
    dir.WriteFile("t/b", "b");
    dir.WriteFile("t/a/c", "c");
    ASSERT_TRUE(PackDirectory(dir.Path("t"), dir.Path("1.sdf"), {6, true, true}, error));
    ASSERT_TRUE(PackDirectory(dir.Path("t"), dir.Path("2.sdf"), {6, true, true}, error));
    EXPECT_EQ(dir.ReadFile("1.sdf"), dir.ReadFile("2.sdf"));
}

} // namespace
} // namespace moxel
