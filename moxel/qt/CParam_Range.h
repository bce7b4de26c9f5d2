#pragma once
// The Range page: a distance in metres.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Range : public ParamPageWidget {
public:
    CParam_Range(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
