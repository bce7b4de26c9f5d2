/*
 * Places edit field 1020 under its heading, with a final stretch that leaves spare height below
 * both.
 */
#include "qt/CParam_Name.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Name::CParam_Name(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Name"));
    layout->addWidget(Edit(1020));
    layout->addStretch();
}

} // namespace moxel
