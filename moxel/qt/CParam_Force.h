#pragma once
// The Force page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Force : public ParamPageWidget {
public:
    CParam_Force(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
