#pragma once
// One step of a script. Every action type is one class derived from Action (the catalogue in
// scripting/actions/). The first group of virtual operations below is what every action
// does: exchange its values with the action editor, describe itself in the action list, tie
// the names read from the file, let go of what is deleted, give the points the map edits,
// and write its record. A second group of hooks, all with do-nothing defaults, lets the
// script and the script container treat the classes that own objects, texts or script
// references without knowing them: a new class overrides only what it has. Each class reads
// its record with a static Create; scripting/actions/ActionFactory.h makes actions by type.

#include "scripting/ObjectView.h"

#include <cstdio>
#include <memory>
#include <string>

namespace moxel {

class ActionValues;
class MissionObject;
class OutputFile;
class PointList;
class RecordWriter;
class RegistryItem;
class Script;
class TextTable;

// The localization tables an action may take its texts from while it is read.
struct ScriptTexts {
    const TextTable& messageBoxTexts;
    const TextTable& objectiveNames;
    const TextTable& objectiveDescriptions;
};

class Action {
public:
    explicit Action(std::int32_t actionType) : type(actionType) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Takes every parameter from the editor's record (references directly, no names).
    // False when the action needs an entity and the record names none.
    virtual bool PutValues(const ActionValues& values) = 0;
    // Copies every parameter into the record; always true.
    virtual bool GetValues(ActionValues& values) const = 0;
    // The line of the tool panel's action list: the type name alone by default.
    virtual std::string GetDescription() const;
    // Resolves the names read from the file (exact comparison); false when a reference the
    // action cannot do without is missing.
    virtual bool TiePointers() { return true; }
    // A trigger or point objective is about to disappear: drop every reference to it; true
    // when the action has become meaningless and must be deleted.
    virtual bool ReleaseTriggerOrObjective(const RegistryItem* item);
    // The same for an entity, squad or drop zone.
    virtual bool ReleaseMissionObject(const MissionObject* object);
    // The list the map's point editing works on for this action.
    virtual PointList* GetPointList() { return nullptr; }
    // Writes the parameter lines (never the type line). False stops the whole save.
    virtual bool SaveSelf(RecordWriter& out) = 0;

    // Hooks of the script and the container.
    //
    // Draws the action's objects and points on the map.
    virtual void Draw(bool /*dimmed*/, const ObjectView& /*view*/) const {}
    // The object the map view picks, moves and edits through this action.
    virtual MissionObject* PickableObject() const { return nullptr; }
    // The entity or drop zone other actions may refer to; deleting the action releases it.
    virtual MissionObject* OwnedObject() const { return nullptr; }
    // The trigger or point objective other actions may refer to; likewise released.
    virtual RegistryItem* OwnedTriggerOrObjective() const { return nullptr; }
    // Saving, step one: put the action's texts into the localization tables and keep their
    // indices for the record.
    virtual void CollectTexts(TextTable& /*messageBoxTexts*/, TextTable& /*objectiveNames*/,
                              TextTable& /*objectiveDescriptions*/) {}
    // Saving, step two: turn referenced objectives into objective name indices; false when a
    // name is not among the objective names.
    virtual bool TranslateObjectives(const TextTable& /*objectiveNames*/) { return true; }
    // A script is being deleted: drop every reference to it.
    virtual void ForgetScript(const Script* /*script*/) {}
    // `from` (an entity, drop zone, trigger, objective or script) has been replaced by `to`,
    // of the same kind, which takes its place: every reference to it now points at `to`.
    // Only pointers are compared; `from` may be gone already.
    virtual void ReplaceReference(const RegistryItem* /*from*/, RegistryItem* /*to*/) {}
    // The height map changed: owned objects take the terrain height again.
    virtual void RefreshObjectPositions() {}

    // The type line "\t<type name>\n", then SaveSelf. A record that cannot be written whole
    // (see RecordWriter) is left out with a message; false only when SaveSelf fails or the
    // file cannot be written.
    bool Save(OutputFile& file);
    // The record Save writes, into `record`; empty, with the message for it in `leftOut`,
    // when it cannot be written whole. False when SaveSelf fails.
    bool WriteRecord(std::string& record, std::string& leftOut);

    std::int32_t GetType() const { return type; }
    std::string TypeName() const;

private:
    std::int32_t type;
};

} // namespace moxel
