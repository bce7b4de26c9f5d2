#pragma once
// The Named Objects page: an ordered list of objects of one kind (triggers, objectives, scripts,
// drop zones or entities), chosen one by one.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_NamedObjectList : public ParamPageWidget {
public:
    CParam_NamedObjectList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
