#include "scripting/actions/ActionSoundTrack.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionSoundTrack::ActionSoundTrack() : Action(ActionType::SoundTrack) {}

std::unique_ptr<Action> ActionSoundTrack::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionSoundTrack>();
    // "<none>" stays as it is, like the value an empty name is saved as.
    action->fileName = Record::ReadText(file);
    return action;
}

bool ActionSoundTrack::PutValues(const ActionValues& values) {
    fileName = values.GetSoundTrack();
    return true;
}

bool ActionSoundTrack::GetValues(ActionValues& values) const {
    // The SoundTrack page takes an empty value for its "<none>" entry.
    values.SetSoundTrack(fileName == kNoneText ? std::string() : fileName);
    return true;
}

std::string ActionSoundTrack::GetDescription() const {
    return TypeName() + " (" + fileName + ")";
}

bool ActionSoundTrack::SaveSelf(RecordWriter& out) {
    // A name the reader could not give back (empty, blank) is written and from now on held
    // as "<none>".
    if (Record::AsReadBack(fileName).empty())
        fileName = kNoneText;
    out.Comment("file name");
    out.Text(fileName);
    return true;
}

} // namespace moxel
