#pragma once
// The SoundTrack page: a soundtrack, or "<none>".

#include "qt/pages/ParamPageWidget.h"

namespace moxel {

class CParam_SoundTrack : public ParamPageWidget {
public:
    CParam_SoundTrack(ParamPage& page, ActionEditorDialog& dialog);
};

} // namespace moxel
