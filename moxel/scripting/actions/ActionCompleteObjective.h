#pragma once
// CompleteObjective: the listed point objectives count as completed. RemovePointObjective
// (ActionRemovePointObjective.h) is the same action with another meaning in the game; both
// share ObjectiveListAction. Objectives are written by the index of their name in the
// objective names file, which is filled afresh with every save.

#include "scripting/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class ObjectiveListAction : public Action {
public:
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "<type> (<name>, <name>, )".
    std::string GetDescription() const override;
    // Always true; each name without an objective is reported and left out.
    bool TiePointers() override;
    bool ReleaseTriggerOrObjective(const RegistryItem* item) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    // False when the objectives were not translated into indices first.
    bool SaveSelf(RecordWriter& out) override;
    bool TranslateObjectives(const TextTable& objectiveNames) override;

    const std::vector<RegistryItem*>& Objectives() const { return objectives; }
    // As read: names from files before 3.300, name indices from later ones.
    const std::vector<std::string>& NamesRead() const { return namesRead; }
    const std::vector<int>& IndicesRead() const { return indicesRead; }

protected:
    ObjectiveListAction(std::int32_t actionType, const char* missingMessage)
        : Action(actionType), missingFormat(missingMessage) {}
    // Reads the count and the names or indices that follow.
    void ReadList(std::FILE* file);

private:
    const char* missingFormat;
    std::vector<std::string> namesRead;
    std::vector<int> indicesRead;
    bool readByIndex = false;
    std::vector<RegistryItem*> objectives;
    std::vector<int> saveIndices;
};

class ActionCompleteObjective : public ObjectiveListAction {
public:
    ActionCompleteObjective();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
