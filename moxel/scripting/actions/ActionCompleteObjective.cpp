/*
 * Carries a list of point objectives from the script file through the editor and back to the file.
 * ReadList only stores names or indices; TiePointers later turns them into pointers to registered
 * objectives, and the editor, release and replace methods work on those pointers. Before a save,
 * TranslateObjectives has to turn the pointers into name indices, which SaveSelf then writes.
 */
#include "scripting/actions/ActionCompleteObjective.h"

#include "datafiles/CLocale.h"
#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "scripting/TextTable.h"
#include "vocabulary/Types.h"

namespace moxel {

void ObjectiveListAction::ReadList(std::FILE* file) {
    const int count = Record::ReadInt(file);
    // Before 3.300 objectives were named in the script file itself.
    if (IsOlderThan(Version::kV3300)) {
        namesRead = Record::ReadTexts(file, count);
        return;
    }
    // Tells TiePointers to use the indices, even when the list that follows turns out empty.
    readByIndex = true;
    for (int i = 0; i < count; ++i) {
        // A count beyond what the file holds ends with the file.
        if (!ReadRecordLine(file))
            break;
        indicesRead.push_back(Atoi(LineBuffer));
    }
}

bool ObjectiveListAction::TiePointers() {
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return true;
    // A local copy, so that namesRead stays as the file gave it while indices are turned into
    // names here.
    std::vector<std::string> names = namesRead;
    if (readByIndex) {
        names.clear();
        // An index beyond the objective names names nothing and is dropped without a word.
        for (int index : indicesRead)
            if (std::optional<std::string> name = container->ObjectiveNameAt(index))
                names.push_back(*name);
    }
    const std::vector<RegistryItem*> found =
        container->FindAllByName(RegistryKind::PointObjective, names, missingFormat);
    objectives.insert(objectives.end(), found.begin(), found.end());
    return true;
}

bool ObjectiveListAction::PutValues(const ActionValues& values) {
    objectives.clear();
    const ScriptContainer* container = CurrentScriptContainer();
    // Only registered objectives: anything else would not be released when it goes.
    for (RegistryItem* item : values.GetNamedObjects())
        if (container && container->IndexOf(RegistryKind::PointObjective, item) >= 0)
            objectives.push_back(item);
    return true;
}

bool ObjectiveListAction::GetValues(ActionValues& values) const {
    values.SetNamedObjectKind(RegistryKind::PointObjective);
    values.SetNamedObjects(objectives);
    return true;
}

std::string ObjectiveListAction::GetDescription() const {
    std::string text = TypeName() + " (";
    for (const RegistryItem* objective : objectives)
        text += objective->GetName() + ", ";
    return text + ")";
}

// True once no objective is left, which includes a list that was empty before the call.
bool ObjectiveListAction::ReleaseTriggerOrObjective(const RegistryItem* item) {
    RemoveEvery(objectives, item);
    return objectives.empty();
}

void ObjectiveListAction::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    RedirectEvery(objectives, from, to);
}

// All or nothing: one objective without a stored name drops the indices gathered so far. With
// three objectives of which the second is missing, saveIndices goes from one entry back to none,
// and SaveSelf then refuses because 0 is not 3.
bool ObjectiveListAction::TranslateObjectives(const TextTable& objectiveNames) {
    saveIndices.clear();
    for (const RegistryItem* objective : objectives) {
        const std::optional<int> index = objectiveNames.FindStored(objective->GetName());
        if (!index) {
            saveIndices.clear();
            return false;
        }
        saveIndices.push_back(*index);
    }
    return true;
}

bool ObjectiveListAction::SaveSelf(RecordWriter& out) {
    // Just the counts are compared, so the translation must follow the last change of the list. An
    // empty list passes without a translation and is written as a count of 0.
    if (saveIndices.size() != objectives.size())
        return false;
    out.Comment("number of objectives");
    out.Int(static_cast<int>(saveIndices.size()));
    for (int index : saveIndices) {
        out.Comment("objective name index (in .obn file)");
        out.Int(index);
    }
    return true;
}

ActionCompleteObjective::ActionCompleteObjective()
    : ObjectiveListAction(ActionType::CompleteObjective,
                          "ActionCompleteObjective::TiePointers(): Couldn't find trigger named "
                          "'%s',\nwill not reference this trigger") {}

std::unique_ptr<Action> ActionCompleteObjective::Create(std::FILE* file,
                                                        const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionCompleteObjective>();
    action->ReadList(file);
    return action;
}

} // namespace moxel
