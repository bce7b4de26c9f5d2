#pragma once
// The Prop Type page: a prop type of the reference data.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_PropTypeList : public ParamPageWidget {
public:
    CParam_PropTypeList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
