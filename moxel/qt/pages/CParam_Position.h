#pragma once
// The Position page: a world position, typed, taken from the entity chosen as self, or placed on
// the map through "Graphic".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_Position : public ParamPageWidget {
public:
    CParam_Position(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
