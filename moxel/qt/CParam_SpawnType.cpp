/*
 * Puts a caption over combo 1032, unfilled by this constructor, and a stretch that keeps both at
 * the top.
 */
#include "qt/CParam_SpawnType.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_SpawnType::CParam_SpawnType(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Spawn Type"));
    layout->addWidget(Combo(1032));
    layout->addStretch();
}

} // namespace moxel
