/*
 * Exercises the writer that collects output in a temporary file beside the target and puts it in
 * place only on Commit. The tests compare file contents and also whole directory listings, because
 * a temporary left behind or a second file in another letter case would show only there. They
 * cover both write modes, abandoned and failed writes, leftovers of earlier saves, and names close
 * to the system's length limit.
 */
#include "datafiles/OutputFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace moxel {
namespace {

using test::TempDir;

std::vector<std::string> Names(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so sorting is what lets callers compare with a
    // literal list. Names starting with a dot are included, which makes leftover temporaries
    // visible.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputFile, TextModeWritesCrLfAndBinaryWritesBytes) {
    TempDir dir;
    OutputFile text;
    ASSERT_TRUE(text.Open("t.txt", OutputFile::Mode::Text));
    EXPECT_TRUE(text.Write("a\nb\n\nc"));
    EXPECT_TRUE(text.Print("%d %f %.1f\n", -12, 1.5, 0.25));
    ASSERT_TRUE(text.Commit());
    EXPECT_EQ(dir.ReadFile("t.txt"), "a\r\nb\r\n\r\nc-12 1.500000 0.2\r\n");

    OutputFile binary;
    ASSERT_TRUE(binary.Open("b.bin", OutputFile::Mode::Binary));
    binary.Write("x\n", 2);
    binary.PutU8(0xAB);
    binary.PutU16(0x1234);
    binary.PutU32(0xDEADBEEF);
    binary.PutFloat(1.0f);
    ASSERT_TRUE(binary.Commit());
    // Integers and floats are stored low byte first, so 0x1234 becomes 34 12 and 1.0f, which is
    // 0x3F800000, becomes 00 00 80 3F. The length 13 is given because the text holds zero bytes
    // that would otherwise end it.
    EXPECT_EQ(dir.ReadFile("b.bin"),
              std::string("x\n\xAB\x34\x12\xEF\xBE\xAD\xDE\x00\x00\x80\x3F", 13));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"b.bin", "t.txt"}));
}

TEST(OutputFile, ReplacesTheExistingFileOfAnyCaseKeepingItsPermissions) {
    TempDir dir;
    dir.WriteFile("maps/m/heightmap.tga", "old");
    // A newly created temporary has its own permissions, so the writer has to carry 0640 over to
    // the replacement.
    ASSERT_EQ(::chmod(dir.Path("maps/m/heightmap.tga").c_str(), 0640), 0);
    EXPECT_TRUE(WriteWholeFile("MAPS/M/HeightMap.tga", "new", 3));
    EXPECT_EQ(Names(dir.Path("maps/m")), (std::vector<std::string>{"heightmap.tga"}));
    EXPECT_EQ(dir.ReadFile("maps/m/heightmap.tga"), "new");
    struct stat st;
    ASSERT_EQ(::stat(dir.Path("maps/m/heightmap.tga").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OutputFile, NothingChangesUntilCommit) {
    TempDir dir;
    dir.WriteFile("keep.txt", "old");
    {
        OutputFile out;
        ASSERT_TRUE(out.Open("keep.txt", OutputFile::Mode::Text));
        out.Write("half");
        EXPECT_EQ(dir.ReadFile("keep.txt"), "old");
    } // destroyed without Commit
    EXPECT_EQ(dir.ReadFile("keep.txt"), "old");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"keep.txt"}));

    OutputFile out;
    EXPECT_FALSE(out.Open("", OutputFile::Mode::Binary));
    EXPECT_FALSE(out.Open("no/such/dir/f.txt", OutputFile::Mode::Binary));
    // After a failed Open there is nothing to commit, and both calls must report failure.
    EXPECT_FALSE(out.Commit());
    EXPECT_FALSE(out.Write("x"));
}

// A write that runs out of room (here the file size limit) must leave the old file alone.
TEST(OutputFile, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    dir.WriteFile("map.bin", "precious");
    // The size limit covers a whole process and its hard part cannot normally be raised again, so
    // it is set in a child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ would kill the child. When it is ignored, the write past
        // 4096 bytes returns an error that the writer can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        OutputFile out;
        // The exit code tells the parent what happened: 10 for a failed Open, 11 for a Commit that
        // wrongly succeeded, 0 for the expected failure. _exit also skips destructors, so the
        // child does not run TempDir's on the directory the parent still checks.
        if (!out.Open("map.bin", OutputFile::Mode::Binary))
            ::_exit(10);
        std::string big(100000, 'b');
        out.Write(big); // fails now or at the flush
        ::_exit(out.Commit() ? 11 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.ReadFile("map.bin"), "precious");
    // The child never ran the writer's destructor, so the failed write or Commit must itself have
    // removed the temporary.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"map.bin"}));
}

// The temporary file is recognisably the editor's, and what killed saves left of it goes with
// the next write of the same file; nothing else does.
TEST(OutputFile, TemporaryFilesAreNamedForTheirTargetAndLeftoversGo) {
    TempDir dir;
    dir.WriteFile("m/.map.bin.moxel-tmp-Ab12Cd", "left by a killed save");
    dir.WriteFile("m/.map.bin.moxel-tmp-Zz9", "not six characters");
    dir.WriteFile("m/.map.bin.moxel-tmp-Ab12C!", "not letters and digits");
    dir.WriteFile("m/.other.bin.moxel-tmp-Ab12Cd", "another file's");
    dir.WriteFile("m/.map.bin.Ab12Cd", "no marker");
    std::filesystem::create_directories(dir.Path("m/.map.bin.moxel-tmp-Dir123"));
    // Kept in sorted order, because the final comparison is with the sorted result of Names.
    const std::vector<std::string> kept = {".map.bin.Ab12Cd", ".map.bin.moxel-tmp-Ab12C!",
                                           ".map.bin.moxel-tmp-Dir123", ".map.bin.moxel-tmp-Zz9",
                                           ".other.bin.moxel-tmp-Ab12Cd"};
    OutputFile out;
    ASSERT_TRUE(out.Open("m/map.bin", OutputFile::Mode::Binary));
    std::vector<std::string> added;
    for (const std::string& name : Names(dir.Path("m")))
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            added.push_back(name);
    // Only the new temporary is extra, which shows that Open, not Commit, already removed the
    // matching leftover.
    ASSERT_EQ(added.size(), 1u);
    // The prefix is a dot, the target's name and the marker, 19 characters here, and six random
    // ones bring it to 25.
    EXPECT_EQ(added[0].substr(0, 19), ".map.bin.moxel-tmp-");
    EXPECT_EQ(added[0].size(), 25u);
    EXPECT_NE(added[0], ".map.bin.moxel-tmp-Ab12Cd");
    ASSERT_TRUE(out.Commit());
    std::vector<std::string> after = kept;
    after.push_back("map.bin");
    EXPECT_EQ(Names(dir.Path("m")), after);
}

// Every name the directory takes can be written, however little room it leaves for the
// temporary file's marker; two long names whose temporaries are open at once keep apart.
TEST(OutputFile, NamesUpToTheSystemLimitAreWritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path("long"));
    const std::size_t limit = std::size_t(::pathconf(dir.Path().c_str(), _PC_NAME_MAX));
    // The temporary adds 18 bytes to the name: two dots, the ten of "moxel-tmp-" and six random
    // ones. So limit - 18 is the longest name that fits whole, and limit - 17 the first that has
    // to be shortened.
    for (std::size_t length :
         {limit - 25, limit - 24, limit - 18, limit - 17, limit - 8, limit - 1, limit}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        EXPECT_TRUE(WriteWholeFile("long/" + name, "data", 4));
        EXPECT_EQ(dir.ReadFile("long/" + name), "data");
        std::filesystem::remove(dir.Path("long/" + name));
        EXPECT_TRUE(Names(dir.Path("long")).empty());
    }
    // Cut at a character boundary: two-byte characters only.
    std::string accented;
    // With a limit of 255 this gives 127 characters in 254 bytes, so a cut at an odd byte would
    // split one.
    while (accented.size() + 2 <= limit)
        accented += "\xc3\xa9";
    EXPECT_TRUE(WriteWholeFile("long/" + accented, "e", 1));

    // The full names are one byte under the limit and differ only in their last three letters,
    // which shortening drops.
    const std::string stem(limit - 5, 's');
    std::filesystem::create_directories(dir.Path("pair"));
    OutputFile first, second;
    ASSERT_TRUE(first.Open("pair/" + stem + ".one", OutputFile::Mode::Binary));
    // This Open must not take the first writer's live temporary for a leftover of its own, or the
    // first Commit would have nothing to put in place.
    ASSERT_TRUE(second.Open("pair/" + stem + ".two", OutputFile::Mode::Binary));
    first.Write("1");
    second.Write("2");
    EXPECT_TRUE(first.Commit());
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(Names(dir.Path("pair")), (std::vector<std::string>{stem + ".one", stem + ".two"}));
}

} // namespace
} // namespace moxel
