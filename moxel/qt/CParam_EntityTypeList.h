#pragma once
// The Entity Type page: a type of the reference data.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_EntityTypeList : public ParamPageWidget {
public:
    CParam_EntityTypeList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
