#pragma once
// The Name page: the name of an object, a trigger or a campaign flag.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Name : public ParamPageWidget {
public:
    CParam_Name(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
