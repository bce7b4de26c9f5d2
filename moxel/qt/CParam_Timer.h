#pragma once
// The Timer page: seconds, with what a message box makes of them.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Timer : public ParamPageWidget {
public:
    CParam_Timer(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
