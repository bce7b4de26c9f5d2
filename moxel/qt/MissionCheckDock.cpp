/*
 * Fills a three-column list from the mission checks and turns an activated row back into the
 * finding behind it. Refresh stores the findings and adds one top-level row for each in the same
 * order, so a row's index is also its index in findings, and the activation handler relies on
 * that. The constructor runs no checks, so the list stays empty until Refresh is called.
 */
#include "qt/MissionCheckDock.h"

#include "editor/AppState.h"
#include "editor/MissionCheck.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace moxel {

namespace {

QIcon SeverityIcon(Severity severity) {
    QStyle* style = QApplication::style();
    switch (severity) {
    case Severity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case Severity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case Severity::Note:
        break;
    }
    // Notes land here, as would a value outside the three cases.
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace

MissionCheckDock::MissionCheckDock(AppState& state, QWidget* parent)
    : QDockWidget("Check Mission", parent), state(state) {
    setObjectName("CheckMission");
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    list = new QTreeWidget(body);
    list->setColumnCount(3);
    list->setHeaderLabels({"Severity", "Check", "Message"});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(true);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    refresh = new QPushButton("Refresh", body);
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setWidget(body);

    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = list->indexOfTopLevelItem(item);
        // indexOfTopLevelItem gives -1 for an item that is not a top-level row.
        if (row < 0 || std::size_t(row) >= findings.size())
            return;
        // A bare state would name the constructor's parameter, which the lambda does not capture.
        const int action = GoToFinding(this->state, findings[std::size_t(row)]);
        if (wentToFinding)
            wentToFinding(action);
    });
}

void MissionCheckDock::Refresh() {
    // Findings and rows are replaced together; sorting the list would break their shared
    // numbering.
    findings = CheckOpenMission(state);
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const Finding& f : findings) {
        QString message = QString::fromStdString(f.message);
        // A message "a\nb" is shown as "a b", in the cell and in its tooltip.
        message.replace('\n', ' ');
        auto* item = new QTreeWidgetItem(
            QStringList{SeverityName(f.severity), QString::fromStdString(f.check), message});
        item->setIcon(0, SeverityIcon(f.severity));
        item->setToolTip(2, message);
        items.push_back(item);
    }
    list->addTopLevelItems(items);
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(1);
}

} // namespace moxel
