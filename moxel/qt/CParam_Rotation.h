#pragma once
// The Rotation page: degrees, or the editor-wide random rotation.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Rotation : public ParamPageWidget {
public:
    CParam_Rotation(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
