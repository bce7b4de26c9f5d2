/*
 * Places three bound fields in a row and two bound buttons beneath them, leaving their content and
 * effects to the base class and the dialog.
 */
#include "qt/pages/CParam_Position.h"

#include "editor/ActionEditorPages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace moxel {

CParam_Position::CParam_Position(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog, OwnLayout{}) {
    using P = PositionPage;
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("X Y Z"), this);
    auto* fields = new QHBoxLayout(group);
    fields->addWidget(Edit(P::kX));
    fields->addWidget(Edit(P::kY));
    fields->addWidget(Edit(P::kZ));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button(P::kGraphic));
    buttons->addWidget(Button(P::kFromSelf));
    buttons->addStretch();
    layout->addLayout(buttons);
    // Takes up the spare height, so that the controls stay at the top.
    layout->addStretch();
}

} // namespace moxel
