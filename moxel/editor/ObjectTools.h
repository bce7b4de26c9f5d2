#pragma once
// PropEdit and ObjectEdit: dragging a prop or a mission object of the current script, and the
// keys Ins, Del and Home on them. A press picks what lies under the pointer and moves its
// centre there at once; the release ends the drag and reports the move. Ins places what the
// tool panel's tree has selected, whatever the mode.

#include "editor/MapTool.h"
#include "scripting/MissionObject.h"
#include "terrain/MapGeometry.h"

#include <cstdint>

namespace moxel {

inline constexpr const char* kNoObjectTypeSelected = "No object type selected";

class ObjectDragTool : public MapTool {
public:
    void Press(MapToolHost& host, std::int32_t x, std::int32_t y, bool moving) override;
    void Release(MapToolHost& host) override;
    bool Key(MapToolHost& host, ViewKey key, std::int32_t x, std::int32_t y) override;

    // The object under the drag; null between drags.
    MissionObject* Dragged() const { return dragged; }
    // The object the last press picked; it may have gone since (ask the document).
    const MissionObject* LastPicked() const { return lastPicked; }
    // After objects went with their actions or scripts: a dragged one is let go.
    void ForgetVanished(const MapDocument& document);

    // Ins: the object type selected in the tool panel's tree, at view pixel (x, y) of the
    // map; "No object type selected" when there is none or the point is off the map.
    static void InsertAt(MapToolHost& host, std::int32_t x, std::int32_t y);

protected:
    // The prop or object under map point p, or null.
    virtual MissionObject* Pick(MapDocument& document, MapPoint p) = 0;
    // Del and Home at view pixel (x, y).
    virtual void DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) = 0;
    virtual void EditAt(MapToolHost& host, std::int32_t x, std::int32_t y) = 0;

    MissionObject* dragged = nullptr;

private:
    const MissionObject* lastPicked = nullptr;
    ObjectPlacement dragStart;
};

class PropTool : public ObjectDragTool {
protected:
    MissionObject* Pick(MapDocument& document, MapPoint p) override;
    void DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) override;
    void EditAt(MapToolHost& host, std::int32_t x, std::int32_t y) override;
};

class ObjectTool : public ObjectDragTool {
public:
    // Edit Object in any mode but PropEdit: the mode becomes ObjectEdit and the action that
    // owns the object under the pointer is edited; the click that closes its editor is
    // ignored.
    void EditAt(MapToolHost& host, std::int32_t x, std::int32_t y) override;

protected:
    MissionObject* Pick(MapDocument& document, MapPoint p) override;
    void DeleteAt(MapToolHost& host, std::int32_t x, std::int32_t y) override;
};

} // namespace moxel
