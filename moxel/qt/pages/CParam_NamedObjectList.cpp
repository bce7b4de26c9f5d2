/*
 * Places a bound drop-down, two buttons and a list by hand, one under another; the base class
 * keeps them in step with the page model.
 */
#include "qt/pages/CParam_NamedObjectList.h"

#include "editor/ActionEditorPages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace moxel {

CParam_NamedObjectList::CParam_NamedObjectList(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog, OwnLayout{}) {
    using P = NamedObjectListPage;
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(P::kGroup));
    // The title comes from the model on every refresh. BindText names no widget, so the group is
    // given its object name separately.
    BindText(P::kGroup, [group](const QString& title) { group->setTitle(title); });
    (new QVBoxLayout(group))->addWidget(Combo(P::kChoice));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button(P::kAdd));
    buttons->addWidget(Button(P::kRemove));
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* chosen = new QGroupBox(QStringLiteral("Selected"), this);
    (new QVBoxLayout(chosen))->addWidget(ListBox(P::kChosen));
    layout->addWidget(chosen);
}

} // namespace moxel
