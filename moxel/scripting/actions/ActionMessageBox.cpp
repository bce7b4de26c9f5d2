/*
 * Carries a message with its team, sound, time and speaker between script file, editor and text
 * table. The file normally holds only an index for the text, so saving takes two steps:
 * CollectTexts stores the text and notes its index, then SaveSelf writes that index. Without the
 * first step the index is still -1, or that of an earlier text.
 */
#include "scripting/actions/ActionMessageBox.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/TextTable.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

// A name that would not read back from its line is written as "<none>", and held so.
void WriteHeldName(RecordWriter& out, std::string& name) {
    if (Record::AsReadBack(name).empty())
        name = kNoneText;
    out.Text(name);
}

} // namespace

ActionMessageBox::ActionMessageBox() : Action(ActionType::MessageBox) {}

// The version of the file being read decides the layout. An index that the text table does not
// have gives an empty text, not a failure.
std::unique_ptr<Action> ActionMessageBox::Create(std::FILE* file, const ScriptTexts& texts) {
    auto action = std::make_unique<ActionMessageBox>();
    action->team = Record::ReadInt8(file);
    // Before 3.223 the text stood in the script file itself.
    if (IsOlderThan(Version::kV3223))
        action->text = Record::ReadName(file);
    else
        action->text = texts.messageBoxTexts.TextAt(Record::ReadInt(file)).value_or("");
    action->wave = Record::ReadText(file);
    action->timer = Record::ReadFloat(file);
    if (!IsOlderThan(Version::kV3223))
        action->speaker = Record::ReadText(file);
    return action;
}

bool ActionMessageBox::PutValues(const ActionValues& values) {
    team = static_cast<std::int8_t>(values.GetTeam());
    text = values.GetText();
    wave = values.GetSound();
    timer = values.GetTimer();
    speaker = values.GetSpeaker();
    return true;
}

bool ActionMessageBox::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetText(text);
    values.SetSound(wave);
    values.SetTimer(timer);
    values.SetSpeaker(speaker);
    return true;
}

std::string ActionMessageBox::GetDescription() const {
    // The timer is rounded to one decimal for display only: 4 shows as 4.0.
    return FormatC("%s (%d, %s, %s, %.1f, %s)", TypeName().c_str(), team, text.c_str(),
                   wave.c_str(), static_cast<double>(timer), speaker.c_str());
}

void ActionMessageBox::CollectTexts(TextTable& messageBoxTexts, TextTable& /*objectiveNames*/,
                                    TextTable& /*objectiveDescriptions*/) {
    // PutValues does not touch the index, so this has to run again after an edit and before the
    // next save.
    textIndex = messageBoxTexts.AddStored(text);
}

bool ActionMessageBox::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("text message index");
    out.Int(textIndex);
    out.Comment("wave");
    WriteHeldName(out, wave);
    out.Comment("timer");
    out.Float(timer);
    out.Comment("speaker");
    WriteHeldName(out, speaker);
    return true;
}

} // namespace moxel
