#pragma once
// Edit > Find's bar, docked under the map view: a field that searches the mission as the
// designer types, and the list of what matches; choosing a match takes the designer to it.
// The map view's Find Usages fills the same list with the actions that name an object. What
// matches and where a match leads is the editor's (editor/MissionSearch.h,
// editor/MissionNavigation.h); the bar shows it.

#include "editor/MissionSearch.h"

#include <QDockWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace moxel {

struct AppState;
class MissionObject;

class FindBar : public QDockWidget {
public:
    FindBar(AppState& state, QWidget* parent = nullptr);

    // Shown, with the field's text selected for typing over.
    void Open();
    // Shown with the actions that name `object`.
    void ShowUsages(const MissionObject& object);
    // The map changed: the list is searched again (a list of usages of an object that went
    // empties).
    void Refresh();
    // The map goes: nothing of it is listed any more.
    void Forget();

    QLineEdit* Field() const { return field; }
    QListWidget* Matches() const { return list; }
    QLabel* Summary() const { return summary; }
    const std::vector<FindMatch>& Found() const { return found; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void Show(std::vector<FindMatch> matches, const QString& what);
    void Choose(int row);

    AppState& state;
    QLineEdit* field = nullptr;
    QLabel* summary = nullptr;
    QListWidget* list = nullptr;
    std::vector<FindMatch> found;
    // The object whose usages the list shows; null while it shows the field's matches.
    const MissionObject* usagesOf = nullptr;
    bool filling = false;
};

} // namespace moxel
