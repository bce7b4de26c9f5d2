/*
 * Keeps a list of drop zones to remove, in two stages. Create reads only their names, and
 * TiePointers later looks these up in the current script container and fills the pointer list.
 * From then on editing, describing and saving work on the pointers. ReleaseMissionObject and
 * ReplaceReference keep the list valid when a zone goes away or is exchanged.
 */
#include "scripting/actions/ActionRemoveDropzone.h"

#include "scripting/ActionValues.h"
#include "scripting/DropZoneObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionRemoveDropzone::ActionRemoveDropzone() : Action(ActionType::RemoveDropzone) {}

std::unique_ptr<Action> ActionRemoveDropzone::Create(std::FILE* file,
                                                     const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionRemoveDropzone>();
    // The inner call runs first, so the count line is consumed before the names, and it says how
    // many names to read.
    action->names = Record::ReadTexts(file, Record::ReadInt(file));
    return action;
}

bool ActionRemoveDropzone::PutValues(const ActionValues& values) {
    // Cleared before the checks: without a container, or with a list of another kind, the action
    // ends up with no drop zones and still answers true.
    dropZones.clear();
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container || values.GetNamedObjectKind() != RegistryKind::DropZone)
        return true;
    // Only what is registered as a drop zone is one; anything else in the list is not kept.
    for (RegistryItem* item : values.GetNamedObjects())
        if (container->IndexOf(RegistryKind::DropZone, item) >= 0)
            dropZones.push_back(static_cast<DropZoneObject*>(item));
    return true;
}

bool ActionRemoveDropzone::GetValues(ActionValues& values) const {
    values.SetNamedObjectKind(RegistryKind::DropZone);
    values.SetNamedObjects(std::vector<RegistryItem*>(dropZones.begin(), dropZones.end()));
    return true;
}

std::string ActionRemoveDropzone::GetDescription() const {
    std::string text = TypeName() + " (";
    for (const DropZoneObject* zone : dropZones)
        text += zone->GetName() + ", ";
    return text + ")";
}

bool ActionRemoveDropzone::TiePointers() {
    const ScriptContainer* container = CurrentScriptContainer();
    // Makes a repeated call rebuild the list instead of adding each zone twice. The names are
    // those read by Create, which PutValues does not update, so a call after an edit would bring
    // back the zones from the file.
    dropZones.clear();
    if (!container)
        return true;
    for (RegistryItem* item : container->FindAllByName(
             RegistryKind::DropZone, names,
             "ActionRemoveDropzone::TiePointers(): Couldn't find dropzone named '%s',\nwill not "
             "reference this dropzone"))
        dropZones.push_back(static_cast<DropZoneObject*>(item));
    return true;
}

bool ActionRemoveDropzone::ReleaseMissionObject(const MissionObject* object) {
    RemoveEvery(dropZones, object);
    // True tells the caller that no drop zone is left. With zones A and B, releasing A answers
    // false and releasing B afterwards answers true.
    return dropZones.empty();
}

void ActionRemoveDropzone::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    RedirectEvery(dropZones, from, to);
}

bool ActionRemoveDropzone::SaveSelf(RecordWriter& out) {
    out.Comment("number of dropzones");
    // Must equal the number of references written below, because Create reads exactly that many
    // names back.
    out.Int(static_cast<int>(dropZones.size()));
    out.Comment("dropzones");
    for (const DropZoneObject* zone : dropZones)
        out.Reference(zone, std::string());
    return true;
}

} // namespace moxel
