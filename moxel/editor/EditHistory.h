#pragma once
// The open map's edit history: every edit that changes what a save writes is one step, which
// Undo takes back and Redo does again, in order. A step holds what its edit changed, not a
// copy of the map. The history keeps the latest kMaxSteps steps within kMaxBytes, dropping
// the oldest first, and knows whether the map is as it was last loaded or saved.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace moxel {

class MapDocument;

class EditStep {
public:
    virtual ~EditStep() = default;
    // What Undo and Redo call it in the menu: "Paint", "Delete Action".
    virtual std::string Name() const = 0;
    // Puts the map back as it was before the edit; the map is as the edit (or Redo) left it.
    virtual void Undo(MapDocument& document) = 0;
    // Does the edit again; the map is as Undo left it.
    virtual void Redo(MapDocument& document) = 0;
    // The memory the step holds, with itself.
    virtual std::size_t Bytes() const = 0;
};

class EditHistory {
public:
    static constexpr std::size_t kMaxSteps = 500;
    static constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

    // A finished edit: the steps undone before it go, and the oldest steps beyond the limits
    // (the newest step stays, however large).
    void Add(std::unique_ptr<EditStep> step);
    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    // The step Undo or Redo would run; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // False, with nothing done, when there is no step.
    bool Undo(MapDocument& document);
    bool Redo(MapDocument& document);

    // No steps, and the map as it is counts as the one on disk: a map just made or loaded.
    void Clear();
    // The map as it is now is the one on disk (a save).
    void MarkSaved();
    // No state the history can reach is on disk (a copy recovered after a crash).
    void MarkNothingSaved();
    // Whether the map differs from the one on disk: the history stands elsewhere than at the
    // last load or save.
    bool Modified() const;

    // Changes with every step added, undone or done again and with every Clear, to a number
    // it never had before: the map is as it was at a revision only while it stays.
    std::uint64_t Revision() const { return revision; }

    std::size_t StepCount() const { return steps.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    struct Entry {
        std::unique_ptr<EditStep> step;
        std::size_t bytes = 0;
    };
    // The position counted from the first step ever added, so that it stays what it was while
    // the oldest steps go.
    std::uint64_t Position() const { return dropped + done; }
    void Recount(Entry& entry);
    void DropOldest();

    std::deque<Entry> steps;
    // steps[0, done) are done, the rest undone.
    std::size_t done = 0;
    std::uint64_t dropped = 0;
    std::size_t bytes = 0;
    // Where the map on disk stands; none when no position reaches it.
    std::optional<std::uint64_t> saved = 0;
    std::uint64_t revision = 0;
};

} // namespace moxel
