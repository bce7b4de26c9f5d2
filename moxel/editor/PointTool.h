#pragma once
// PointEdit: the points of the current script's current point list (the list of the action
// last made or edited in it). A press holds the point under the pointer and a drag moves it;
// Ins adds or moves a point, Del removes one, Esc goes back to ObjectEdit.

#include "editor/MapTool.h"
#include "scripting/MissionObject.h"
#include "terrain/MapGeometry.h"

#include <cstdint>

namespace moxel {

class PositionObject;

inline constexpr const char* kFailedToInsertPoint = "Failed to insert point";

class PointTool : public MapTool {
public:
    void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) override;
    void Release(MapToolHost& host) override;
    bool Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) override;

    // The point under the drag; null between drags.
    PositionObject* Held() const { return held; }
    // A held point lives only during a drag; its list may have gone with its action.
    void Forget() { held = nullptr; }

private:
    void InsertAt(MapToolHost& host, std::int32_t x, std::int32_t y);
    void DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y);

    PositionObject* held = nullptr;
    ObjectPlacement dragStart;
};

} // namespace moxel
