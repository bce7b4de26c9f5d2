#pragma once
// DestroyTrigger: removes triggers from the game. It refers to the triggers of CreateTrigger
// actions by name; a trigger whose action is deleted is dropped from the list, and once the
// list is empty the action has nothing left to do.

#include "scripting/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class ActionDestroyTrigger : public Action {
public:
    ActionDestroyTrigger();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool ReleaseTriggerOrObjective(const RegistryItem* item) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    const std::vector<RegistryItem*>& GetTriggers() const { return triggers; }
    const std::vector<std::string>& GetTriggerNames() const { return triggerNames; }

private:
    std::vector<std::string> triggerNames;
    std::vector<RegistryItem*> triggers;
};

} // namespace moxel
