#pragma once
// One tool per edit mode: what a left press, a drag, the release and the view's keys do in
// that mode, and what the tool draws over the window. The view controller hands each event to
// the tool of the current mode; what every mode shares (scrolling, zoom, Edit and Clone
// Object) stays with the controller. A tool keeps what its gesture holds and reports each
// finished edit to its host as one step.

#include "editor/MapEdit.h"
#include "editor/ViewController.h"

#include <cstdint>

namespace moxel {

struct AppState;
class MapDocument;
struct MapViewState;
class UserInterface;

// What a tool works with while it handles an event; the tools are called only while a map is
// open.
class MapToolHost {
public:
    virtual AppState& State() = 0;
    virtual MapDocument& Document() = 0;
    virtual MapViewState& View() = 0;
    virtual UserInterface& Ui() = 0;
    // The view's size in pixels.
    virtual std::int32_t ViewWidth() const = 0;
    virtual std::int32_t ViewHeight() const = 0;
    // Draws the whole view at once.
    virtual void Redraw() = 0;
    // An edit succeeded: the tool panel shows the current script again when asked, and the
    // view is drawn at once.
    virtual void Edited(bool showScript) = 0;
    // A gesture ended with a change of the map.
    virtual void EditFinished(const MapEdit& edit) = 0;

protected:
    ~MapToolHost() = default;
};

// Ends the drag of `object`, which began at `start`: a step for the host when it moved.
inline void FinishDrag(MapToolHost& host, MissionObject& object, const ObjectPlacement& start) {
    const MoveEdit move{&object, start, object.GetPlacement()};
    if (Moved(move))
        host.EditFinished(move);
}

class MapTool {
public:
    virtual ~MapTool() = default;
    // A left press at view pixel (x, y); `moving` for a move with the left button held,
    // which is taken as a press at the new place.
    virtual void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) = 0;
    // The left button's release: the gesture ends.
    virtual void Release(MapToolHost& host) { (void)host; }
    // Every pointer move, after what a held button made of it.
    virtual void Move(MapToolHost& host, std::int32_t x, std::int32_t y) {
        (void)host, (void)x, (void)y;
    }
    // A key of the view with the pointer at (x, y); false leaves it to what every mode does.
    virtual bool Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) {
        (void)host, (void)key, (void)x, (void)y;
        return false;
    }
    // Draws what the tool shows directly on the window, over the presented picture.
    virtual void Draw(MapToolHost& host) { (void)host; }
    // The whole picture was presented again, over anything the tool had drawn on the window.
    virtual void Redrawn() {}
    // The pointer left the window: what the tool drew on it goes.
    virtual void Leave(MapToolHost& host) { (void)host; }
};

} // namespace moxel
