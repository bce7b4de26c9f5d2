#pragma once
// A finished edit of the map view, as a tool reports it when its gesture ends: a paint stroke
// from press to release with the cells it changed, a drag with the two positions of what it
// moved, a change of the playfield. Each is one step for whoever keeps the edits; a gesture
// that changed nothing reports nothing.

#include "scripting/MissionObject.h"
#include "terrain/MapGeometry.h"
#include "terrain/Playfield.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace moxel {

class TextureTile;

// One texture cell, as the stroke found it and as it left it. The tiles belong to the
// texture map's family set and go with it; what keeps the edit past a change of family
// names them by TextureMap::TileCode.
struct CellChange {
    std::int32_t column = 0;
    std::int32_t row = 0;
    const TextureTile* before = nullptr;
    const TextureTile* after = nullptr;
};

// The cells a stroke changed, row by row.
struct StrokeEdit {
    std::vector<CellChange> cells;
};

// A prop, a mission object or a point dragged from one place to another.
struct MoveEdit {
    MissionObject* object = nullptr;
    ObjectPlacement from;
    ObjectPlacement to;
};

// A drag that ended where it began moved nothing.
inline bool Moved(const MoveEdit& move) {
    return !(move.from == move.to);
}

// The playfield moved, grew or shrank.
struct PlayfieldChange {
    Playfield before;
    Playfield after;
};

using MapEdit = std::variant<StrokeEdit, MoveEdit, PlayfieldChange>;

// Takes the edits of the map view, one finished step at a time.
class MapEditListener {
public:
    virtual ~MapEditListener() = default;
    virtual void EditFinished(const MapEdit& edit) = 0;
};

} // namespace moxel
