#pragma once
// CreateTrigger: a named condition that runs a target script once it becomes true in the
// game. The action owns the trigger (registered as a trigger while the action lives, so that
// IsTriggered triggers and DestroyTrigger actions can name it) and the area of the area
// types. Which of the fields count depends on the trigger type; the others keep what they
// hold, so that switching the type in the editor and back loses nothing.

#include "scripting/Action.h"
#include "scripting/EntityReference.h"
#include "scripting/PointList.h"
#include "scripting/RegistryItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

class ActionCreateTrigger : public Action {
public:
    ActionCreateTrigger();
    ~ActionCreateTrigger() override;

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool ReleaseTriggerOrObjective(const RegistryItem* item) override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    PointList* GetPointList() override { return &area; }
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;
    RegistryItem* OwnedTriggerOrObjective() const override { return trigger.get(); }
    void ForgetScript(const Script* script) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;

    std::int32_t GetTriggerType() const { return triggerType; }
    NamedItem& GetTrigger() const { return *trigger; }
    Script* GetTargetScript() const { return targetScript; }
    const std::string& GetTargetScriptName() const { return targetScriptName; }
    EntityObject* GetEntity() const { return entity.Get(); }
    const std::string& GetEntityName() const { return entity.NameRead(); }
    float GetTimer() const { return timer; }
    const PointList& GetArea() const { return area; }
    const std::string& GetCampaignFlag() const { return campaignFlag; }
    float GetProbability() const { return probability; }
    std::int8_t GetTeam() const { return team; }
    std::int32_t GetSaturation() const { return saturation; }
    const std::vector<std::string>& GetNames() const { return names; }
    // Triggers (IsTriggered) or scripts (Random), in order.
    const std::vector<RegistryItem*>& GetReferences() const { return references; }
    bool IsInside() const { return state != 0; }

private:
    // The target script's name, else the name read, else "<no script>".
    std::string TargetText() const;
    // The area from the editor's position page and range.
    void PutArea(const ActionValues& values);
    // Lowers the saturation to the list length, with the message of `operation`.
    void LimitSaturation(const char* operation);

    std::int32_t triggerType = 0;
    std::unique_ptr<NamedItem> trigger;
    Script* targetScript = nullptr;
    std::string targetScriptName;
    EntityReference entity;
    float timer = 0;
    PointList area{PointList::kSinglePoint};
    std::string campaignFlag;
    float probability = 0;
    std::int8_t team = -1;
    std::int32_t saturation = 0;
    std::vector<std::string> names;
    std::vector<RegistryItem*> references;
    std::uint8_t state = 0;
};

} // namespace moxel
