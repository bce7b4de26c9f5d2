/*
 * Holds a sentence of explanation and button 1054 instead of an input field, with a stretch
 * keeping them at the top.
 */
#include "qt/CParam_Waypoints.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Waypoints::CParam_Waypoints(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Waypoints are placed on the map."));
    layout->addWidget(Button(1054));
    layout->addStretch();
}

} // namespace moxel
