#pragma once
// Edit > Cut, Copy and Paste over the application state. What they take follows where the
// designer worked last (AppState::workArea): in the map view the prop under the pointer (or
// the prop picked last) in PropEdit and the object under the pointer, with its action, in
// ObjectEdit; in the actions list the selected action; in the scripts list the shown script
// with all its actions. The clipboard holds them as records (editor/MissionRecords.h), so they
// go between maps and between two running editors. Paste puts props and objects at the
// pointer when the map view is where the designer works, actions into the current script
// after the selected action, scripts in as new scripts. Each command says in the status bar
// what it did, or why it did nothing.

#include "editor/AppState.h"
#include "editor/UserInterface.h"
#include "terrain/MapGeometry.h"

#include <optional>

namespace moxel {

class Action;
class PropObject;
class Script;

// What Copy and Cut take now; all null when there is nothing.
struct CopySource {
    const PropObject* prop = nullptr;
    Action* action = nullptr;
    // A whole script, with its actions.
    Script* script = nullptr;

    bool Empty() const { return !prop && !action && !script; }
    bool operator==(const CopySource&) const = default;
};

CopySource CurrentCopySource(const AppState& state);

// The enabling rules: something to take (Cut never takes "START"), or text on the clipboard.
bool CanCopy(const AppState& state);
bool CanCut(const AppState& state);
bool CanPaste(const AppState& state);

// Where Paste puts props and objects in the map view: the map point under the pointer, or
// the middle of the view when the pointer was never over it.
MapPoint PastePoint(const AppState& state);

// Each is one edit of the map and one step of its history (Copy changes nothing): Cut is
// the copy and the deletion together, Paste everything the clipboard's records add. False
// when nothing was done.
bool CopyToClipboard(AppState& state, UserInterface& ui);
bool CutToClipboard(AppState& state, UserInterface& ui);
bool PasteFromClipboard(AppState& state, UserInterface& ui);

} // namespace moxel
