#pragma once
// The page of self-affecting special equipment.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_SpecEqList : public ParamPageWidget {
public:
    CParam_SpecEqList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
