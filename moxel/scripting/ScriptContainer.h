#pragma once
// All scripts of the open mission with what they refer to by name: five registries, the two
// placeholder entities that stand for the entity a trigger acted on and the one that set it
// off, and the three localization tables. It reads and writes the script file with its text
// files, ties names into references after reading, keeps references consistent when
// scripts, actions and objects are deleted, and draws the scripts on the map.
//
// One instance per process, made with every new map (CreateScriptContainer) and destroyed
// with it; the script "START" always exists.

#include "datafiles/KeyedList.h"
#include "scripting/ObjectView.h"
#include "scripting/RegistryItem.h"
#include "scripting/Script.h"
#include "scripting/TextTable.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace moxel {

struct EntityType;
class Action;
class DropZoneObject;
class EntityObject;
class TextList;

inline constexpr const char* kStartScriptName = "START";

class ScriptContainer {
public:
    ~ScriptContainer();
    ScriptContainer(const ScriptContainer&) = delete;
    ScriptContainer& operator=(const ScriptContainer&) = delete;

    // Script file and text files. The container must be fresh (only "START"). Load is false
    // when a text file the loaded version needs or the script file cannot be read; Save is
    // false, with no file replaced, when the texts do not fit their tables (FillTextTables),
    // a text file or the script file cannot be written, an objective is not among the
    // objective names, or an action fails to save.
    bool Load(const std::string& scriptPath, const std::string& messageBoxPath,
              const std::string& objectiveNamesPath, const std::string& objectiveDescriptionsPath);
    bool Save(const std::string& scriptPath, const std::string& messageBoxPath,
              const std::string& objectiveNamesPath, const std::string& objectiveDescriptionsPath);
    // Fills the three text tables from the actions as a save stores them. False, after a
    // message naming the table and its limit, when a table cannot hold every text: the texts
    // beyond it would be lost. A mission save asks before it writes its first file.
    bool FillTextTables();

    // The tie pass after reading: every script ties its actions; each script that fails is
    // reported ("Warning! Failed to tie pointers in script named '%s'") and the pass goes on.
    void TiePointers();

    // Scripts, in creation order (the order of the file and of the tool panel's list).
    const std::vector<std::unique_ptr<Script>>& Scripts() const { return scripts; }
    // None for an empty name or when none has it.
    Script* FindScript(const std::string& name) const;
    // None when the name is in use or could not be read back from the file (empty, blanks
    // at either end, a line break, a leading '/' or a "//").
    Script* CreateScript(const std::string& name);
    // CreateScript, the new script put before position `index` of the list (at the end
    // past it): the edit history brings a deleted script back where it was.
    Script* CreateScriptAt(int index, const std::string& name);
    // False for a position outside the list and for "START".
    bool DeleteScriptAt(int index);
    int IndexOfScript(const Script* script) const;
    Script* ScriptAt(int index) const;
    void FillScriptList(TextList& list) const;
    // The script an action belongs to.
    Script* ScriptOf(const Action* action) const;

    // Registries; kinds outside 0..4 are ignored.
    void Register(int kind, RegistryItem* item);
    void Unregister(int kind, RegistryItem* item);
    // The first item of the kind with exactly that name; none for an empty name.
    RegistryItem* FindByName(int kind, const std::string& name) const;
    int IndexOf(int kind, const RegistryItem* item) const;
    RegistryItem* FirstOf(int kind) const;
    const std::vector<RegistryItem*>& Registry(int kind) const;
    void FillNameList(int kind, TextList& list) const;
    // The items of the kind named by `names`, in their order; each name without an item is
    // left out after the message `missingFormat` with the name put in for its "%s". What the
    // actions with name lists use to tie them.
    std::vector<RegistryItem*> FindAllByName(int kind, const std::vector<std::string>& names,
                                             const char* missingFormat) const;
    // Typed look-ups of the registries.
    EntityObject* FindEntity(const std::string& name) const;
    EntityObject* FirstEntity() const;
    DropZoneObject* FindDropZone(const std::string& name) const;
    NamedItem* FindTrigger(const std::string& name) const;
    NamedItem* FindPointObjective(const std::string& name) const;

    EntityObject* Affected() const { return affected.get(); }
    EntityObject* Affector() const { return affector.get(); }

    // "<type name> <n>" with n from the number of registered entities up, the first that no
    // registered entity has.
    std::string UniqueEntityName(const EntityType* type) const;
    // The same rule for any kind: "<base> <n>" with n from the number of items of the kind
    // up, the first that no item of the kind has (scripts, triggers, drop zones).
    std::string UniqueName(int kind, const std::string& base) const;
    bool IsEntityNameFree(const std::string& name, const EntityObject* leftOut) const;
    std::optional<std::string> ObjectiveNameAt(int index) const;

    TextTable& MessageBoxTexts() { return messageBoxTexts; }
    TextTable& ObjectiveNames() { return objectiveNames; }
    TextTable& ObjectiveDescriptions() { return objectiveDescriptions; }
    ScriptTexts Texts() const {
        return ScriptTexts{messageBoxTexts, objectiveNames, objectiveDescriptions};
    }

    // Deletes the action: every action of every script is asked to release what it owns,
    // those that answer true are deleted the same way, then the action itself.
    bool DeleteAction(Action* action);

    // Every shown script dimmed, then the current one on top.
    void DrawAll(const Script* current, const ObjectView& view) const;

private:
    friend bool CreateScriptContainer();
    friend void DestroyScriptContainer();
    ScriptContainer() = default;
    bool Initialize();
    void DestroyContents();
    void DeleteWithRelease(Action* action);
    bool IsBeingDeleted(const Action* action) const;

    std::vector<std::unique_ptr<Script>> scripts;
    struct Itself {
        const RegistryItem* operator()(const RegistryItem* item) const { return item; }
    };
    // By item, as items leave one by one when their objects are destroyed.
    using RegistryList = KeyedList<RegistryItem*, const RegistryItem*, Itself>;
    std::array<RegistryList, kRegistryKindCount> registries;
    // While the tie pass runs, which renames nothing, FindByName looks names up in an index of
    // each registry (the first item of every name), made at its first look-up there;
    // registering or unregistering drops it.
    bool tying = false;
    mutable std::array<std::unordered_map<std::string, RegistryItem*>, kRegistryKindCount>
        namesWhileTying;
    mutable std::array<bool, kRegistryKindCount> namesIndexed{};
    std::unique_ptr<EntityObject> affected;
    std::unique_ptr<EntityObject> affector;
    TextTable messageBoxTexts;
    TextTable objectiveNames;
    TextTable objectiveDescriptions;
    // Actions whose release cascade is running; they are not asked again.
    std::vector<const Action*> deleting;
};

// Makes a new container, destroying the old one; false (no container) when "START" or a
// placeholder cannot be made (the database lacks the types "AFFECTED" and "AFFECTOR").
bool CreateScriptContainer();
void DestroyScriptContainer();
ScriptContainer* CurrentScriptContainer();
// The entity of the current container named `name` (exact comparison); null when there is no
// container or no such entity.
EntityObject* FindCurrentEntity(const std::string& name);

} // namespace moxel
