#pragma once
// The page of positional special equipment.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_SpecEqPositionList : public ParamPageWidget {
public:
    CParam_SpecEqPositionList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
