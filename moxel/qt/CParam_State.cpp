/*
 * Holds check box 1107 alone, without a caption above it; the stretch keeps it at the top.
 */
#include "qt/CParam_State.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_State::CParam_State(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Check(1107));
    layout->addStretch();
}

} // namespace moxel
