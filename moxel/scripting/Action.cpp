/*
 * Supplies the default behaviour of actions and the saving of one record. Save relies on
 * WriteRecord, which has three outcomes: failure, a record left out with a reason, or finished
 * text.
 */
#include "scripting/Action.h"

#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

std::string Action::GetDescription() const {
    return TypeName();
}

bool Action::ReleaseTriggerOrObjective(const RegistryItem* /*item*/) {
    return false;
}

bool Action::ReleaseMissionObject(const MissionObject* /*object*/) {
    return false;
}

std::string Action::TypeName() const {
    return Types::NameForActionType(type);
}

bool Action::Save(OutputFile& file) {
    std::string record, leftOut;
    if (!WriteRecord(record, leftOut))
        return false;
    // A left-out record is not a failure: its text is empty, so the write below adds nothing and
    // saving goes on.
    if (!leftOut.empty())
        ShowMessage(leftOut);
    file.Write(record);
    return !file.Failed();
}

bool Action::WriteRecord(std::string& text, std::string& leftOut) {
    text.clear();
    leftOut.clear();
    RecordWriter record;
    if (!SaveSelf(record))
        return false;
    if (record.IsLeftOut())
        leftOut = Record::FillIn(record.LeftOutReason().c_str(), GetDescription());
    else
        text = "\t" + TypeName() + "\n" + record.Contents();
    return true;
}

} // namespace moxel
