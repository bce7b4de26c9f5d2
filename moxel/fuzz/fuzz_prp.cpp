// Reads arbitrary bytes as a .prp file into a prop container (over a database with a few prop
// types and a slope map that takes their footprints) and as the prop records of a script file,
// writes what was read and checks that every prop written reads back.
#include "document/PropContainer.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "terrain/SlopeMap.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// The data file system makes the base directory current on every open; libFuzzer's own
// relative paths (corpus, artifacts) need the directory it was started in.
const std::string& StartDirectory() {
    static const std::string dir = [] {
        char buffer[4096];
        return std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/");
    }();
    return dir;
}

char fuzzDirectory[] = "/tmp/fuzz_prp-XXXXXX";

const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        return std::string(fuzzDirectory);
    }();
    return dir;
}

void WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Types with and without collision and slope modifiers, so that every collision form is
// written and footprints enter the slope map.
void MakeWorld() {
    static bool made = false;
    static std::unique_ptr<moxel::SlopeMap> slopeMap;
    if (made)
        return;
    made = true;
    moxel::CreateDatabase();
    moxel::Database& db = *moxel::CurrentDatabase();
    db.AddPropType("TREE", false, 0, 5.0f, moxel::Size3{6.25f, 12, 6.25f});
    db.AddPropType("ROCK", true, 0, 3.125f, moxel::Size3{6.25f, 4, 6.25f});
    db.AddPropType("WALL", true, 2, 10.0f, moxel::Size3{25, 3, 12.5f});
    slopeMap = moxel::CreateSlopeMap();
    moxel::SetObjectWorld(nullptr, slopeMap.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    static QuietSink sink;
    SetMessageSink(&sink);
    const std::string& start = StartDirectory();
    const std::string& dir = FuzzDirectory();
    SetBaseDirectory(dir);
    MakeWorld();
    WriteBytes(dir + "/in.prp", data, size);

    {
        PropContainer props;
        props.LoadProps("in.prp");
        // The records of an old script file's AddProp actions, one after another.
        if (StdioFile file = OpenStdioFile("in.prp", "rt")) {
            for (int i = 0; i < 64 && !StreamEnded(file.get()); ++i)
                Check(props.ReadPropFromScript(file.get()));
        }
        props.ResetPropsToGround();
        Check(props.SaveProps("out.prp"));
        PropContainer again;
        Check(again.LoadProps("out.prp"));
        Check(again.Count() == props.Count());
        Check(again.SaveProps("again.prp"));
        PropContainer third;
        Check(third.LoadProps("again.prp") && third.Count() == props.Count());
    }
    // Every prop has left the slope map with its container.
    Check(ObjectSlopeMap()->Modifiers().empty());
    ResetLoadedFileVersion();
    if (::chdir(start.c_str()) != 0)
        std::abort();
    return 0;
}
