#pragma once
// The map view's controller: it hands the view's presses, drags, releases and keys to the tool
// of the current edit mode (editor/MapTools.h), does what every mode shares (scrolling, zoom,
// Edit and Clone Object and the context menu's commands), and draws the view into the
// display's screen bitmap and presents it. The keys that insert, delete, edit and clone add
// what they changed to the map's history as one step. The view widget forwards its events
// here and shows what the display presents; it decides nothing itself.
//
// The controller works on the process's application state and its open map; the display is
// the process-wide one (nothing is drawn while there is none).

#include "editor/AppState.h"
#include "editor/ClipboardCommands.h"
#include "editor/MapTool.h"
#include "editor/MapTools.h"
#include "editor/UserInterface.h"
#include "editor/ViewController.h"

#include <cstdint>
#include <functional>

namespace moxel {

class ToolPanelModel;
struct OverviewFrame;

class MapViewController : public ViewController, private MapToolHost {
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
    void MiddleButtonDown(std::int32_t x, std::int32_t y) override;
    void MiddleButtonUp() override;
    void Wheel(std::int32_t x, std::int32_t y, int steps) override;
    // What the tool drew on the window goes.
    void MouseLeft() override;
    // The click that closed the menu is not taken as a click on the map.
    void ContextMenuClosed() override;
    // The context menu's commands do what Ins, Del, Home and End do, at the last right press;
    // Whole Map shows the whole map at zoom 1.
    void RunViewCommand(std::int32_t commandId) override;

    // The tool panel's texture previews and overview map, drawn at every redraw by the panel's
    // window (which owns their pictures). None by default.
    using ToolPanelPainter = std::function<void(ToolPanelModel& panel, const OverviewFrame& view)>;
    void SetToolPanelPainter(ToolPanelPainter painter) { panelPainter = std::move(painter); }

private:
    // MapToolHost.
    AppState& State() override { return state; }
    MapDocument& Document() override { return *state.document; }
    MapViewState& View() override { return state.mapView; }
    UserInterface& Ui() override { return ui; }
    std::int32_t ViewWidth() const override { return width; }
    std::int32_t ViewHeight() const override { return height; }
    void Edited(bool showScript) override;
    void EditFinished(const MapEdit& edit) override;

    bool MapShown() const { return state.MapOpen() && state.document; }
    MapTool* CurrentTool() const { return state.tools->For(state.editMode); }
    // The key as the tool of the mode and what every mode shares take it.
    bool HandleKey(ViewKey key, std::int32_t x, std::int32_t y);
    // The keys every mode shares; false for the others.
    bool SharedKey(ViewKey key, std::int32_t x, std::int32_t y);
    void Zoom(std::int32_t x, std::int32_t y, bool zoomIn);
    // After a change of the zoom: the texture cells' pictures for it, then a redraw.
    void ZoomChanged();
    // End: an entity of the current script under the pointer, else a prop.
    void CloneObjectAt(std::int32_t x, std::int32_t y);

    AppState& state;
    UserInterface& ui;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t screenLeft = 0;
    std::int32_t screenTop = 0;
    ToolPanelPainter panelPainter;
    // What Copy would take when the pointer last moved; the commands follow its changes.
    CopySource copySource;
    // The view saw a left press whose release has not come yet.
    bool leftPressed = false;
    // A middle-button drag, and where the pointer was at its last step.
    bool panning = false;
    std::int32_t panX = 0;
    std::int32_t panY = 0;
};

} // namespace moxel
