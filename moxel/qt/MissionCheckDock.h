#pragma once
// Check Mission's window, docked below the map view: the findings of the open map, one a row
// with its severity's icon, its check and its message, and a Refresh button that runs the
// checks again. A double-click goes to the finding (the editor decides where); the main
// window then selects its action in the tool panel.

#include "checker/MissionChecker.h"

#include <QDockWidget>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace moxel {

struct AppState;

class MissionCheckDock : public QDockWidget {
public:
    MissionCheckDock(AppState& state, QWidget* parent = nullptr);

    // Runs the checks over the open map and lists what they find.
    void Refresh();
    // Called after a double-click went to a finding, with the action to select (-1: none).
    void SetWentToFinding(std::function<void(int actionIndex)> handler) {
        wentToFinding = std::move(handler);
    }

    QTreeWidget* List() const { return list; }
    QPushButton* RefreshButton() const { return refresh; }
    const std::vector<Finding>& Findings() const { return findings; }

private:
    AppState& state;
    QTreeWidget* list = nullptr;
    QPushButton* refresh = nullptr;
    std::vector<Finding> findings;
    std::function<void(int)> wentToFinding;
};

} // namespace moxel
