#pragma once
// The Movie page: a speaker movie, or "<none>".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Speaker : public ParamPageWidget {
public:
    CParam_Speaker(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
