/*
 * Offers combo 1038 below its heading in one column, and the stretch that follows pushes both to
 * the top.
 */
#include "qt/CParam_PropTypeList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_PropTypeList::CParam_PropTypeList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Prop Type"));
    layout->addWidget(Combo(1038));
    layout->addStretch();
}

} // namespace moxel
