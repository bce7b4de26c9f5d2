/*
 * Places edit field 1030 beneath a heading; the stretch at the end keeps them from drifting apart
 * vertically.
 */
#include "qt/CParam_Number.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Number::CParam_Number(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Number"));
    layout->addWidget(Edit(1030));
    layout->addStretch();
}

} // namespace moxel
