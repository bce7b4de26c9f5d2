#pragma once
// The map view's controller: what every key, click and drag does in each edit mode, the
// view's commands (Undo and the context menu's Insert, Delete, Edit and Clone Object), zoom
// and scrolling, and the redraw into the display's screen bitmap with its presentation. The
// view widget forwards its events here and shows what the display presents; it decides
// nothing itself.
//
// The controller works on the process's application state and its open map; the display is
// the process-wide one (nothing is drawn while there is none).

#include <cstdint>
#include <functional>

#include "editor/AppState.h"
#include "editor/MapViewGeometry.h"
#include "editor/UserInterface.h"
#include "editor/ViewController.h"

namespace moxel {

class MissionObject;
class ToolPanelModel;
struct Playfield;

inline constexpr const char* kNoObjectTypeSelected = "No object type selected";
inline constexpr const char* kFailedToInsertPoint = "Failed to insert point";

class MapViewController : public ViewController {
public:
    // Becomes the state's view controller while it lives.
    MapViewController(AppState& state, UserInterface& ui);
    ~MapViewController() override;
    MapViewController(const MapViewController&) = delete;
    MapViewController& operator=(const MapViewController&) = delete;

    // ViewController.
    void SetGeometry(std::int32_t width, std::int32_t height, std::int32_t screenLeft,
                     std::int32_t screenTop) override;
    void Redraw() override;
    bool KeyDown(ViewKey key, std::int32_t x, std::int32_t y) override;
    void LeftButtonDown(std::int32_t x, std::int32_t y) override;
    void LeftButtonUp(std::int32_t x, std::int32_t y) override;
    void RightButtonDown(std::int32_t x, std::int32_t y) override;
    void MouseMove(std::int32_t x, std::int32_t y, bool leftButtonHeld) override;
    // Takes the brush outline off the window.
    void MouseLeft() override;
    // The click that closed the menu is not taken as a click on the map.
    void ContextMenuClosed() override;
    void RunViewCommand(std::int32_t commandId) override;

    // The tool panel's texture previews and overview map, drawn at every redraw by the panel's
    // window (which owns their pictures). None by default.
    using ToolPanelPainter = std::function<void(ToolPanelModel& panel, const MapViewState& view)>;
    void SetToolPanelPainter(ToolPanelPainter painter) { panelPainter = std::move(painter); }

    // The edits behind the keys and the context menu, at view pixel (x, y); each redraws after
    // success and marks the map modified.
    void Undo();
    void InsertObjectAt(std::int32_t x, std::int32_t y);
    void DeleteObjectAt(std::int32_t x, std::int32_t y);
    void EditObjectAt(std::int32_t x, std::int32_t y);
    void CloneObjectAt(std::int32_t x, std::int32_t y);
    void InsertPointAt(std::int32_t x, std::int32_t y);
    void DeletePointAt(std::int32_t x, std::int32_t y);

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }

private:
    MapDocument* Document() const;
    // The press (or a move with the left button held) after the ignore-next-click check.
    void LeftPress(std::int32_t x, std::int32_t y, bool moving);
    void Paint(std::int32_t x, std::int32_t y);
    void DragObject(std::int32_t x, std::int32_t y);
    void DragPoint(std::int32_t x, std::int32_t y);
    void SetMeasurePoint(std::int32_t x, std::int32_t y, bool moving);
    void MovePlayfield(std::int32_t x, std::int32_t y);
    void ChangePlayfield(const Playfield& playfield);
    // A playfield edit ended (button release or key): the slope map follows it.
    void FinishPlayfieldEdit();
    void Zoom(std::int32_t x, std::int32_t y, bool zoomIn);
    void MoveBrushOutline(std::int32_t x, std::int32_t y);
    void EraseBrushOutline();
    void InvertOutline() const;
    // An edit succeeded: the map is modified, the panel shows the current script again when
    // asked, and the view is drawn at once.
    void Edited(bool showScript);
    // Whether `object` is still one of the map's props or one of the scripts' objects.
    bool IsLiveObject(const MissionObject* object) const;

    AppState& state;
    UserInterface& ui;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t screenLeft = 0;
    std::int32_t screenTop = 0;
    ToolPanelPainter panelPainter;
    // The outline as it was inverted on the window, to be inverted back.
    PixelRect outline;
    // Which measure point the current press set, so that a drag moves it; 0 for none.
    int measureDragPoint = 0;
    // Whether the playfield changed since its edit began.
    bool playfieldMoved = false;
};

} // namespace moxel
