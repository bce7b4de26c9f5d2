/*
 * Stacks a heading over combo 1037; the trailing stretch takes the spare height, so both stay at
 * the top.
 */
#include "qt/CParam_Behaviour.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Behaviour::CParam_Behaviour(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Behaviour"));
    layout->addWidget(Combo(1037));
    layout->addStretch();
}

} // namespace moxel
