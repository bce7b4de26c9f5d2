/*
 * Puts a caption over combo 1076, unfilled by this constructor, and a stretch that keeps both at
 * the top.
 */
#include "qt/CParam_WeaponList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_WeaponList::CParam_WeaponList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Weapon"));
    layout->addWidget(Combo(1076));
    layout->addStretch();
}

} // namespace moxel
