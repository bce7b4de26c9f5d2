#pragma once
// The map view as the window toolkit sees it: the view widget turns its events into these
// calls, and the controller decides what they do in the current edit mode and draws the map
// into the display's screen bitmap. Coordinates are view pixels from the client area's
// top-left corner.

#include <cstdint>

namespace moxel {

// The keys the view handles itself; every other key is Other.
enum class ViewKey {
    Escape,
    Left,
    Right,
    Up,
    Down,
    PadPlus, // numeric pad +
    PadMinus,
    Insert,
    Delete,
    Home,
    End,
    Other,
};

class ViewController {
public:
    virtual ~ViewController() = default;

    // The client area's size and the screen position of its top-left corner, whenever they
    // change; followed by a Redraw from the widget.
    virtual void SetGeometry(std::int32_t width, std::int32_t height, std::int32_t screenLeft,
                             std::int32_t screenTop) = 0;
    // Draws the map into the screen bitmap and presents it (nothing without a map).
    virtual void Redraw() = 0;

    // False leaves the key to the toolkit's default handling. (x, y) is the pointer.
    virtual bool KeyDown(ViewKey key, std::int32_t x, std::int32_t y) = 0;
    virtual void LeftButtonDown(std::int32_t x, std::int32_t y) = 0;
    virtual void LeftButtonUp(std::int32_t x, std::int32_t y) = 0;
    virtual void RightButtonDown(std::int32_t x, std::int32_t y) = 0;
    virtual void MouseMove(std::int32_t x, std::int32_t y, bool leftButtonHeld) = 0;
    // The middle button pans the map while it is held.
    virtual void MiddleButtonDown(std::int32_t x, std::int32_t y) { (void)x, (void)y; }
    virtual void MiddleButtonUp() {}
    // The mouse wheel at (x, y): `steps` zoom steps, positive toward the map.
    virtual void Wheel(std::int32_t x, std::int32_t y, int steps) { (void)x, (void)y, (void)steps; }
    // The pointer left the window (the brush outline is no longer on it).
    virtual void MouseLeft() {}
    // The context menu was closed, whatever was chosen.
    virtual void ContextMenuClosed() = 0;

    // Whole Map and the context-menu commands (Insert, Delete, Edit, Clone Object); called
    // only while the command table enables them.
    virtual void RunViewCommand(std::int32_t commandId) = 0;
};

} // namespace moxel
