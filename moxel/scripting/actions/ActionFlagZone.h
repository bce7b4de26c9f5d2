#pragma once
// Multi_FlagZone and Multi_ScoreZone: a named circle on the map for a multiplayer mission
// (a zone to hold a flag in, a zone that scores). Each owns its one point with its range.

#include "scripting/Action.h"
#include "scripting/PointList.h"

#include <memory>
#include <string>

namespace moxel {

// What the two classes share; they differ in their type and the label they draw.
class ActionZone : public Action {
public:
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    PointList* GetPointList() override { return &zone; }
    bool SaveSelf(RecordWriter& out) override;
    void Draw(bool dimmed, const ObjectView& view) const override;

    const std::string& GetName() const { return name; }
    const PointList& GetZone() const { return zone; }

protected:
    // `label` comes before the name on the map ("FlagZone ").
    ActionZone(std::int32_t actionType, const char* mapLabel)
        : Action(actionType), label(mapLabel) {}
    void Read(std::FILE* file);

private:
    const char* label;
    PointList zone{PointList::kSinglePoint};
    std::string name;
};

class ActionFlagZone : public ActionZone {
public:
    ActionFlagZone();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
