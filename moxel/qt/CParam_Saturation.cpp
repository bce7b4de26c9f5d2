/*
 * Puts a caption over edit 1111; the closing stretch takes the spare height, so both stay on top.
 */
#include "qt/CParam_Saturation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Saturation::CParam_Saturation(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Saturation"));
    layout->addWidget(Edit(1111));
    layout->addStretch();
}

} // namespace moxel
