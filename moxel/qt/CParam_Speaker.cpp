/*
 * Puts a caption over combo 1140, unfilled by this constructor; the stretch below them takes the
 * spare height.
 */
#include "qt/CParam_Speaker.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Speaker::CParam_Speaker(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Movie"));
    layout->addWidget(Combo(1140));
    layout->addStretch();
}

} // namespace moxel
