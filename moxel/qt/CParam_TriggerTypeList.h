#pragma once
// The Trigger Type page; its choice decides the pages of the Properties page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_TriggerTypeList : public ParamPageWidget {
public:
    CParam_TriggerTypeList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
