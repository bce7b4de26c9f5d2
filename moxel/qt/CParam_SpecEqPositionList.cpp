/*
 * Puts a caption over combo 1115, which gets no entries here, with a stretch below to hold both at
 * the top.
 */
#include "qt/CParam_SpecEqPositionList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_SpecEqPositionList::CParam_SpecEqPositionList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Special Equipment"));
    layout->addWidget(Combo(1115));
    layout->addStretch();
}

} // namespace moxel
