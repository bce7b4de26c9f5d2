#pragma once
// A named, ordered list of actions: the unit of a mission's behaviour that triggers and other
// scripts run. The script owns its actions; it also does the map view's object editing for
// the objects its actions own.

#include "scripting/Action.h"
#include "scripting/ObjectView.h"
#include "scripting/RegistryItem.h"
#include "terrain/MapGeometry.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

struct EntityType;
class MissionObject;
class OutputFile;
class PointList;
class ScriptContainer;
class TextList;

class Script : public RegistryItem {
public:
    Script(std::string scriptName, ScriptContainer* owner);
    ~Script() override;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    const std::string& GetName() const override { return name; }
    // Renames the script; references to it are pointers and follow.
    void SetName(const std::string& text) { name = text; }
    ScriptContainer* GetContainer() const { return container; }
    bool IsShown() const { return shown != 0; }
    void SetShown(bool value) { shown = value ? 1 : 0; }

    const std::vector<std::unique_ptr<Action>>& Actions() const { return actions; }
    std::size_t ActionCount() const { return actions.size(); }
    // None for a position outside the list.
    Action* ActionAt(int index) const;
    int IndexOfAction(const Action* action) const;
    void AppendAction(std::unique_ptr<Action> action);
    // Inserts before position `index` (appends past the end): the edit history puts an
    // action back where it was.
    Action* InsertAction(int index, std::unique_ptr<Action> action);
    // Hands over every action, leaving the script empty.
    std::vector<std::unique_ptr<Action>> TakeActions();

    // The point list the map's point editing changes: the one of the action created or
    // edited last in this script; none at first and after its action went.
    PointList* CurrentPointList() const { return currentPointList; }
    // The action whose list that is; none with the list.
    Action* CurrentPointListOwner() const { return currentPointListOwner; }
    void SetCurrentPointList(Action* owner);

    // Reads actions up to "ENDSCRIPT" or the end of the file.
    void Read(std::FILE* file, const ScriptTexts& texts);
    // "SCRIPT", the name, the action records, "ENDSCRIPT"; false when an action fails.
    bool Write(OutputFile& file);
    // The same text, with the messages of records left out in `leftOut`.
    bool Write(std::string& text, std::vector<std::string>& leftOut);
    // Every action is tied, also after one failed; false when any failed.
    bool TiePointers();

    // A new action from the editor's values, appended; its point list becomes current.
    bool NewAction(int actionType, const ActionValues& values);
    // The edit protocol on the action at `index`; false for a bad position.
    bool EditActionAt(int index);
    // Deletes the action with the release cascade over all scripts.
    bool DeleteActionAt(int index);
    bool DeleteAction(Action* action);
    void FillActionList(TextList& list) const;

    // The map view's object editing.
    bool AddEntityAt(const EntityType* type, MapPoint point);
    bool AddDropZoneAt(MapPoint point);
    // The first object hit in action order, else the pick's near candidate.
    MissionObject* ObjectAt(MapPoint point) const;
    // `selection` is the view's selected object; it is cleared when that object goes.
    bool DeleteObjectAt(MapPoint point, MissionObject*& selection);
    bool EditObjectAt(MapPoint point);
    bool CloneObjectAt(MapPoint point);
    void RefreshObjectPositions();

    void Draw(bool dimmed, const ObjectView& view) const;

    // Removes and destroys the action, with no release; the container's cascade uses it.
    void DestroyAction(Action* action);

    // The action whose object is `object`, or none.
    Action* OwnerOfObject(const MissionObject* object) const;

private:
    std::string name;
    ScriptContainer* container;
    std::uint8_t shown = 1;
    std::vector<std::unique_ptr<Action>> actions;
    PointList* currentPointList = nullptr;
    Action* currentPointListOwner = nullptr;
};

// Runs the action editor over the action's values; OK puts them back. The point list of
// the action becomes the script's current one when `makePointListCurrent` is set.
void EditAction(Action& action, Script& script, bool makePointListCurrent);

// "DROPZONE %d" numbering of drop zones added on the map; it runs for the whole editor
// session (tests reset it).
void ResetDropZoneCounter();

} // namespace moxel
