/*
 * Walks a cursor, done, along a deque of steps: Undo moves it back and runs that step's Undo, Redo
 * runs the next step's Redo and moves it on, Add cuts the undone tail and appends. Whether the map
 * is modified is decided by comparing positions, not by looking at the map.
 */
#include "editor/EditHistory.h"

#include <utility>

namespace moxel {

void EditHistory::Add(std::unique_ptr<EditStep> step) {
    if (!step)
        return;
    while (steps.size() > done) {
        bytes -= steps.back().bytes;
        steps.pop_back();
    }
    // The state saved was one of those undone: no position reaches it any more.
    if (saved && *saved > Position())
        saved.reset();
    ++revision;
    Entry entry{std::move(step), 0};
    Recount(entry);
    steps.push_back(std::move(entry));
    ++done;
    // Adding to 500 steps makes 501, so one goes. The size test leaves the last step in place, so
    // a single huge step cannot empty the deque.
    while (steps.size() > kMaxSteps || (bytes > kMaxBytes && steps.size() > 1))
        DropOldest();
}

void EditHistory::DropOldest() {
    bytes -= steps.front().bytes;
    steps.pop_front();
    --done;
    ++dropped;
    // Saved at position 0 with one step dropped: undoing everything now ends at position 1, so the
    // saved state is out of reach.
    if (saved && *saved < dropped)
        saved.reset();
}

void EditHistory::Recount(Entry& entry) {
    bytes -= entry.bytes;
    entry.bytes = entry.step->Bytes();
    bytes += entry.bytes;
}

std::string EditHistory::UndoName() const {
    return CanUndo() ? steps[done - 1].step->Name() : std::string();
}

std::string EditHistory::RedoName() const {
    return CanRedo() ? steps[done].step->Name() : std::string();
}

bool EditHistory::Undo(MapDocument& document) {
    if (!CanUndo())
        return false;
    Entry& entry = steps[--done];
    ++revision;
    entry.step->Undo(document);
    // A step that swaps what it holds with the map may hold more or less afterwards.
    Recount(entry);
    return true;
}

bool EditHistory::Redo(MapDocument& document) {
    if (!CanRedo())
        return false;
    Entry& entry = steps[done++];
    ++revision;
    entry.step->Redo(document);
    Recount(entry);
    return true;
}

void EditHistory::Clear() {
    ++revision;
    steps.clear();
    done = 0;
    dropped = 0;
    bytes = 0;
    saved = 0;
}

void EditHistory::MarkSaved() {
    saved = Position();
}

void EditHistory::MarkNothingSaved() {
    saved.reset();
}

bool EditHistory::Modified() const {
    return !saved || *saved != Position();
}

} // namespace moxel
