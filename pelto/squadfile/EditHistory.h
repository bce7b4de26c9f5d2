#pragma once
// The squad editor's undo history: every change of what a save writes (the squad lists and the
// mission options) is one step, kept as what it changed rather than as copies of the lists.

#include "squadfile/SquadRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>

namespace pelto {

class SquadFileModel;

// The mission options a file is written by.
struct MissionOptions {
    std::int32_t missionType = 1; // SquadFileModel::kSinglePlayer or kMultiPlayer
    std::int32_t singlePlayerTeam = 1;

    bool operator==(const MissionOptions&) const = default;
};

// `count` equal squads put in at row `index` of the side's list (at its end for an Add).
struct InsertEdit {
    int side = 1;
    std::int32_t index = 0;
    std::int32_t count = 1;
    SquadRecord record;
};
// `count` equal squads taken out from row `index`; `record` is filled in when the edit is done.
struct RemoveEdit {
    int side = 1;
    std::int32_t index = 0;
    std::int32_t count = 1;
    SquadRecord record;
};
// Row `index` becomes `record`; `before` is filled in when the edit is done.
struct ReplaceEdit {
    int side = 1;
    std::int32_t index = 0;
    SquadRecord record;
    SquadRecord before;
};
// The squad at row `from` moves to row `to`.
struct MoveEdit {
    int side = 1;
    std::int32_t from = 0;
    std::int32_t to = 0;
};
// `before` is filled in when the edit is done.
struct OptionsEdit {
    MissionOptions options;
    MissionOptions before;
};

using SquadEdit = std::variant<InsertEdit, RemoveEdit, ReplaceEdit, MoveEdit, OptionsEdit>;

MissionOptions OptionsOf(const SquadFileModel& model);
// The side whose list the edit changes; 0 for an edit of the mission options.
int EditedSide(const SquadEdit& edit);

class EditHistory {
public:
    struct Limits {
        std::size_t maxSteps = 1000;
        std::size_t maxBytes = std::size_t(256) << 20; // the newest step is kept whatever its size
    };

    // `model` must outlive the history.
    explicit EditHistory(SquadFileModel& model) : EditHistory(model, Limits{}) {}
    EditHistory(SquadFileModel& model, Limits limits);

    // Completes the edit from the model, makes it and keeps it as the newest step; the steps
    // that could have been redone are dropped, the oldest when there are too many. Returns
    // the edit as made, or nothing (and the model unchanged) when it is out of range or
    // changes nothing.
    std::optional<SquadEdit> Do(SquadEdit edit);

    bool CanUndo() const { return position > 0; }
    bool CanRedo() const { return position < steps.size(); }
    // Take back the newest step, or make again the step undone last. Each returns the edit
    // made to the model (for Undo, the opposite of the step), or nothing when there is none.
    std::optional<SquadEdit> Undo();
    std::optional<SquadEdit> Redo();

    // No steps, and the model as it is now counts as saved (after New and Open).
    void Clear();
    // The model as it is now is what the file holds.
    void MarkSaved() { saved = position; }
    // True unless the model is as it was at the last Clear or MarkSaved.
    bool IsModified() const { return saved != position; }

    std::size_t StepCount() const { return steps.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    struct Step {
        SquadEdit edit;
        std::size_t bytes;
    };

    SquadFileModel* model;
    Limits limits;
    std::deque<Step> steps;
    std::size_t position = 0; // the steps before it are made
    // The position of the saved state; nothing when that state can no longer be reached.
    std::optional<std::size_t> saved = 0;
    std::size_t bytes = 0;
};

// Makes `edit` on the model as it stands (no completion, no history). False, with the model
// unchanged, when it does not fit the model.
bool ApplyEdit(SquadFileModel& model, const SquadEdit& edit);
// The edit that takes `edit` back.
SquadEdit Opposite(const SquadEdit& edit);

} // namespace pelto
