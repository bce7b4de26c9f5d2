/*
 * Builds a column of heading and combo 1057, held at the top by a stretch that fills the height
 * below.
 */
#include "qt/CParam_FallbackOrder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_FallbackOrder::CParam_FallbackOrder(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Fallback Order"));
    layout->addWidget(Combo(1057));
    layout->addStretch();
}

} // namespace moxel
