#pragma once
// The Target Script page: a script of the mission, or "<no script>".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_ScriptList : public ParamPageWidget {
public:
    CParam_ScriptList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
