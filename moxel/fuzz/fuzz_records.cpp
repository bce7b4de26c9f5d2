// Reads arbitrary bytes as clipboard text (props, actions and scripts as records); what reads
// is pasted into a map, written out as records again, read and pasted into a second map and
// written again: the two texts must be the same. Then every script is deleted, so that the
// release cascades run over whatever was pasted.
#include "FuzzSupport.h"
#include "ScriptWorld.h"

#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "editor/MissionRecords.h"
#include "editor/RecordPaste.h"
#include "scripting/ScriptContainer.h"

namespace {

// Everything the map holds, as records: START's actions as actions of their own, so that they
// go into START again where they are pasted. Empty when the map holds nothing; `leftOut` tells
// whether a record could not be written (an action that refers to nothing is not).
std::string WriteAll(const moxel::MapDocument& document, bool& leftOut) {
    moxel::RecordSelection selection;
    for (const auto& prop : document.props->Props())
        selection.props.push_back(prop.get());
    for (const auto& script : moxel::CurrentScriptContainer()->Scripts()) {
        if (script->GetName() != moxel::kStartScriptName)
            selection.scripts.push_back(script.get());
        else
            for (const auto& action : script->Actions())
                selection.actions.push_back(action.get());
    }
    if (selection.props.empty() && selection.actions.empty() && selection.scripts.empty())
        return {};
    std::vector<std::string> reasons;
    std::string text = moxel::WriteRecords(selection, reasons);
    leftOut = !reasons.empty();
    return text;
}

// Pastes `text` into a fresh map and writes that map's records; false, with the reason, when
// it did not read.
bool Pasted(const std::string& text, std::string& written, bool& leftOut, std::string& why) {
    moxel::fuzz::Check(moxel::CreateScriptContainer());
    moxel::MapDocument document;
    document.props = std::make_unique<moxel::PropContainer>();
    moxel::ParsedRecords records;
    if (!moxel::ReadRecords(text, records, why))
        return false;
    moxel::fuzz::Check(!why.empty() || !records.Empty());
    moxel::PasteRecords(std::move(records), document, moxel::PastePlace{});
    written = WriteAll(document, leftOut);
    moxel::ScriptContainer& c = *moxel::CurrentScriptContainer();
    while (c.Scripts().size() > 1)
        moxel::fuzz::Check(c.DeleteScriptAt(c.ScriptAt(0)->GetName() == moxel::kStartScriptName));
    moxel::Script* start = c.FindScript(moxel::kStartScriptName);
    moxel::fuzz::Check(start != nullptr);
    while (start->ActionCount() > 0)
        moxel::fuzz::Check(start->DeleteActionAt(0));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moxel::fuzz::Run run;
    static bool made = false;
    if (!made) {
        moxel::fuzz::MakeScriptWorld();
        made = true;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string once, twice, why;
    bool leftOut = false, leftOutAgain = false;
    // What was written reads again, and writes the same; only when every record was left
    // out may the text hold nothing to read.
    if (Pasted(text, once, leftOut, why) && !once.empty()) {
        if (!Pasted(once, twice, leftOutAgain, why))
            moxel::fuzz::Check(leftOut && why == "it holds no props, actions or scripts");
        else if (once != twice) {
            std::fprintf(stderr, "written once:\n%s\nwritten twice:\n%s\n", once.c_str(),
                         twice.c_str());
            std::abort();
        }
    }
    moxel::DestroyScriptContainer();
    return 0;
}
