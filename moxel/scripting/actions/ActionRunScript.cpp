/*
 * Holds its target in two forms, the name read from the file and the pointer found for it in the
 * current script container. Reading fills just the name, TiePointers looks the pointer up, and
 * TargetText chooses between them for both display and saving.
 */
#include "scripting/actions/ActionRunScript.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

namespace {
constexpr const char* kNoScript = "<no script>";
}

ActionRunScript::ActionRunScript() : Action(ActionType::RunScript) {}

std::unique_ptr<Action> ActionRunScript::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionRunScript>();
    // "<no script>" is kept as read: it simply finds no script.
    action->targetName = Record::ReadText(file);
    return action;
}

bool ActionRunScript::PutValues(const ActionValues& values) {
    target = values.GetScript();
    // "<no script>" chosen in the editor is a choice, not a tie that failed.
    targetName.clear();
    return true;
}

bool ActionRunScript::GetValues(ActionValues& values) const {
    values.SetScript(target);
    return true;
}

// The tied script's name wins over the name read, so a script renamed after the tie is saved under
// its new name.
std::string ActionRunScript::TargetText() const {
    if (target)
        return target->GetName();
    return targetName.empty() ? std::string(kNoScript) : targetName;
}

std::string ActionRunScript::GetDescription() const {
    return TypeName() + " -> " + TargetText();
}

bool ActionRunScript::TiePointers() {
    const ScriptContainer* container = CurrentScriptContainer();
    // A script that is not found leaves a null target and the name as read; the tie still counts
    // as done.
    target = container ? container->FindScript(targetName) : nullptr;
    return true;
}

bool ActionRunScript::SaveSelf(RecordWriter& out) {
    out.Comment("target script");
    out.Text(TargetText(), kNoScript);
    out.EmptyLine();
    return true;
}

void ActionRunScript::ForgetScript(const Script* script) {
    if (target == script) {
        target = nullptr;
        // Without this, TargetText would go on writing the deleted script's name.
        targetName.clear();
    }
}

void ActionRunScript::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(target, from, to);
}

} // namespace moxel
