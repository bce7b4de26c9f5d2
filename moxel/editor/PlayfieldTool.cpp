/*
 * Turns pointer presses and the numeric pad's plus and minus into changes of the playfield kept in
 * the document's environment. Both go through Change, which writes the new value at once, and end
 * in Finish, which computes the slope map and reports the edit. `before` links the two: the first
 * real change sets it and Finish clears it, so a Finish with nothing changed returns early.
 */
#include "editor/PlayfieldTool.h"

#include "document/MapDocument.h"
#include "editor/MapViewGeometry.h"

namespace moxel {

namespace {

bool Same(const Playfield& a, const Playfield& b) {
    return a.originX == b.originX && a.originZ == b.originZ && a.aspect == b.aspect;
}

} // namespace

void PlayfieldTool::Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool) {
    const MapPoint p = ViewToMap(host.View(), x, y);
    const WorldPoint world = MapToWorld(p.u, p.v);
    Playfield playfield = PlayfieldOf(host.Document().environment);
    playfield.MoveOriginTo(world.x, world.z);
    Change(host, playfield);
}

void PlayfieldTool::Release(MapToolHost& host) {
    Finish(host);
}

bool PlayfieldTool::Key(MapToolHost& host, ViewKey key, std::int32_t, std::int32_t) {
    if (key != ViewKey::PadPlus && key != ViewKey::PadMinus)
        return false;
    Playfield playfield = PlayfieldOf(host.Document().environment);
    if (key == ViewKey::PadPlus)
        playfield.Grow();
    else
        playfield.Shrink();
    Change(host, playfield);
    Finish(host);
    return true;
}

void PlayfieldTool::Change(MapToolHost& host, const Playfield& playfield) {
    MapDocument& document = host.Document();
    const Playfield old = PlayfieldOf(document.environment);
    if (!Same(old, playfield)) {
        // Only the value before the first change is kept, so a drag from A over B to C is reported
        // as one change from A to C.
        if (!before)
            before = old;
        SetPlayfield(document.environment, playfield);
    }
    host.Redraw();
}

void PlayfieldTool::Finish(MapToolHost& host) {
    if (!before)
        return;
    MapDocument& document = host.Document();
    const PlayfieldChange change{*before, PlayfieldOf(document.environment)};
    before.reset();
    document.ComputeSlopeMap();
    host.Redraw();
    // Moved away and back within one drag: the playfield is as it was.
    if (!Same(change.before, change.after))
        host.EditFinished(change);
}

} // namespace moxel
