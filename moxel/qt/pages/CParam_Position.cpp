#include "qt/pages/CParam_Position.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Position::CParam_Position(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("X Y Z"), this);
    auto* fields = new QHBoxLayout(group);
    fields->addWidget(Edit(1028));
    fields->addWidget(Edit(1029));
    fields->addWidget(Edit(1030));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button(1054));
    buttons->addWidget(Button(1055));
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

} // namespace moxel
