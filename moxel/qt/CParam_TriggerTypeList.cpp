/*
 * Puts a caption over combo 1059, with a stretch below; nothing in this constructor reacts to a
 * changed choice.
 */
#include "qt/CParam_TriggerTypeList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_TriggerTypeList::CParam_TriggerTypeList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Trigger Type"));
    layout->addWidget(Combo(1059));
    layout->addStretch();
}

} // namespace moxel
