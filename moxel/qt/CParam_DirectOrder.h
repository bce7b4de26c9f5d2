#pragma once
// The Direct Order page; its choice decides the pages of the Properties page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_DirectOrder : public ParamPageWidget {
public:
    CParam_DirectOrder(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
