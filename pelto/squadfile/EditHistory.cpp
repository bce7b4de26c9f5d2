/*
 * Runs changes to the squad lists and mission options as steps that can be undone and redone. Do
 * completes an edit with the data it will take away, applies it to the model and records it; Undo
 * applies the opposite edit and Redo the same one again. The position splits the steps: those
 * before it are in the model, those from it on can be redone. The saved mark is a position too,
 * emptied once that state is out of reach. Recorded indexes fit only if the model's squads and
 * options change through here between steps.
 */
#include "squadfile/EditHistory.h"

#include "squadfile/SquadFileModel.h"

#include <type_traits>

namespace pelto {

namespace {

bool ValidOptions(const MissionOptions& options) {
    return (options.missionType == SquadFileModel::kSinglePlayer ||
            options.missionType == SquadFileModel::kMultiPlayer) &&
           (options.singlePlayerTeam == 1 || options.singlePlayerTeam == 2);
}

// Capacity rather than length is counted, as that is the room the strings hold.
std::size_t RecordBytes(const SquadRecord& record) {
    return record.squad.capacity() + record.configuration.capacity() +
           record.specialWeapon.capacity() + record.specialEquipment.capacity() +
           record.dropShip.capacity();
}

std::size_t EditBytes(const SquadEdit& edit) {
    std::size_t held = sizeof(SquadEdit);
    if (const auto* insert = std::get_if<InsertEdit>(&edit))
        held += RecordBytes(insert->record);
    else if (const auto* remove = std::get_if<RemoveEdit>(&edit))
        held += RecordBytes(remove->record);
    else if (const auto* replace = std::get_if<ReplaceEdit>(&edit))
        held += RecordBytes(replace->record) + RecordBytes(replace->before);
    return held;
}

// Fills in what the edit takes away from the model. False when the edit does not fit the
// model or would change nothing.
bool Complete(const SquadFileModel& model, SquadEdit& edit) {
    // The edit is visited by non-const reference because the branches write the old data into it.
    return std::visit(
        [&model](auto& e) {
            using Kind = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Kind, InsertEdit>) {
                // An index equal to the squad count is allowed and appends.
                return e.count > 0 && e.index >= 0 && e.index <= model.SquadCount(e.side);
            } else if constexpr (std::is_same_v<Kind, RemoveEdit>) {
                const auto& squads = model.Squads(e.side);
                // Taking count from the total also refuses a count above it: with 5 squads and
                // count 2 the last valid index is 3, and with count 6 the bound is -1.
                if (e.count <= 0 || e.index < 0 || e.index > model.SquadCount(e.side) - e.count)
                    return false;
                e.record = squads[static_cast<std::size_t>(e.index)];
                // One record stands for all the rows taken out, so they must be equal.
                for (std::int32_t i = 1; i < e.count; ++i)
                    if (!(squads[static_cast<std::size_t>(e.index + i)] == e.record))
                        return false;
                return true;
            } else if constexpr (std::is_same_v<Kind, ReplaceEdit>) {
                if (e.index < 0 || e.index >= model.SquadCount(e.side))
                    return false;
                e.before = model.Squads(e.side)[static_cast<std::size_t>(e.index)];
                // Replacing a squad with an equal one is refused, so it leaves no empty undo step.
                return !(e.before == e.record);
            } else if constexpr (std::is_same_v<Kind, MoveEdit>) {
                const std::int32_t count = model.SquadCount(e.side);
                return e.from != e.to && e.from >= 0 && e.from < count && e.to >= 0 && e.to < count;
            } else {
                e.before = OptionsOf(model);
                return ValidOptions(e.options) && !(e.options == e.before);
            }
        },
        edit);
}

} // namespace

MissionOptions OptionsOf(const SquadFileModel& model) {
    return {model.missionType, model.singlePlayerTeam};
}

int EditedSide(const SquadEdit& edit) {
    return std::visit(
        [](const auto& e) {
            // Tested at compile time for each kind of edit; one without a side, such as a change
            // of options, gives 0.
            if constexpr (requires { e.side; })
                return e.side;
            else
                return 0;
        },
        edit);
}

bool ApplyEdit(SquadFileModel& model, const SquadEdit& edit) {
    return std::visit(
        [&model](const auto& e) {
            using Kind = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Kind, InsertEdit>) {
                return model.InsertSquads(e.side, e.index, e.count, e.record);
            } else if constexpr (std::is_same_v<Kind, RemoveEdit>) {
                return model.RemoveSquads(e.side, e.index, e.count);
            } else if constexpr (std::is_same_v<Kind, ReplaceEdit>) {
                return model.ReplaceSquad(e.side, e.index, e.record);
            } else if constexpr (std::is_same_v<Kind, MoveEdit>) {
                return model.MoveSquad(e.side, e.from, e.to);
            } else {
                // Checked here as well because Undo and Redo do not pass through Complete, and
                // both fields are assigned directly. Nothing is written unless both values are
                // valid.
                if (!ValidOptions(e.options))
                    return false;
                model.missionType = e.options.missionType;
                model.singlePlayerTeam = e.options.singlePlayerTeam;
                return true;
            }
        },
        edit);
}

// Old and new data swap places, so the opposite of an opposite is the first edit again. Inserting
// 3 rows at index 4 turns into removing 3 at 4, and a move from 2 to 5 into one from 5 to 2.
// Removals and replacements need the data that Complete filled in.
SquadEdit Opposite(const SquadEdit& edit) {
    return std::visit(
        [](const auto& e) -> SquadEdit {
            using Kind = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Kind, InsertEdit>)
                return RemoveEdit{e.side, e.index, e.count, e.record};
            else if constexpr (std::is_same_v<Kind, RemoveEdit>)
                return InsertEdit{e.side, e.index, e.count, e.record};
            else if constexpr (std::is_same_v<Kind, ReplaceEdit>)
                return ReplaceEdit{e.side, e.index, e.before, e.record};
            else if constexpr (std::is_same_v<Kind, MoveEdit>)
                return MoveEdit{e.side, e.to, e.from};
            else
                return OptionsEdit{e.before, e.options};
        },
        edit);
}

// Only the address is kept, so the model must outlive the history.
EditHistory::EditHistory(SquadFileModel& model, Limits limits) : model(&model), limits(limits) {}

// Complete has to run before ApplyEdit, since the old data is gone from the model afterwards. If
// either fails, the recorded steps stay as they were. The edit returned is the completed one.
std::optional<SquadEdit> EditHistory::Do(SquadEdit edit) {
    if (!Complete(*model, edit) || !ApplyEdit(*model, edit))
        return std::nullopt;

    // A new step ends the way back to the steps undone; the saved state may have been one.
    if (saved && *saved > position)
        saved.reset();
    while (steps.size() > position) {
        bytes -= steps.back().bytes;
        steps.pop_back();
    }
    // The size is stored with the step, so dropping the step later takes off exactly what was
    // added here.
    const std::size_t held = EditBytes(edit);
    steps.push_back({edit, held});
    bytes += held;
    ++position;
    // The oldest steps go first, but the newest stays even if it alone exceeds the byte limit.
    // With at most 3 steps, a fourth drops the first and position goes from 4 to 3.
    while (steps.size() > 1 && (steps.size() > limits.maxSteps || bytes > limits.maxBytes)) {
        bytes -= steps.front().bytes;
        steps.pop_front();
        --position;
        // Saved 0 is the state before the oldest step, which undoing can't reach once that step is
        // gone. Any other mark moves down with the position.
        if (saved && *saved == 0)
            saved.reset();
        else if (saved)
            --*saved;
    }
    return edit;
}

std::optional<SquadEdit> EditHistory::Undo() {
    if (!CanUndo())
        return std::nullopt;
    // The last applied step is at position - 1. It stays in the list for Redo, and the position
    // moves only after the model has accepted the change.
    SquadEdit back = Opposite(steps[position - 1].edit);
    if (!ApplyEdit(*model, back))
        return std::nullopt; // the model was changed behind the history's back
    --position;
    return back;
}

std::optional<SquadEdit> EditHistory::Redo() {
    if (!CanRedo())
        return std::nullopt;
    // The step at position is the first one undone.
    const SquadEdit& again = steps[position].edit;
    if (!ApplyEdit(*model, again))
        return std::nullopt;
    ++position;
    return again;
}

void EditHistory::Clear() {
    steps.clear();
    position = 0;
    // With no steps left, the model as it now stands counts as the saved state.
    saved = 0;
    bytes = 0;
}

} // namespace pelto
