#include "scripting/ActionForm.h"

#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "scripting/Action.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "scripting/actions/ActionFactory.h"

#include <cstdio>
#include <utility>

namespace moxel {

namespace {

std::size_t TableBytes(const TextTable& table) {
    std::size_t bytes = 0;
    for (const std::string& text : table.Texts())
        bytes += text.size() + sizeof(std::string);
    return bytes;
}

// A form is always in the current layout, whatever mission was loaded last.
class CurrentVersion {
public:
    CurrentVersion() : kept(std::move(LoadedFileVersion)) { LoadedFileVersion = EditorVersion; }
    ~CurrentVersion() { LoadedFileVersion = std::move(kept); }
    CurrentVersion(const CurrentVersion&) = delete;
    CurrentVersion& operator=(const CurrentVersion&) = delete;

private:
    std::string kept;
};

} // namespace

bool ActionForm::operator==(const ActionForm& other) const {
    const auto sameNumbering = [&] {
        if (objectiveNumbering == other.objectiveNumbering)
            return true;
        return objectiveNumbering && other.objectiveNumbering &&
               objectiveNumbering->Texts() == other.objectiveNumbering->Texts();
    };
    return type == other.type && record == other.record && leftOutReason == other.leftOutReason &&
           saved == other.saved && messageBoxTexts.Texts() == other.messageBoxTexts.Texts() &&
           objectiveNames.Texts() == other.objectiveNames.Texts() &&
           objectiveDescriptions.Texts() == other.objectiveDescriptions.Texts() && sameNumbering();
}

std::size_t ActionForm::Bytes() const {
    // The numbering is shared; each form counts a pointer of it.
    return sizeof(ActionForm) + record.size() + leftOutReason.size() + TableBytes(messageBoxTexts) +
           TableBytes(objectiveNames) + TableBytes(objectiveDescriptions);
}

std::shared_ptr<const TextTable> CurrentObjectiveNumbering() {
    auto numbering = std::make_shared<TextTable>();
    if (const ScriptContainer* container = CurrentScriptContainer())
        for (const RegistryItem* objective : container->Registry(RegistryKind::PointObjective))
            numbering->AddStored(objective->GetName());
    return numbering;
}

ActionForm TakeActionForm(Action& action, std::shared_ptr<const TextTable> objectiveNumbering) {
    ActionForm form;
    form.type = action.GetType();
    form.objectiveNumbering = std::move(objectiveNumbering);
    action.CollectTexts(form.messageBoxTexts, form.objectiveNames, form.objectiveDescriptions);
    static const TextTable none;
    const bool translated =
        action.TranslateObjectives(form.objectiveNumbering ? *form.objectiveNumbering : none);
    RecordWriter out;
    form.saved = action.SaveSelf(out) && translated;
    form.record = out.Contents();
    form.leftOutReason = out.LeftOutReason();
    return form;
}

std::unique_ptr<Action> MakeActionFromForm(const ActionForm& form) {
    const ActionClassInfo* info = ActionClassFor(form.type);
    if (!info || !info->create)
        return nullptr;
    // The reader takes its lines from the record as from a script file; an empty record
    // still needs a stream to find its end in.
    std::string text = form.record.empty() ? std::string("\n") : form.record;
    std::FILE* stream = ::fmemopen(text.data(), text.size(), "r");
    if (!stream)
        return nullptr;
    const CurrentVersion version;
    const ScriptTexts texts{form.messageBoxTexts, form.objectiveNames, form.objectiveDescriptions};
    std::unique_ptr<Action> action = info->create(stream, texts);
    std::fclose(stream);
    if (!action)
        ShowMessage(std::string(info->className) + "::Create(): Failed");
    return action;
}

bool TieActionFromForm(Action& action, const ActionForm& form) {
    ScriptContainer* container = CurrentScriptContainer();
    if (!container || !form.objectiveNumbering)
        return action.TiePointers();
    // Objective lists look their indices up in the container's objective names, which hold
    // what the last save or load numbered; for the tie they hold the form's numbering.
    TextTable numbering = *form.objectiveNumbering;
    std::swap(container->ObjectiveNames(), numbering);
    const CurrentVersion version;
    const bool tied = action.TiePointers();
    std::swap(container->ObjectiveNames(), numbering);
    return tied;
}

} // namespace moxel
