#include "qt/pages/CParam_NamedObjectList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/ActionEditorPages.h"

namespace moxel {

CParam_NamedObjectList::CParam_NamedObjectList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("1108"));
    (new QVBoxLayout(group))->addWidget(Combo(1109));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button(1064));
    buttons->addWidget(Button(1065));
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* chosen = new QGroupBox(QStringLiteral("Selected"), this);
    (new QVBoxLayout(chosen))->addWidget(ListBox(1066));
    layout->addWidget(chosen);
}

void CParam_NamedObjectList::Refresh() {
    ParamPageWidget::Refresh();
    group->setTitle(ToQt(static_cast<NamedObjectListPage&>(Page()).GroupTitle()));
}

} // namespace moxel
