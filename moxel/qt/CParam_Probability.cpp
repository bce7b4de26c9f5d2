/*
 * Asks for the percentage in edit field 1110, whose heading names the unit; a last stretch packs
 * both upwards.
 */
#include "qt/CParam_Probability.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Probability::CParam_Probability(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Probability (percent)"));
    layout->addWidget(Edit(1110));
    layout->addStretch();
}

} // namespace moxel
