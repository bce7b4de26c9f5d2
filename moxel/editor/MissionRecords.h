#pragma once
// Props, actions and scripts as text, the way the clipboard carries them between maps and
// between two running editors: props in the prop file's own form ("\tPROP" and the prop's
// lines), actions in the script file's (the type line and the parameter lines), scripts framed
// by "SCRIPT", the name and "ENDSCRIPT" as in the script file. The texts that message boxes and
// point objectives keep in the localization files come first, in a block of their own:
//
//   TEXTS
//           //message box texts
//           <count>, then one text a line
//           //objective names
//           <count>, ...
//           //objective descriptions
//           <count>, ...
//
// and the records refer to them by index, as in the mission's files. Records are always in the
// current layout. Reading goes through the readers of the script and prop files themselves; a
// reader's complaint (an unknown action type, an unregistered entity type, a bad flag) makes
// the whole text unreadable, so that nothing half-read is ever pasted.

#include "scripting/Action.h"
#include "scripting/PropObject.h"
#include "scripting/TextTable.h"

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class Script;

// The clipboard format of the editor's own; the same text goes out as plain text.
inline constexpr const char* kRecordsMimeType = "application/x-moxel-records";
// Longer clipboard texts are not read.
inline constexpr std::size_t kMaxRecordsText = std::size_t(16) << 20;

// What is to be written: props of the prop container, actions outside any script, and whole
// scripts, each list in the order given.
struct RecordSelection {
    std::vector<const PropObject*> props;
    std::vector<Action*> actions;
    std::vector<Script*> scripts;
};

// The selection as text. A record that cannot be written whole (a reference to nothing, a
// missing point) is left out, its message in `leftOut`; an action whose record fails is left
// out likewise.
std::string WriteRecords(const RecordSelection& selection, std::vector<std::string>& leftOut);

struct ParsedScript {
    std::string name;
    std::vector<std::unique_ptr<Action>> actions;
};

// What a text held: made, not yet part of any map. Entities, drop zones, triggers and
// objectives are registered in the script container from the moment they are made, as when a
// script file is read; destroying the records takes them out again.
struct ParsedRecords {
    std::vector<std::unique_ptr<PropObject>> props;
    std::vector<std::unique_ptr<Action>> actions;
    std::vector<ParsedScript> scripts;
    TextTable messageBoxTexts;
    TextTable objectiveNames;
    TextTable objectiveDescriptions;

    bool Empty() const { return props.empty() && actions.empty() && scripts.empty(); }
};

// Reads `text` over the current script container and database. False, with nothing made and
// the reason in `why`, when the text holds no records or anything in it does not read as
// one; no message is shown.
bool ReadRecords(const std::string& text, ParsedRecords& records, std::string& why);

} // namespace moxel
