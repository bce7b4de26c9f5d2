/*
 * Keeps one tool for each edit mode and finds it by mode, so a tool's own state survives while
 * another mode is current.
 */
#include "editor/MapTools.h"

namespace moxel {

MapTool* MapTools::For(EditMode mode) {
    switch (mode) {
    case EditMode::TextureEdit:
        return &texture;
    case EditMode::PropEdit:
        return &props;
    case EditMode::ObjectEdit:
        return &objects;
    case EditMode::PointEdit:
        return &points;
    case EditMode::Measure:
        return &measure;
    case EditMode::PlayfieldEdit:
        return &playfield;
    case EditMode::None:
        break;
    }
    return nullptr;
}

void MapTools::ForgetVanishedObjects(const MapDocument& document) {
    props.ForgetVanished(document);
    objects.ForgetVanished(document);
    points.Forget();
}

void MapTools::Redrawn() {
    // None is left out of the list because For gives null for it, and the result is used without a
    // check.
    for (EditMode mode : {EditMode::TextureEdit, EditMode::PropEdit, EditMode::ObjectEdit,
                          EditMode::PointEdit, EditMode::Measure, EditMode::PlayfieldEdit})
        For(mode)->Redrawn();
}

} // namespace moxel
