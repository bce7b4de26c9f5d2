#pragma once
// Measure: a press sets a measuring point (A, then B, then A again with B cleared) in the
// view state, where the view draws the line between them; a drag moves the point its press
// set. Nothing of the map changes.

#include "editor/MapTool.h"

#include <cstdint>

namespace moxel {

class MeasureTool : public MapTool {
public:
    void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) override;
    void Release(MapToolHost& host) override;

private:
    // Which point the current press set, so that a drag moves it; 0 for none.
    int dragPoint = 0;
};

} // namespace moxel
