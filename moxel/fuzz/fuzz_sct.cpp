// Loads arbitrary bytes as a mission's script file and its three localization files (the
// input holds them one after another, cut by a "%%%%" line), under
// the current and one older layout; saves it, reads the saved files back and checks that
// they save to the same bytes; then draws everything and deletes every script, so that the
// release cascades run over whatever the file held.
#include "FuzzSupport.h"
#include "ScriptWorld.h"

#include "datafiles/TextRecords.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/Database.h"
#include "scripting/ObjectWorld.h"
#include "scripting/ScriptContainer.h"
#include "terrain/SlopeMap.h"
#include "vocabulary/Types.h"

namespace {

using moxel::fuzz::Check;

// Between the script file and each of its three text files in the input.
constexpr std::string_view kFileSeparator = "%%%%\n";

// What follows the header, which names the path.
std::string Body(const std::string& text) {
    const std::size_t at = text.find("//Corvane");
    return at == std::string::npos ? text : text.substr(at);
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
    moxel::fuzz::Run run;
    static bool made = false;
    if (!made) {
        moxel::fuzz::MakeScriptWorld();
        made = true;
    }
    const std::vector<std::string_view> files =
        moxel::fuzz::SplitInput(data, size, kFileSeparator, 4);
    const char* extensions[] = {".sct", ".mbx", ".obn", ".obd"};
    for (int i = 0; i < 4; ++i)
        run.Write(std::string("in") + extensions[i], files[std::size_t(i)]);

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
        for (const char* ext : extensions) {
            const std::string a = Body(run.Read(std::string("a") + ext));
            const std::string b = Body(run.Read(std::string("b") + ext));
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
    moxel::ResetLoadedFileVersion();
    return 0;
}
