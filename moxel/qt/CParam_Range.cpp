/*
 * Takes the distance in edit field 1051, with metres stated in the heading; the stretch keeps both
 * at the top.
 */
#include "qt/CParam_Range.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Range::CParam_Range(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Range (metres)"));
    layout->addWidget(Edit(1051));
    layout->addStretch();
}

} // namespace moxel
