#pragma once
// The Team page: a team number, with what the numbers mean.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Team : public ParamPageWidget {
public:
    CParam_Team(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
