// Look-ups remember the names of settled directories (for matching letter case) and the
// directory blocks of mounted archives. They must find exactly what reading afresh finds: the
// same file for every letter case and place, whatever the editor creates or moves after the
// first look-up, and whatever another program changes.

#include "ArchiveTestSupport.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"
#include "datafiles/DiskPath.h"
#include "datafiles/FileStamp.h"
#include "datafiles/OutputFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace moxel {
namespace {

using test::PackFiles;
using test::RawArchive;
using test::TempDir;

// Nothing settles: every look-up reads afresh.
constexpr double kNever = 1e9;
// What is read is remembered at once.
constexpr double kAtOnce = 0;

class Settling {
public:
    explicit Settling(double seconds) : previous(FileSettleSeconds()) {
        SetFileSettleSeconds(seconds);
    }
    ~Settling() {
        SetFileSettleSeconds(previous);
        ForgetDiskListings();
    }
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

private:
    double previous;
};

std::string Load(const std::string& name) {
    DataFile f;
    if (!OpenDataFile(f, name))
        return "<fail " + std::to_string(FileSystemError) + ">";
    return f.size ? std::string(reinterpret_cast<const char*>(f.contents.get()), f.size) : "";
}

// Lands the next change in a later tick of the file system's clock, where a directory's or an
// archive's times show it.
void NextTick() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

struct Query {
    const char* path;
    const char* contents; // what opening it gives
};

TEST(RememberedLookups, FindWhatReadingAfreshFinds) {
    TempDir dir;
    dir.WriteFile("entfiles/tank.ent", "disk tank");
    dir.WriteFile("EntFiles/jeep.ent", "disk jeep");
    dir.WriteFile("twins/abc.txt", "abc");
    dir.WriteFile("twins/Abc.txt", "Abc");
    dir.WriteFile("twins/ABC.txt", "ABC");
    dir.WriteFile("exact/Name.txt", "Name");
    dir.WriteFile("exact/NAME.TXT", "NAME");
    dir.WriteFile("Data/Deep/Mixed.Txt", "mixed");
    PackFiles(dir, "old.sdf",
              {{"entfiles/tank.ent", "old tank"},
               {"entfiles/only.ent", "old only"},
               {"deep/a/b/c.txt", "c"}});
    PackFiles(dir, "new.sdf", {{"entfiles/only.ent", "new only"}});
    // Two entries of one name (the first counts), a file F before a directory F (a path
    // through F is not found, a listing of F lists the directory), and a directory L whose
    // block is the root itself.
    const std::uint32_t rootCount = 5;
    dir.WriteFile("raw.sdf", RawArchive({{"A.TXT", "first"},
                                         {"A.TXT", "second"},
                                         {"F", "file f"},
                                         {"F", "", true, rootCount, test::kRootBlockWord},
                                         {"L", "", true, rootCount, test::kRootBlockWord}}));
    ASSERT_TRUE(MountArchive("raw.sdf"));
    ASSERT_TRUE(MountArchive("old.sdf"));
    ASSERT_TRUE(MountArchive("new.sdf"));

    const Query queries[] = {
        // The smallest of the names that differ only in case: EntFiles before entfiles.
        {"ENTFILES/TANK.ENT", "old tank"},
        {"entfiles/tank.ent", "disk tank"},
        {"ENTFILES/JEEP.ENT", "disk jeep"},
        {"entfiles\\Only.Ent", "new only"},
        {"ENTFILES/NONE.ENT", "<fail 0>"},
        {"TWINS/abc.TXT", "ABC"},
        {"twins/abc.txt", "abc"},
        {"EXACT/name.txt", "NAME"},
        {"exact/Name.txt", "Name"},
        {"data/deep/MIXED.TXT", "mixed"},
        {"DATA/DEEP/NONE.TXT", "<fail 0>"},
        {"deep/A/b/C.txt", "c"},
        {"a.txt", "first"},
        {"F", "file f"},
        {"F/A.TXT", "<fail 0>"},
        {"L/L/F", "file f"},
        {"L/L/A.TXT", "first"},
        {"deep/a", "<fail 0>"},
    };
    const char* listed[] = {"entfiles", "ENTFILES", "twins", "deep/a/b", "F", "L/L", "nowhere"};
    auto observe = [&] {
        std::vector<std::string> seen;
        for (const Query& q : queries) {
            const std::string got = Load(q.path);
            EXPECT_EQ(got, q.contents) << q.path;
            seen.push_back(std::string(q.path) + " -> " + got + " | " + ResolveDiskPath(q.path) +
                           (DataFileExists(q.path) ? " | exists" : " | missing"));
        }
        for (const char* d : listed) {
            ChangeToBaseDirectory();
            std::string names = std::string(d) + ":";
            for (const FileListEntry& e : ListDataDirectory(d))
                names += " " + e.name + (e.isDirectory ? "/" : "");
            seen.push_back(names);
        }
        return seen;
    };

    std::vector<std::string> afresh;
    {
        Settling never(kNever);
        afresh = observe();
    }
    Settling atOnce(kAtOnce);
    EXPECT_EQ(observe(), afresh); // remembering
    EXPECT_EQ(observe(), afresh); // remembered
}

// What the editor makes itself is found however soon it follows a look-up that read the
// directory without it: within one tick of the clock the directory's times do not change.
TEST(RememberedLookups, FindWhatTheEditorMakesAfterTheFirstLookUp) {
    struct Case {
        const char* label;
        const char* before; // looked up first, and not found
        std::function<void(TempDir&)> make;
        const char* after;
        const char* contents;
    };
    const Case cases[] = {
        {"a save", "MAPS/NEW.TXT",
         [](TempDir&) { ASSERT_TRUE(WriteWholeFile("Maps/new.txt", "saved", 5)); }, "maps/NEW.txt",
         "saved"},
        {"a stdio write", "maps/STD.TXT",
         [](TempDir&) {
             StdioFile out = OpenStdioFile("Maps/std.txt", "wb");
             ASSERT_TRUE(out);
             std::fputs("written", out.get());
         },
         "MAPS/std.txt", "written"},
        // Only the directory is the editor's; the file in it comes from elsewhere.
        {"a new directory", "FRESH/X.TXT",
         [](TempDir& dir) {
             CreateParentDirectories("Fresh/x.txt");
             dir.WriteFile("Fresh/x.txt", "x");
         },
         "fresh/x.TXT", "x"},
        // The first look-up is of another file, which has no set-aside copy.
        {"a move back from the set-aside directory", "ENTFILES/OTHER.ENT",
         [](TempDir&) { EXPECT_EQ(Load("ENTFILES/TANK.ENT"), "aside"); }, "entfiles/Tank.ent",
         "aside"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Per case: a directory of a case before may have left its inode to one of this case.
        Settling atOnce(kAtOnce);
        dir.WriteFile("Maps/old.txt", "old");
        dir.WriteFile("OLDCRAP/entfiles/tank.ent", "aside");
        EXPECT_EQ(Load("Maps/old.txt"), "old") << c.label;
        EXPECT_EQ(Load(c.before), "<fail 0>") << c.label;
        c.make(dir);
        EXPECT_EQ(Load(c.after), c.contents) << c.label;
        EXPECT_TRUE(DataFileExists(c.after)) << c.label;
        EXPECT_EQ(Load(c.after), c.contents) << c.label << " (again)";
    }
}

TEST(RememberedLookups, FindWhatOthersChange) {
    TempDir dir;
    dir.WriteFile("maps/a.txt", "a");
    dir.WriteFile("maps/b.txt", "b");
    // A directory that changed a moment ago is read afresh at every look-up.
    EXPECT_EQ(Load("MAPS/A.TXT"), "a");
    dir.WriteFile("maps/new.txt", "new");
    EXPECT_EQ(Load("MAPS/NEW.TXT"), "new");

    Settling atOnce(kAtOnce);
    EXPECT_EQ(Load("MAPS/A.TXT"), "a");
    EXPECT_EQ(Load("MAPS/B.TXT"), "b");
    EXPECT_EQ(Load("MAPS/C.TXT"), "<fail 0>");
    NextTick();
    dir.WriteFile("maps/c.txt", "c");
    std::filesystem::remove(dir.Path("maps/a.txt"));
    std::filesystem::rename(dir.Path("maps/b.txt"), dir.Path("maps/d.txt"));
    EXPECT_EQ(Load("MAPS/C.TXT"), "c");
    EXPECT_EQ(Load("MAPS/A.TXT"), "<fail 0>");
    EXPECT_EQ(Load("MAPS/B.TXT"), "<fail 0>");
    EXPECT_EQ(Load("MAPS/D.TXT"), "b");

    // An archive rewritten in place, one member renamed: the same layout, other names.
    PackFiles(dir, "a.sdf", {{"x.txt", "one"}});
    ASSERT_TRUE(MountArchive("a.sdf"));
    EXPECT_EQ(Load("X.TXT"), "one");
    EXPECT_EQ(Load("X.TXT"), "one");
    NextTick();
    PackFiles(dir, "b.sdf", {{"y.txt", "two"}});
    const std::string renamed = dir.ReadFile("b.sdf");
    ASSERT_EQ(renamed.size(), dir.ReadFile("a.sdf").size());
    dir.WriteFile("a.sdf", renamed);
    EXPECT_EQ(Load("X.TXT"), "<fail 0>");
    EXPECT_EQ(Load("Y.TXT"), "two");
}

} // namespace
} // namespace moxel
