/*
 * Shows one of two lists, the matches of the field's text or the actions that use one object, and
 * goes to the row the designer picks. The pointer usagesOf tells which: typing clears it,
 * ShowUsages sets it, and Refresh reads it to rebuild the right list. Both ways end in Show, which
 * keeps the widget's rows in step with `found`, so that Choose can take a row number as an index.
 */
#include "qt/FindBar.h"

#include "editor/AppState.h"
#include "editor/MissionNavigation.h"
#include "scripting/MissionObject.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace moxel {

namespace {

// Search turns the field's text into Latin-1 bytes as well, so labels and queries share one
// encoding.
QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString Counted(std::size_t n) {
    return n == 1 ? QString("1 match") : QString("%1 matches").arg(n);
}

} // namespace

FindBar::FindBar(AppState& appState, QWidget* parent)
    : QDockWidget("Find", parent), state(appState) {
    setObjectName("FindBar");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 2, 5, 5);
    auto* row = new QHBoxLayout;
    field = new QLineEdit(panel);
    field->setObjectName("FindField");
    field->setPlaceholderText("Names, descriptions and texts of the mission");
    field->setClearButtonEnabled(true);
    summary = new QLabel(panel);
    row->addWidget(field, 1);
    row->addWidget(summary);
    layout->addLayout(row);
    list = new QListWidget(panel);
    list->setObjectName("FindMatches");
    layout->addWidget(list, 1);
    setWidget(panel);

    // textEdited comes from the designer's editing, not from setText, so a list of usages ends
    // only when somebody really types.
    connect(field, &QLineEdit::textEdited, this, [this] {
        usagesOf = nullptr;
        Search();
    });
    // With no current row Enter takes the first match; on an empty list Choose drops row 0.
    connect(field, &QLineEdit::returnPressed, this,
            [this] { Choose(list->currentRow() < 0 ? 0 : list->currentRow()); });
    // Refilling the list moves its current row too; without the flag that would carry the designer
    // off to a match nobody chose.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling)
            Choose(row);
    });
    // The current row does not change when it is activated again, so this is the way back to a
    // match already selected.
    connect(list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Choose(list->row(item)); });
    field->installEventFilter(this);
    hide();
}

void FindBar::Open() {
    show();
    raise();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
    // Refresh does nothing while the bar is hidden, so the field's matches may be out of date by
    // now.
    if (!usagesOf)
        Search();
}

void FindBar::ShowUsages(const MissionObject& object) {
    usagesOf = &object;
    // Must come before Refresh, which returns at once while the bar is not visible.
    show();
    raise();
    Refresh();
    list->setFocus(Qt::OtherFocusReason);
}

void FindBar::Refresh() {
    if (!isVisible())
        return;
    if (!usagesOf) {
        Search();
        return;
    }
    // A change of the map may have removed the object, so the document is asked before the pointer
    // is dereferenced below.
    if (!state.document || !state.document->HoldsObject(usagesOf)) {
        usagesOf = nullptr;
        Show({}, QString());
        return;
    }
    Show(ListUsages(*usagesOf, *state.document), Text(UsagesTitle(*usagesOf)) + ": ");
}

void FindBar::Forget() {
    // Cleared before Show, which reads it to decide whether the summary is blank.
    usagesOf = nullptr;
    Show({}, QString());
}

void FindBar::Search() {
    const QByteArray query = field->text().toLatin1();
    std::vector<FindMatch> matches;
    if (state.MapOpen() && state.document)
        matches = FindInMission(std::string(query.constData(), std::size_t(query.size())),
                                *state.document);
    Show(std::move(matches), QString());
}

void FindBar::Show(std::vector<FindMatch> matches, const QString& what) {
    // An unchanged list keeps the designer's place in it.
    bool same = matches.size() == found.size() && std::size_t(list->count()) == found.size();
    for (std::size_t i = 0; same && i < matches.size(); ++i)
        same = matches[i].label == found[i].label;
    // Taken over even when the labels are the same, since equal labels may now stand for other
    // actions.
    found = std::move(matches);
    if (!same) {
        filling = true;
        list->clear();
        for (const FindMatch& match : found) {
            auto* item = new QListWidgetItem(Text(match.label), list);
            item->setToolTip(item->text());
        }
        filling = false;
    }
    summary->setText(field->text().isEmpty() && !usagesOf ? QString()
                                                          : what + Counted(found.size()));
}

// Clearing the selection reports row -1, which ends here.
void FindBar::Choose(int row) {
    if (row < 0 || std::size_t(row) >= found.size())
        return;
    // A match whose action went since is not followed; the list is searched again.
    if (!GoToMatch(state, found[std::size_t(row)]))
        Refresh();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down && list->count() > 0) {
            list->setFocus(Qt::TabFocusReason);
            // This also goes to the first match, through currentRowChanged.
            if (list->currentRow() < 0)
                list->setCurrentRow(0);
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace moxel
