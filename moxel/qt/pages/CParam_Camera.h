#pragma once
// The Camera page: the time of a camera move and its two settings, each a rotation and a position
// that may be placed on the map through "Graphic".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Camera : public ParamPageWidget {
public:
    CParam_Camera(ParamPage& page, ActionEditorDialog& dialog);

private:
    QWidget* Setting(const char* title, int rotationX, int rotationY, int x, int height, int z,
                     int graphic);
};

} // namespace moxel
