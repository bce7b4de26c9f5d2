#pragma once
// An action as a save writes it: its type, its record (the parameter lines) and the texts it
// keeps in the localization tables, with the objective names its objective lists are
// numbered by. An action made again from its form saves exactly that record again, so the
// edit history keeps actions it took away or changed as forms rather than as objects, and
// two forms are equal exactly when a save would write the same for both.

#include "scripting/TextTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

class Action;

struct ActionForm {
    std::int32_t type = -1;
    std::string record;
    // Why a save leaves the record out ("" when it writes it), and whether the action could
    // be written at all.
    std::string leftOutReason;
    bool saved = false;
    TextTable messageBoxTexts;
    TextTable objectiveNames;
    TextTable objectiveDescriptions;
    // The names the record's objective indices count in: every registered objective, as the
    // form was taken. Shared by the forms taken at one time.
    std::shared_ptr<const TextTable> objectiveNumbering;

    bool operator==(const ActionForm& other) const;
    std::size_t Bytes() const;
};

// The registered objectives' names, to number the objective lists of forms taken now.
std::shared_ptr<const TextTable> CurrentObjectiveNumbering();

// The form of `action`. Taking it does to the action what a save does: its texts are
// numbered afresh.
ActionForm TakeActionForm(Action& action, std::shared_ptr<const TextTable> objectiveNumbering);

// A new action read from the form, as the current version writes it; none when its class
// cannot make it (the factory's message is shown). Its names are not tied yet.
std::unique_ptr<Action> MakeActionFromForm(const ActionForm& form);
// Ties the names of an action made from `form` (objective lists by the form's numbering);
// false as TiePointers is.
bool TieActionFromForm(Action& action, const ActionForm& form);

} // namespace moxel
