/*
 * Turns selected props, actions and scripts into record text and reads such text back.
 * WriteRecords puts the shared texts ahead of the records, and ReadStream insists on that order.
 * ReadRecords parses into a ParsedRecords of its own, not into the map, and empties it again on
 * failure. Reading goes through shared globals (LineBuffer, LoadedFileVersion and the current prop
 * reader); ReadingGuard swaps the last two and puts them back.
 */
#include "editor/MissionRecords.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "document/PropContainer.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

#include <cstdio>
#include <cstring>

namespace moxel {

namespace {

constexpr const char* kTextsKeyword = "TEXTS";
// In the order of the table arrays in ReadTexts and WriteRecords. The names serve both as comments
// in the written text and in the messages for a failed read.
constexpr const char* kTextBlockNames[3] = {"message box texts", "objective names",
                                            "objective descriptions"};

// The point objectives an action names (CompleteObjective, RemovePointObjective).
std::vector<RegistryItem*> NamedObjectives(const Action& action) {
    ActionValues values;
    action.GetValues(values);
    if (values.GetNamedObjectKind() != RegistryKind::PointObjective)
        return {};
    return values.GetNamedObjects();
}

// While records are read: the current layout, and AddProp records kept with the others
// instead of going into the map's props.
class ReadingGuard : public PropScriptReader {
public:
    explicit ReadingGuard(ParsedRecords& records)
        : records(records), version(LoadedFileVersion), previousReader(CurrentPropScriptReader()) {
        // The old version and reader were saved by the initialisers above, before being
        // overwritten here. The destructor restores them on every way out of ReadRecords, so a map
        // loaded later does not meet this reader.
        LoadedFileVersion = EditorVersion;
        SetPropScriptReader(this);
    }
    ~ReadingGuard() override {
        SetPropScriptReader(previousReader);
        LoadedFileVersion = version;
    }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

    bool ReadPropFromScript(std::FILE* file) override {
        auto prop = std::make_unique<PropObject>();
        if (prop->Read(file))
            records.props.push_back(std::move(prop));
        return true;
    }

private:
    ParsedRecords& records;
    std::string version;
    PropScriptReader* previousReader;
};

struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads the three counted lists of texts; false when a count is out of range or the text
// ends before its list.
bool ReadTexts(std::FILE* file, ParsedRecords& records, std::string& why) {
    TextTable* tables[3] = {&records.messageBoxTexts, &records.objectiveNames,
                            &records.objectiveDescriptions};
    for (int i = 0; i < 3; ++i) {
        const int count = Record::ReadInt(file);
        // Checked before the count is used to read anything; zero is valid and gives an empty
        // list.
        if (count < 0 || std::size_t(count) > TextTable::kMaxTexts) {
            why = std::string("the number of ") + kTextBlockNames[i] + " is out of range";
            return false;
        }
        const std::vector<std::string> texts = Record::ReadTexts(file, count);
        if (texts.size() != std::size_t(count)) {
            why = std::string("the ") + kTextBlockNames[i] + " end too early";
            return false;
        }
        for (const std::string& text : texts)
            tables[i]->Add(text);
    }
    return true;
}

bool ReadStream(std::FILE* file, ScriptContainer& container, ParsedRecords& records,
                std::string& why) {
    const ScriptTexts texts{records.messageBoxTexts, records.objectiveNames,
                            records.objectiveDescriptions};
    // Set after whatever line the loop has handled, the texts block included, so a second TEXTS is
    // refused as well.
    bool anyRecord = false;
    while (ReadRecordLine(file)) {
        // Copied because the readers below go on to read further lines, which replace LineBuffer.
        const std::string line = LineBuffer;
        if (line == kTextsKeyword) {
            // The records that come after refer to the texts as they are read.
            if (anyRecord) {
                why = "the texts do not come before the records";
                return false;
            }
            if (!ReadTexts(file, records, why))
                return false;
        } else if (line == "PROP") {
            // Failing here leaves `why` empty; ReadRecords then gives the first recorded complaint
            // or a general reason.
            auto prop = std::make_unique<PropObject>();
            if (!prop->Read(file))
                return false;
            records.props.push_back(std::move(prop));
        } else if (line == "SCRIPT") {
            ReadRecordLine(file);
            const std::string name = LineBuffer;
            if (name.empty()) {
                why = "a script has no name";
                return false;
            }
            // Read by the script's own reader, without joining the container yet.
            Script script(name, &container);
            script.Read(file, texts);
            // The local script ends with this branch, so its actions are taken out and kept with
            // the name.
            records.scripts.push_back(ParsedScript{name, script.TakeActions()});
        } else if (std::unique_ptr<Action> action = CreateAction(line, file, texts)) {
            records.actions.push_back(std::move(action));
        }
        anyRecord = true;
    }
    // The loop ends alike at the end of the text and on a read error; only ferror tells them
    // apart.
    if (std::ferror(file)) {
        why = "the text could not be read";
        return false;
    }
    return true;
}

} // namespace

std::string WriteRecords(const RecordSelection& selection, std::vector<std::string>& leftOut) {
    // Holds the scripts' actions too, but only for gathering texts and objective names. For
    // writing, loose actions and scripts are gone through separately, so nothing is written twice.
    std::vector<Action*> all = selection.actions;
    for (Script* script : selection.scripts)
        for (const auto& action : script->Actions())
            all.push_back(action.get());

    TextTable tables[3];
    for (Action* action : all)
        action->CollectTexts(tables[0], tables[1], tables[2]);
    // Objectives the records name without making them: their names go along, so that they
    // are tied by name where the records are pasted.
    for (const Action* action : all)
        for (const RegistryItem* objective : NamedObjectives(*action))
            if (!tables[1].FindStored(objective->GetName()))
                tables[1].AddStored(objective->GetName());
    // Done once the names table is complete, with the objectives added just above, and before any
    // action is written.
    for (Action* action : all)
        action->TranslateObjectives(tables[1]);

    std::string text = std::string("//Corvane Mission Records\n//") + EditorVersion + "\n\n";
    // Once any table has an entry all three blocks are written, since ReadTexts expects three
    // counts. Two message box texts and no objectives give the counts 2, 0 and 0.
    if (tables[0].Count() + tables[1].Count() + tables[2].Count() > 0) {
        text += std::string(kTextsKeyword) + "\n";
        for (int i = 0; i < 3; ++i) {
            RecordWriter block;
            block.Comment(kTextBlockNames[i]);
            block.Int(static_cast<int>(tables[i].Count()));
            // Stored forms read back as themselves.
            for (const std::string& entry : tables[i].Texts())
                block.Line("\t\t" + entry);
            text += block.Contents();
        }
        text += "\n";
    }
    for (const PropObject* prop : selection.props)
        text += PropContainer::PropRecord(*prop);
    std::string record, reason;
    for (Action* action : selection.actions) {
        if (!action->WriteRecord(record, reason))
            reason = action->GetDescription() + ": left out because it cannot be written";
        if (!reason.empty())
            leftOut.push_back(reason);
        text += record;
    }
    for (Script* script : selection.scripts) {
        // Built apart from the result, so that a script whose Write fails adds none of its text.
        std::string scriptText;
        if (script->Write(scriptText, leftOut))
            text += scriptText;
        else
            leftOut.push_back("Script " + script->GetName() +
                              ": left out because it cannot be written");
    }
    return text;
}

bool ReadRecords(const std::string& source, ParsedRecords& records, std::string& why) {
    // Starts empty, so results of an earlier read never mix with these. `why` is not cleared and
    // should come in empty, because the general reason below is filled in only then.
    records = ParsedRecords{};
    ScriptContainer* container = CurrentScriptContainer();
    if (!container) {
        why = "no map is open";
        return false;
    }
    if (source.size() > kMaxRecordsText) {
        why = "the text is too long";
        return false;
    }
    // The line reader never returns a last line without its line end.
    std::string text = source;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    bool read = false;
    {
        // The block ends the guard and the recorder before the result is judged. The stream reads
        // straight from `text`, which is declared outside and so outlives it.
        MessageRecorder complaints;
        ReadingGuard guard(records);
        // fmemopen may refuse a buffer of size zero, so empty text skips it and is turned down
        // below for holding no records.
        if (!text.empty()) {
            std::unique_ptr<std::FILE, StreamCloser> file(
                ::fmemopen(text.data(), text.size(), "r"));
            if (!file) {
                why = "the text could not be read";
                return false;
            }
            read = ReadStream(file.get(), *container, records, why);
        } else {
            read = true;
        }
        // One complaint is enough to fail a read that otherwise went through, and the first
        // replaces any reason ReadStream gave.
        if (!complaints.entries.empty()) {
            why = complaints.entries.front().text;
            read = false;
        }
    }
    if (read && records.Empty()) {
        why = "it holds no props, actions or scripts";
        read = false;
    }
    if (!read) {
        // Records read before the failure are dropped, so the caller gets everything or nothing.
        records = ParsedRecords{};
        if (why.empty())
            why = "it does not read as records";
        // A recorded complaint may span several lines; the reason is kept to one.
        for (char& c : why)
            if (c == '\n' || c == '\r')
                c = ' ';
    }
    return read;
}

} // namespace moxel
