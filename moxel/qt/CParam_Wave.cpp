/*
 * Puts a caption over combo 1043, which gets no entries here; the stretch takes the spare height.
 */
#include "qt/CParam_Wave.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Wave::CParam_Wave(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Audio"));
    layout->addWidget(Combo(1043));
    layout->addStretch();
}

} // namespace moxel
