#pragma once
// The Probability page: a percentage.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Probability : public ParamPageWidget {
public:
    CParam_Probability(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
