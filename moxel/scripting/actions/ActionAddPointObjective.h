#pragma once
// AddPointObjective: an objective at a point of the map for a team. The action owns the
// objective (registered as a point objective while the action lives, so that other actions
// can complete or remove it by name) and its point. Name and description are kept in the
// localization tables and written by index.

#include "scripting/Action.h"
#include "scripting/PointList.h"
#include "scripting/RegistryItem.h"

#include <memory>

namespace moxel {

class ActionAddPointObjective : public Action {
public:
    ActionAddPointObjective();
    ~ActionAddPointObjective() override;

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    PointList* GetPointList() override { return &point; }
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;
    RegistryItem* OwnedTriggerOrObjective() const override { return objective.get(); }
    void CollectTexts(TextTable& messageBoxTexts, TextTable& objectiveNames,
                      TextTable& objectiveDescriptions) override;

    std::int8_t GetTeam() const { return team; }
    void SetTeam(std::int8_t value) { team = value; }
    NamedItem& GetObjective() const { return *objective; }
    const PointList& GetPoint() const { return point; }
    const std::string& GetObjectiveDescription() const { return description; }
    void SetObjectiveDescription(const std::string& text) { description = text; }
    bool IsVisible() const { return visible != 0; }
    void SetVisible(bool value) { visible = value ? 1 : 0; }
    std::int32_t GetNameIndex() const { return nameIndex; }
    std::int32_t GetDescriptionIndex() const { return descriptionIndex; }

private:
    std::int8_t team = -1;
    std::unique_ptr<NamedItem> objective;
    PointList point{PointList::kSinglePoint};
    std::string description;
    std::uint8_t visible = 1;
    std::int32_t nameIndex = -1;
    std::int32_t descriptionIndex = -1;
};

} // namespace moxel
