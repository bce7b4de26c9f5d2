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
    RecordWriter record;
    if (!SaveSelf(record))
        return false;
    if (record.IsLeftOut()) {
        ShowMessage(Record::FillIn(record.LeftOutReason().c_str(), GetDescription()));
        return !file.Failed();
    }
    file.Write("\t" + TypeName() + "\n");
    file.Write(record.Contents());
    return !file.Failed();
}

} // namespace moxel
