/*
 * Shows one choice, combo 1026, under its heading; the stretch added last keeps them together at
 * the page's top.
 */
#include "qt/CParam_EntityTypeList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_EntityTypeList::CParam_EntityTypeList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Entity Type"));
    layout->addWidget(Combo(1026));
    layout->addStretch();
}

} // namespace moxel
