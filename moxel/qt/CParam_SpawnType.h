#pragma once
// The Spawn Type page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_SpawnType : public ParamPageWidget {
public:
    CParam_SpawnType(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
