#pragma once
// PlayfieldEdit: a press (and a drag) moves the playfield's origin to the pointer's world
// point, the numeric pad's + and - grow and shrink it, always within its limits. The slope
// map covers the playfield, so it is computed again when an edit ends (the release, or each
// key), as after a height map import: the shown slope layer and a save then match the
// playfield. A drag does not compute it on every move.

#include "editor/MapTool.h"
#include "terrain/Playfield.h"

#include <cstdint>
#include <optional>

namespace moxel {

class PlayfieldTool : public MapTool {
public:
    void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) override;
    void Release(MapToolHost& host) override;
    bool Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) override;

private:
    void Change(MapToolHost& host, const Playfield& playfield);
    void Finish(MapToolHost& host);

    // The playfield before the edit under way changed it; none while nothing changed.
    std::optional<Playfield> before;
};

} // namespace moxel
