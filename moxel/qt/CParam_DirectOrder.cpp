/*
 * Builds a single column of heading and combo 1012, with a stretch last so that spare height
 * gathers below them.
 */
#include "qt/CParam_DirectOrder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_DirectOrder::CParam_DirectOrder(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Direct Order"));
    layout->addWidget(Combo(1012));
    layout->addStretch();
}

} // namespace moxel
