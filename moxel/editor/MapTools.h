#pragma once
// The map view's tools for the open map, one per edit mode. Made with each map and gone with
// it; the map tells them when its objects go with deleted actions or scripts.

#include "document/EditMode.h"
#include "document/MapDocument.h"
#include "editor/MeasureTool.h"
#include "editor/ObjectTools.h"
#include "editor/PlayfieldTool.h"
#include "editor/PointTool.h"
#include "editor/TextureTool.h"

namespace moxel {

class MapTools final : public ObjectReferences {
public:
    // The tool of the mode; null for None.
    MapTool* For(EditMode mode);

    // Lets go of the objects that are no longer the map's.
    void ForgetVanishedObjects(const MapDocument& document) override;
    // The whole picture was presented again, over what any tool had drawn on the window.
    void Redrawn();

    TextureTool texture;
    PropTool props;
    ObjectTool objects;
    PointTool points;
    MeasureTool measure;
    PlayfieldTool playfield;
};

} // namespace moxel
