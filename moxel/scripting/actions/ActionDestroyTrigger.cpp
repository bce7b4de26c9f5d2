/*
 * Holds a list of triggers that belong to other actions and writes it back by name. Create stores
 * just the names read; TiePointers looks them up later, and from then on the editor, the
 * description, the release and replace methods and the save work on the pointer list.
 */
#include "scripting/actions/ActionDestroyTrigger.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionDestroyTrigger::ActionDestroyTrigger() : Action(ActionType::DestroyTrigger) {}

std::unique_ptr<Action> ActionDestroyTrigger::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionDestroyTrigger>();
    // The inner call runs first, so the count is read before the names it covers.
    action->triggerNames = Record::ReadTexts(file, Record::ReadInt(file));
    return action;
}

bool ActionDestroyTrigger::PutValues(const ActionValues& values) {
    triggers.clear();
    // Only a list of triggers can stand here; anything else would be a dangling kind.
    if (values.GetNamedObjectKind() == RegistryKind::Trigger)
        triggers = values.GetNamedObjects();
    return true;
}

bool ActionDestroyTrigger::GetValues(ActionValues& values) const {
    values.SetNamedObjectKind(RegistryKind::Trigger);
    values.SetNamedObjects(triggers);
    return true;
}

std::string ActionDestroyTrigger::GetDescription() const {
    std::string text = TypeName() + " (";
    for (const RegistryItem* trigger : triggers)
        text += trigger->GetName() + ", ";
    return text + ")";
}

bool ActionDestroyTrigger::TiePointers() {
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return true;
    // Assigned rather than appended, so a second tie starts afresh from the names read and does
    // not double the list.
    triggers = container->FindAllByName(
        RegistryKind::Trigger, triggerNames,
        "ActionDestroyTrigger::TiePointers(): Couldn't find trigger named '%s',\nwill not "
        "reference this trigger");
    return true;
}

bool ActionDestroyTrigger::ReleaseTriggerOrObjective(const RegistryItem* item) {
    RemoveEvery(triggers, item);
    // Also true for a list that was empty already: such an action destroys nothing.
    return triggers.empty();
}

void ActionDestroyTrigger::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    RedirectEvery(triggers, from, to);
}

bool ActionDestroyTrigger::SaveSelf(RecordWriter& out) {
    out.Comment("number of triggers");
    // Count and names come from the tied triggers, not from triggerNames: if three names were read
    // and one found no trigger, 2 and two names are written. A renamed trigger is written under
    // its current name.
    out.Int(static_cast<int>(triggers.size()));
    out.Comment("triggers");
    for (const RegistryItem* trigger : triggers)
        out.Text(trigger->GetName());
    return true;
}

} // namespace moxel
