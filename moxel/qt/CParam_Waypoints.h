#pragma once
// The Waypoints page: the route is placed on the map through its "Graphic" button.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Waypoints : public ParamPageWidget {
public:
    CParam_Waypoints(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
