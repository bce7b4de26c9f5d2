/*
 * Drives the opening of data files by name against real files in a temporary directory that serves
 * as the base directory. A name is matched on disk whatever its case or separator, and a file
 * found only under OLDCRAP is first moved to its proper place and then opened. Each outcome is
 * read from the return value, the DataFile's fields and the global FileSystemError, which the next
 * call may overwrite, so it is checked straight after the call it belongs to.
 */
#include "datafiles/DataFile.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DiskPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace moxel {
namespace {

using test::TempDir;

std::string Contents(const DataFile& f) {
    // An empty file has null contents, so the pointer is used only when there are bytes behind it.
    return f.size ? std::string(reinterpret_cast<const char*>(f.contents.get()), f.size) : "";
}

TEST(DataFile, OpensDiskFilesWhole) {
    TempDir dir;
    dir.WriteFile("empty.txt", "");
    dir.WriteFile("EntFiles/Tank.ent", "0123456789");
    DataFile f;
    ASSERT_TRUE(OpenDataFile(f, "empty.txt"));
    EXPECT_EQ(FileSystemError, -1);
    EXPECT_EQ(f.mode, 2u);
    EXPECT_EQ(f.size, 0u);
    EXPECT_EQ(f.contents, nullptr);
    char c;
    EXPECT_EQ(f.Read(&c, 1), 0u);

    // Any letter case, either separator; opening again closes the previous file.
    ASSERT_TRUE(OpenDataFile(f, "ENTFILES\\TANK.ENT"));
    EXPECT_EQ(Contents(f), "0123456789");
    EXPECT_EQ(f.position, 0u);
    ASSERT_TRUE(f.Close());
    // Closing twice fails the second time and reports it as error 6, apart from the 0 of a file
    // not found.
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(FileSystemError, 6);

    // A failed open leaves nothing open.
    ASSERT_TRUE(OpenDataFile(f, "entfiles/tank.ent"));
    // The earlier file is closed even though the new one is missing, so f must not still show the
    // tank's data.
    EXPECT_FALSE(OpenDataFile(f, "entfiles/none.ent"));
    EXPECT_EQ(FileSystemError, 0);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.size, 0u);
    EXPECT_FALSE(OpenDataFile(f, ""));
    // A directory is not a file.
    EXPECT_FALSE(OpenDataFile(f, "entfiles"));
    EXPECT_FALSE(DataFileExists("entfiles"));
    EXPECT_FALSE(FileExistsOnDisk("entfiles"));
    EXPECT_TRUE(FileExistsOnDisk("ENTFILES/TANK.ENT"));
}

TEST(DataFile, ExactNameWinsOverOtherCase) {
    TempDir dir;
    dir.WriteFile("a.txt", "lower");
    dir.WriteFile("A.TXT", "upper");
    dir.WriteFile("Mixed/x", "x");
    DataFile f;
    ASSERT_TRUE(OpenDataFile(f, "A.TXT"));
    EXPECT_EQ(Contents(f), "upper");
    ASSERT_TRUE(OpenDataFile(f, "a.txt"));
    EXPECT_EQ(Contents(f), "lower");
    // Each part takes the spelling found on disk. From the first part that does not exist, the
    // rest stays as given, so "mixed/new/file" changes only its first directory.
    EXPECT_EQ(ResolveDiskPath("MIXED\\X"), "Mixed/x");
    EXPECT_EQ(ResolveDiskPath("mixed/new/file"), "Mixed/new/file");
}

TEST(DataFile, ReadAndSeek) {
    TempDir dir;
    dir.WriteFile("d.bin", "abcdefghij");
    DataFile f;
    ASSERT_TRUE(OpenDataFile(f, "d.bin"));
    struct Step {
        std::int64_t offset;
        int origin;
        bool ok;
        std::uint32_t count;
        std::string read;
    };
    // The steps share one position, so their order matters. Origin 0 counts from the start, 1 from
    // the current position and 2 backwards from the end: {4, 2} lands on 10 - 4 = 6 and reads
    // "ghij". Seeking to 20 in a 10-byte file succeeds and is not clamped, the unknown origin 3
    // leaves the position alone, and then -13 from 20 gives 7, which reads "hij". An offset of -1
    // from the start is accepted too, but nothing can be read there.
    const Step steps[] = {
        {0, 2, true, 4, ""},      {4, 2, true, 10, "ghij"}, {2, 0, true, 3, "cde"},
        {1, 1, true, 2, "gh"},    {20, 0, true, 5, ""},     {0, 3, false, 0, ""},
        {-13, 1, true, 9, "hij"}, {-1, 0, true, 5, ""},
    };
    for (const Step& s : steps) {
        std::uint32_t before = f.position;
        EXPECT_EQ(f.Seek(s.offset, s.origin), s.ok);
        if (!s.ok) {
            EXPECT_EQ(f.position, before);
        }
        char buffer[16] = {};
        std::uint32_t n = f.Read(buffer, s.count);
        EXPECT_EQ(std::string(buffer, n), s.read) << s.offset << "/" << s.origin;
    }
}

TEST(DataFile, SetAsideFilesAreMovedBack) {
    TempDir dir;
    dir.WriteFile("OLDCRAP/EntFiles/Tank.ent", "tank");
    dir.WriteFile("OLDCRAP/sounds/boom.wav", "boom");
    DataFile f;
    ASSERT_TRUE(OpenDataFile(f, "ENTFILES/TANK.ENT"));
    EXPECT_EQ(Contents(f), "tank");
    EXPECT_FALSE(dir.Exists("OLDCRAP/EntFiles/Tank.ent"));
    // No matching directory existed, so the new one takes the spelling of the request, not that of
    // the OLDCRAP copy.
    EXPECT_EQ(dir.ReadFile("ENTFILES/TANK.ENT"), "tank");

    // An existing directory is reused whatever its case.
    dir.WriteFile("Sounds/other.wav", "");
    // Asking whether a file exists also moves it back, so this check changes the disk.
    EXPECT_TRUE(DataFileExists("sounds\\boom.wav"));
    EXPECT_FALSE(dir.Exists("OLDCRAP/sounds/boom.wav"));
    EXPECT_EQ(dir.ReadFile("Sounds/boom.wav"), "boom");

    // The target is a non-empty directory: the move fails.
    dir.WriteFile("OLDCRAP/blocked", "b");
    dir.WriteFile("blocked/inside", "i");
    EXPECT_FALSE(OpenDataFile(f, "blocked"));
    EXPECT_EQ(FileSystemError, 1);
    EXPECT_FALSE(DataFileExists("blocked"));
    EXPECT_EQ(FileSystemError, 1);
    EXPECT_TRUE(dir.Exists("OLDCRAP/blocked"));

    EXPECT_FALSE(DataFileExists("absent.txt"));
    EXPECT_EQ(FileSystemError, 0);
}

TEST(DataFile, NamesNeverLeaveTheBaseDirectory) {
    TempDir dir;
    dir.WriteFile("outside.txt", "secret");
    dir.WriteFile("base/OLDCRAP/x.txt", "x");
    dir.WriteFile("base/OLDCRAP/../../moved.txt", "m"); // lands in the temp root
    SetBaseDirectory(dir.Path("base"));
    // The targets outside.txt and moved.txt do exist above the base, so these failures come from
    // the form of the name and not from a missing file.
    const char* names[] = {"../outside.txt", "..\\outside.txt", "sub/../../outside.txt",
                           "/etc/hostname",  "\\etc\\hostname", "../moved.txt"};
    for (const char* name : names) {
        DataFile f;
        EXPECT_FALSE(OpenDataFile(f, name)) << name;
        EXPECT_EQ(FileSystemError, 0) << name;
        EXPECT_FALSE(DataFileExists(name)) << name;
        EXPECT_TRUE(ListDataDirectory(name).empty()) << name;
    }
    // Any ".." part is refused, even where the path would end inside the base, but a part that
    // merely starts with two dots is an ordinary name.
    EXPECT_TRUE(IsUnsafeDataPath("a/.."));
    EXPECT_FALSE(IsUnsafeDataPath("a/..b/c"));
    EXPECT_TRUE(dir.Exists("moved.txt"));
    DataFile f;
    EXPECT_TRUE(OpenDataFile(f, "x.txt"));
}

TEST(DataFile, BaseDirectoryIsMadeCurrentBeforeEveryOpen) {
    TempDir dir;
    dir.WriteFile("data/a.txt", "a");
    dir.WriteFile("elsewhere/keep", "");
    SetBaseDirectory(dir.Path("data"));
    // From here a.txt can be found only if the open itself goes back to the base directory.
    ASSERT_EQ(::chdir(dir.Path("elsewhere").c_str()), 0);
    DataFile f;
    EXPECT_TRUE(OpenDataFile(f, "a.txt"));
    EXPECT_TRUE(OpenStdioFile("A.TXT", "rt") != nullptr);
    EXPECT_TRUE(OpenStdioFile("", "rt") == nullptr);
    // When the base directory cannot be entered, opening fails instead of searching whatever
    // directory is current.
    SetBaseDirectory(dir.Path("gone"));
    EXPECT_FALSE(ChangeToBaseDirectory());
    EXPECT_FALSE(OpenDataFile(f, "a.txt"));
    EXPECT_TRUE(OpenStdioFile("a.txt", "rb") == nullptr);
}

} // namespace
} // namespace moxel
