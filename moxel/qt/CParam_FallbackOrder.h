#pragma once
// The Fallback Order page; its choice decides the pages of the Properties page.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_FallbackOrder : public ParamPageWidget {
public:
    CParam_FallbackOrder(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
