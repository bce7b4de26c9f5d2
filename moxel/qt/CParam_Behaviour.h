#pragma once
// The Behaviour page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Behaviour : public ParamPageWidget {
public:
    CParam_Behaviour(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
