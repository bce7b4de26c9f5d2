/*
 * Shows a caption, a summary of the nested pages' titles and button 1056; the constructor leaves
 * both labels empty, and Refresh fills them from the page.
 */
#include "qt/CParam_Properties.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "editor/ActionEditorPages.h"

namespace moxel {

CParam_Properties::CParam_Properties(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("caption"));
    layout->addWidget(caption);
    contents = new QLabel(this);
    contents->setObjectName(QStringLiteral("contents"));
    layout->addWidget(contents);
    layout->addWidget(Button(1056));
    layout->addStretch();
}

// The cast is unchecked, so this widget must only be built over a PropertiesPage. Nested titles
// "Name" and "Range" show as "Name, Range"; no nested pages clears the label.
void CParam_Properties::Refresh() {
    ParamPageWidget::Refresh();
    const auto& page = static_cast<PropertiesPage&>(Page());
    caption->setText(ToQt(page.Caption()));
    QStringList titles;
    for (const ParamPage* nested : page.NestedPages())
        titles << ToQt(nested->Title());
    contents->setText(titles.join(QStringLiteral(", ")));
}

} // namespace moxel
