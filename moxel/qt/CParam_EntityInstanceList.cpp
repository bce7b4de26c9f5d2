/*
 * Puts the heading and combo 1025 in one column; the closing stretch absorbs extra height instead
 * of spreading the two apart.
 */
#include "qt/CParam_EntityInstanceList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_EntityInstanceList::CParam_EntityInstanceList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Entity Instance"));
    layout->addWidget(Combo(1025));
    layout->addStretch();
}

} // namespace moxel
