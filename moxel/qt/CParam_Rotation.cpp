/*
 * One column of caption, edit 1077 and check box 1104, held at the top by the stretch that ends
 * it.
 */
#include "qt/CParam_Rotation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Rotation::CParam_Rotation(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Rotation (degrees)"));
    layout->addWidget(Edit(1077));
    layout->addWidget(Check(1104));
    layout->addStretch();
}

} // namespace moxel
