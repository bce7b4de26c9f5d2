#pragma once
// The Audio page: a sound of the voice files.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Wave : public ParamPageWidget {
public:
    CParam_Wave(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
