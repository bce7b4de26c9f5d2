#pragma once
// SetCampaignFlag and UnsetCampaignFlag: set or clear a named flag that outlives the mission
// and that later missions' triggers test. Both hold only the flag's name.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

// What the two classes share; they differ only in their type.
class ActionCampaignFlag : public Action {
public:
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    const std::string& GetFlag() const { return flag; }
    void SetFlag(const std::string& value) { flag = value; }

protected:
    explicit ActionCampaignFlag(std::int32_t actionType) : Action(actionType) {}
    void Read(std::FILE* file);

private:
    std::string flag;
};

class ActionSetCampaignFlag : public ActionCampaignFlag {
public:
    ActionSetCampaignFlag();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
