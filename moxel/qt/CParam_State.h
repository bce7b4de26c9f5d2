#pragma once
// The State page: one flag, its check box reading "True" or "False".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_State : public ParamPageWidget {
public:
    CParam_State(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
