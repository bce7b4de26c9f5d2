#pragma once
// The Text Message page: a text of several lines.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_TextMessage : public ParamPageWidget {
public:
    CParam_TextMessage(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
