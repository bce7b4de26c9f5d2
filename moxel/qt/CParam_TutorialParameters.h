#pragma once
// The Parameters page: the parameter string of a tutorial step.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_TutorialParameters : public ParamPageWidget {
public:
    CParam_TutorialParameters(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
