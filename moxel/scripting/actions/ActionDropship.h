#pragma once
// Dropship: a dropship of a force lands at a point, facing the landing point's rotation. The
// action owns the landing point, a position object named "DROPSHIP" that the map view picks,
// moves and edits like any object.

#include "scripting/Action.h"
#include "scripting/PositionObject.h"

#include <memory>

namespace moxel {

class ActionDropship : public Action {
public:
    // Force 0, landing at the map's corner until the values or the file place it.
    ActionDropship();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;
    MissionObject* PickableObject() const override { return landing.get(); }

    std::int32_t GetForce() const { return force; }
    PositionObject* GetLandingPoint() const { return landing.get(); }

private:
    std::int32_t force = 0;
    std::unique_ptr<PositionObject> landing;
};

} // namespace moxel
