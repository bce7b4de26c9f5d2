#pragma once
// The Saturation page: how many of the listed triggers must have fired.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Saturation : public ParamPageWidget {
public:
    CParam_Saturation(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
