/*
 * Ties a named objective to one map point, a team, a description and a visibility flag. Files come
 * in three layouts by version, and Create turns them all into the same members, with texts held as
 * strings in memory. Saving takes two steps: CollectTexts puts the name and description into the
 * tables and remembers their indices, then SaveSelf writes those indices. CollectTexts therefore
 * has to run first, against the tables saved with the script.
 */
#include "scripting/actions/ActionAddPointObjective.h"

#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "scripting/TextTable.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

// A negative index or one beyond the table gives no text.
std::string TextForIndex(const TextTable& table, int index) {
    return table.TextAt(index).value_or(std::string());
}

} // namespace

ActionAddPointObjective::ActionAddPointObjective()
    : Action(ActionType::AddPointObjective), objective(std::make_unique<NamedItem>()) {
    // The item is registered while its name is still empty; Create and PutValues rename this same
    // object later, so the registered pointer stays the same.
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Register(RegistryKind::PointObjective, objective.get());
}

// Members are destroyed after this body, so the objective still exists while it is being
// unregistered.
ActionAddPointObjective::~ActionAddPointObjective() {
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Unregister(RegistryKind::PointObjective, objective.get());
}

std::unique_ptr<Action> ActionAddPointObjective::Create(std::FILE* file, const ScriptTexts& texts) {
    auto action = std::make_unique<ActionAddPointObjective>();
    action->team = Record::ReadInt8(file);
    // Files older than 3.211 end after the point, those from 3.211 up to 3.300 hold name and
    // description as text, and those from 3.300 on hold table indices.
    const bool before3211 = IsOlderThan(Version::kV3211);
    const bool before3300 = IsOlderThan(Version::kV3300);
    if (before3300)
        action->objective->SetName(Record::ReadText(file));
    else
        action->objective->SetName(TextForIndex(texts.objectiveNames, Record::ReadInt(file)));
    action->point.ReadPoint2(file);
    // The oldest layout has no description or visibility, so the defaults stand: an empty
    // description and visible.
    if (before3211)
        return action;
    if (before3300) {
        action->description = Record::ReadName(file);
        // One more text follows the description in this layout; it is read and dropped so that the
        // visibility flag is read from its own place.
        Record::ReadText(file);
    } else {
        action->description = TextForIndex(texts.objectiveDescriptions, Record::ReadInt(file));
    }
    action->visible =
        Record::ReadFlag(file, {"true"}, {"false"}, true,
                         "ActionAddPointObjective::Create(): Invalid visibility flag value "
                         "read: %s")
            ? 1
            : 0;
    return action;
}

bool ActionAddPointObjective::PutValues(const ActionValues& values) {
    team = static_cast<std::int8_t>(values.GetTeam());
    objective->SetName(values.GetName());
    // An existing point is moved rather than replaced, so the object in the list stays the same;
    // an empty list gets a new one.
    if (PositionObject* p = point.FirstPoint()) {
        const GroundPoint position = values.GetPosition();
        p->SetWorldPosition(position.x, position.y, position.z);
    } else {
        point.SetOnePoint(values.GetPosition());
    }
    description = values.GetText();
    visible = values.GetState() ? 1 : 0;
    return true;
}

bool ActionAddPointObjective::GetValues(ActionValues& values) const {
    values.SetTeam(team);
    values.SetName(objective->GetName());
    // Without a point, the position already in the values is left alone.
    if (const PositionObject* p = point.FirstPoint())
        values.SetPosition(p->GetWorldPosition());
    values.SetText(description);
    values.SetState(visible != 0);
    return true;
}

std::string ActionAddPointObjective::GetDescription() const {
    return TypeName() + " (" + objective->GetName() + ", " + (visible ? "Visible" : "Invisible") +
           ")";
}

void ActionAddPointObjective::CollectTexts(TextTable& /*messageBoxTexts*/,
                                           TextTable& objectiveNames,
                                           TextTable& objectiveDescriptions) {
    // An index of -1 means the text was not stored, either because its stored form is empty or the
    // table is full. On loading, TextForIndex turns -1 into an empty string.
    nameIndex = objectiveNames.AddStored(objective->GetName());
    descriptionIndex = objectiveDescriptions.AddStored(description);
}

// The order must match what Create reads for files from 3.300 on: team, name index, point,
// description index, visibility.
bool ActionAddPointObjective::SaveSelf(RecordWriter& out) {
    out.Comment("team");
    out.Int(team);
    out.Comment("name index (in .obn file)");
    out.Int(nameIndex);
    point.WritePoint2(out);
    out.Comment("description index (in .obd file)");
    out.Int(descriptionIndex);
    out.Comment("visible");
    out.Flag(visible != 0);
    return true;
}

void ActionAddPointObjective::Draw(bool dimmed, const ObjectView& view) const {
    point.Draw(objective->GetName(), dimmed, view);
}

} // namespace moxel
