// Loads arbitrary bytes as a mission's script file (beside small localization files), under
// the current and one older layout; saves it, reads the saved files back and checks that
// they save to the same bytes; then draws everything and deletes every script, so that the
// release cascades run over whatever the file held.
#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "scripting/ScriptContainer.h"
#include "terrain/SlopeMap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// The data file system makes the base directory current on every open; libFuzzer's own
// relative paths (corpus, artifacts) need the directory it was started in.
const std::string& StartDirectory() {
    static const std::string dir = [] {
        char buffer[4096];
        return std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/");
    }();
    return dir;
}

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// One directory for the whole run, removed at exit.
char fuzzDirectory[] = "/tmp/fuzz_sct-XXXXXX";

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

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What follows the header, which names the path.
std::string Body(const std::string& text) {
    const std::size_t at = text.find("//Corvane");
    return at == std::string::npos ? text : text.substr(at);
}

void MakeWorld() {
    moxel::CreateDatabase();
    moxel::Database& db = *moxel::CurrentDatabase();
    db.AddEntityType("AFFECTED", 3, 3, 7, 0, nullptr, 0, moxel::Size3{}, 0);
    db.AddEntityType("AFFECTOR", 4, 4, 8, 0, nullptr, 0, moxel::Size3{}, 0);
    db.AddEntityType("TANK", 0, 0, 1, 2, nullptr, 12.5f, moxel::Size3{}, 0);
    db.AddEntityType("BUNKER", 1, 0, 5, 3, nullptr, 25, moxel::Size3{20, 10, 12.5f}, 2);
    db.AddWeapon("LASER", "BEAM", {"TANK"});
    db.AddPropType("TREE", false, 0, 5, moxel::Size3{6.25f, 12, 6.25f});
    db.AddPropType("WALL", true, 1, 10, moxel::Size3{25, 3, 12.5f});
    static std::unique_ptr<moxel::SlopeMap> slope = moxel::CreateSlopeMap();
    moxel::SetObjectWorld(nullptr, slope.get());
}

bool Load(const char* stem) {
    const std::string s = stem;
    return moxel::CurrentScriptContainer()->Load(s + ".sct", s + ".mbx", s + ".obn", s + ".obd");
}

bool Save(const char* stem) {
    const std::string s = stem;
    return moxel::CurrentScriptContainer()->Save(s + ".sct", s + ".mbx", s + ".obn", s + ".obd");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& start = StartDirectory();
    static QuietSink sink;
    static bool made = false;
    moxel::SetMessageSink(&sink);
    const std::string& dir = FuzzDirectory();
    moxel::SetBaseDirectory(dir);
    if (!made) {
        MakeWorld();
        made = true;
    }
    WriteBytes(dir + "/in.sct", data, size);
    const std::string mbx = "//BEGIN TEXT 0\nHello\n//END TEXT 0\n";
    const std::string obn = "Bridge\nDepot\n";
    const std::string obd = "Take it\n";
    WriteBytes(dir + "/in.mbx", mbx.data(), mbx.size());
    WriteBytes(dir + "/in.obn", obn.data(), obn.size());
    WriteBytes(dir + "/in.obd", obd.data(), obd.size());

    const char* older[] = {"Moxel Version 3.201", "Moxel Version 3.210", "Moxel Version 3.222",
                           "Moxel Version 3.250", "Moxel Version 3.501"};
    for (const char* version : {moxel::EditorVersion, older[size % 5]}) {
        moxel::LoadedFileVersion = version;
        if (!moxel::CreateScriptContainer() || !Load("in"))
            std::abort();
        moxel::LoadedFileVersion = moxel::EditorVersion;
        if (!Save("a"))
            continue; // an objective not among the names; nothing to compare
        if (!moxel::CreateScriptContainer() || !Load("a") || !Save("b"))
            std::abort();
        for (const char* ext : {".sct", ".mbx", ".obn", ".obd"}) {
            const std::string a = Body(ReadBytes(dir + "/a" + ext));
            const std::string b = Body(ReadBytes(dir + "/b" + ext));
            if (a != b) {
                std::fprintf(stderr, "saved once:\n%s\nsaved twice:\n%s\n", a.c_str(), b.c_str());
                std::abort();
            }
        }

        moxel::HeadlessDisplay display(64, 64);
        moxel::ObjectView view;
        view.target = &display.Screen();
        view.display = &display;
        view.scale = 4096;
        view.width = view.height = 64;
        moxel::ScriptContainer& c = *moxel::CurrentScriptContainer();
        moxel::Script* start = c.FindScript(moxel::kStartScriptName);
        if (!start)
            std::abort();
        c.DrawAll(start, view);
        // START may stand anywhere: the file's own replaces the first one.
        while (c.Scripts().size() > 1)
            if (!c.DeleteScriptAt(c.ScriptAt(0) == start ? 1 : 0))
                std::abort();
        while (start->ActionCount() > 0)
            if (!start->DeleteActionAt(0))
                std::abort();
    }
    moxel::DestroyScriptContainer();
    if (::chdir(start.c_str()) != 0)
        std::abort();
    return 0;
}
