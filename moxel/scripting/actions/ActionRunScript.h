#pragma once
// RunScript: runs another script at once. The target is a plain reference; deleting the
// script leaves the action without a target.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

class ActionRunScript : public Action {
public:
    ActionRunScript();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool SaveSelf(RecordWriter& out) override;
    void ForgetScript(const Script* script) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;

    Script* GetTargetScript() const { return target; }
    // The name read from the file; written while no script of that name is tied.
    const std::string& GetTargetScriptName() const { return targetName; }

private:
    // What is written and shown: the script's name, else the name read, else "<no script>".
    std::string TargetText() const;

    Script* target = nullptr;
    std::string targetName;
};

} // namespace moxel
