#pragma once
// The Entity Instance page: an entity of the mission.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_EntityInstanceList : public ParamPageWidget {
public:
    CParam_EntityInstanceList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
