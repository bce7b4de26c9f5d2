/*
 * Puts a caption over combo 1050, with a stretch below; the constructor itself adds no entries to
 * the list.
 */
#include "qt/CParam_ScriptList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_ScriptList::CParam_ScriptList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Target Script"));
    layout->addWidget(Combo(1050));
    layout->addStretch();
}

} // namespace moxel
