/*
 * Sets combo 1131 under a heading; the stretch after them takes whatever height the page has left
 * over.
 */
#include "qt/CParam_Force.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Force::CParam_Force(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Force"));
    layout->addWidget(Combo(1131));
    layout->addStretch();
}

} // namespace moxel
