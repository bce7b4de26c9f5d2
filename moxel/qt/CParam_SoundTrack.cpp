/*
 * Puts a caption over combo 1073, which gets no entries here; the last stretch absorbs the spare
 * height.
 */
#include "qt/CParam_SoundTrack.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_SoundTrack::CParam_SoundTrack(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("SoundTrack"));
    layout->addWidget(Combo(1073));
    layout->addStretch();
}

} // namespace moxel
