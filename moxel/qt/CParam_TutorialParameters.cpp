/*
 * Puts a caption over single-line edit 1142; the string is not checked here, and the stretch keeps
 * both on top.
 */
#include "qt/CParam_TutorialParameters.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_TutorialParameters::CParam_TutorialParameters(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Parameter string"));
    layout->addWidget(Edit(1142));
    layout->addStretch();
}

} // namespace moxel
