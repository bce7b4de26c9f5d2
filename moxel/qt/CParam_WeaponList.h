#pragma once
// The Weapon page: a weapon the chosen entity or type may carry.

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_WeaponList : public ParamPageWidget {
public:
    CParam_WeaponList(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
