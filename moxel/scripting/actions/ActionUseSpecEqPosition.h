#pragma once
// UseSpecEqPosition: special equipment of a force and team deployed at a point of the map (a
// minefield, a sentry gun, a radar station). The action owns the point.

#include "scripting/Action.h"
#include "scripting/PointList.h"

#include <memory>
#include <string>

namespace moxel {

class ActionUseSpecEqPosition : public Action {
public:
    ActionUseSpecEqPosition();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    PointList* GetPointList() override { return &point; }
    bool SaveSelf(RecordWriter& out) override;
    void Draw(bool dimmed, const ObjectView& view) const override;

    const PointList& GetPoint() const { return point; }
    std::int32_t GetPositionType() const { return positionType; }
    std::int32_t GetForce() const { return force; }
    std::int8_t GetTeam() const { return team; }

private:
    PointList point{PointList::kSinglePoint};
    std::int32_t positionType = 0;
    std::int32_t force = 0;
    std::int8_t team = 0;
};

} // namespace moxel
