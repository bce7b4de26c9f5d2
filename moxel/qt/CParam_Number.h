#pragma once
// The Number page: a whole number (units of a squad, a drop zone's uses, a score).

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Number : public ParamPageWidget {
public:
    CParam_Number(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
