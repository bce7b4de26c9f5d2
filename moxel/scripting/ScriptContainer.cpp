/*
 * Keeps the open mission's scripts in one process-wide instance and moves them between memory and
 * their files. Loading builds scripts whose references are still names, then a tie pass turns
 * those into pointers through the registries; saving fills the text tables from the actions before
 * it writes anything. Deletion is a cascade, in which actions that cannot do without a deleted
 * action's object, trigger or objective go with it. The script list owns the scripts, while the
 * registries hold plain pointers, so an item must leave its registry when it is destroyed. The
 * instance must already be current while its contents are made, because they register in it.
 */
#include "scripting/ScriptContainer.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/TextList.h"
#include "scripting/Action.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace moxel {
namespace {

std::unique_ptr<ScriptContainer>& Instance() {
    static std::unique_ptr<ScriptContainer> instance;
    return instance;
}

bool IsKind(int kind) {
    return kind >= 0 && kind < kRegistryKindCount;
}

// A script name is one line of the file: it must come back from the line reader as it was.
bool IsUsableScriptName(const std::string& name) {
    return !name.empty() && Record::AsReadBack(name) == name &&
           name.find_first_of("\r\n") == std::string::npos;
}

// Null when there is no database, when the database has no type of that name, or when memory runs
// out; Initialize treats the three alike. The name serves both as the entity's own name and as the
// key of its type.
std::unique_ptr<EntityObject> MakePlaceholder(const char* name) {
    const Database* database = CurrentDatabase();
    const EntityType* type = database ? database->FindEntityType(name) : nullptr;
    if (!type)
        return nullptr;
    return std::unique_ptr<EntityObject>(
        new (std::nothrow) EntityObject(name, type, GroundPoint{}, 0, -1, 0, nullptr));
}

} // namespace

// The old container goes before the new one is tried, so a failure leaves no container at all
// rather than the previous one.
bool CreateScriptContainer() {
    DestroyScriptContainer();
    std::unique_ptr<ScriptContainer> container(new (std::nothrow) ScriptContainer);
    if (!container)
        return false;
    // Current while it makes its contents, so that the placeholders register in it.
    Instance() = std::move(container);
    if (!Instance()->Initialize()) {
        DestroyScriptContainer();
        return false;
    }
    return true;
}

void DestroyScriptContainer() {
    if (Instance()) {
        // Emptied while Instance() still holds the container, so that whatever is destroyed here
        // can still reach it through CurrentScriptContainer. By the time reset() runs the
        // destructor, the pointer is already null, and its second DestroyContents finds nothing
        // left to destroy.
        Instance()->DestroyContents();
        Instance().reset();
    }
}

ScriptContainer* CurrentScriptContainer() {
    return Instance().get();
}

EntityObject* FindCurrentEntity(const std::string& name) {
    const ScriptContainer* container = CurrentScriptContainer();
    return container ? container->FindEntity(name) : nullptr;
}

ScriptContainer::~ScriptContainer() {
    DestroyContents();
}

// Stops at the first failure and leaves what was made so far in place; CreateScriptContainer does
// the cleaning up.
bool ScriptContainer::Initialize() {
    if (!CreateScript(kStartScriptName))
        return false;
    affected = MakePlaceholder("AFFECTED");
    if (!affected)
        return false;
    affector = MakePlaceholder("AFFECTOR");
    return affector != nullptr;
}

void ScriptContainer::DestroyContents() {
    affected.reset();
    affector.reset();
    // Taken out first, so that nothing the actions do on their way finds a half-destroyed
    // list.
    std::vector<std::unique_ptr<Script>> doomed = std::move(scripts);
    // A moved-from vector is only promised to be in a valid state; clear() makes certain that it
    // is empty.
    scripts.clear();
    // Popping from the back fixes the order of destruction as last script first, which the
    // vector's own destructor would not promise. The registries are cleared only afterwards, so
    // items that unregister on their way out still find them.
    while (!doomed.empty())
        doomed.pop_back();
    for (auto& registry : registries)
        registry.clear();
    messageBoxTexts.Clear();
    objectiveNames.Clear();
    objectiveDescriptions.Clear();
}

Script* ScriptContainer::FindScript(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (const auto& script : scripts)
        if (script->GetName() == name)
            return script.get();
    return nullptr;
}

// A name in use is refused rather than made unique, which keeps FindScript unambiguous; callers
// wanting a fresh name can get one from UniqueName first. The script is put in the list before it
// is registered, so the registry points to an object that already has its owner.
Script* ScriptContainer::CreateScript(const std::string& name) {
    if (!IsUsableScriptName(name) || FindScript(name))
        return nullptr;
    std::unique_ptr<Script> script(new (std::nothrow) Script(name, this));
    if (!script)
        return nullptr;
    scripts.push_back(std::move(script));
    Register(RegistryKind::Script, scripts.back().get());
    return scripts.back().get();
}

Script* ScriptContainer::CreateScriptAt(int index, const std::string& name) {
    Script* script = CreateScript(name);
    if (!script)
        return nullptr;
    // Clamped to 0 before the cast, as a negative index would otherwise become a huge number and
    // land at the end. With START, A, B and a new X at index 1, X is appended at position 3 and
    // the rotation gives START, X, A, B; index 9 is cut to 3 and the rotation changes nothing.
    // Only this list is reordered: in the script registry X stays last.
    const std::size_t at = std::min(std::size_t(std::max(index, 0)), scripts.size() - 1);
    std::rotate(scripts.begin() + std::ptrdiff_t(at), scripts.end() - 1, scripts.end());
    return script;
}

bool ScriptContainer::DeleteScriptAt(int index) {
    Script* script = ScriptAt(index);
    if (!script || script->GetName() == kStartScriptName)
        return false;
    // References to the script are dropped everywhere, its own actions included, while it still
    // exists; erasing it first would leave them pointing at freed memory.
    for (const auto& s : scripts)
        for (const auto& action : s->Actions())
            action->ForgetScript(script);
    // One by one with their cascades, which may take later actions of this script too.
    while (script->ActionCount() > 0)
        DeleteAction(script->ActionAt(0));
    const auto it = std::find_if(scripts.begin(), scripts.end(),
                                 [script](const auto& s) { return s.get() == script; });
    scripts.erase(it);
    return true;
}

int ScriptContainer::IndexOfScript(const Script* script) const {
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (scripts[i].get() == script)
            return static_cast<int>(i);
    return -1;
}

Script* ScriptContainer::ScriptAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= scripts.size())
        return nullptr;
    return scripts[static_cast<std::size_t>(index)].get();
}

void ScriptContainer::FillScriptList(TextList& list) const {
    for (const auto& script : scripts)
        list.Append(script->GetName());
}

Script* ScriptContainer::ScriptOf(const Action* action) const {
    for (const auto& script : scripts)
        if (script->IndexOfAction(action) >= 0)
            return script.get();
    return nullptr;
}

void ScriptContainer::Register(int kind, RegistryItem* item) {
    if (IsKind(kind) && item) {
        registries[static_cast<std::size_t>(kind)].PushBack(item);
        // The name index may lack the new item now, so the next look-up during a tie pass rebuilds
        // it.
        namesIndexed[static_cast<std::size_t>(kind)] = false;
    }
}

void ScriptContainer::Unregister(int kind, RegistryItem* item) {
    if (IsKind(kind)) {
        registries[static_cast<std::size_t>(kind)].RemoveAll(item);
        // Without this, an index built earlier in the tie pass could still return the removed
        // item.
        namesIndexed[static_cast<std::size_t>(kind)] = false;
    }
}

// Both ways of searching must give the same answer, the earliest registered item of that name. The
// plain scan suits single look-ups; the index spares a tie pass from scanning the registry again
// for each reference.
RegistryItem* ScriptContainer::FindByName(int kind, const std::string& name) const {
    if (!IsKind(kind) || name.empty())
        return nullptr;
    const auto k = static_cast<std::size_t>(kind);
    if (!tying) {
        for (RegistryItem* item : registries[k])
            if (item->GetName() == name)
                return item;
        return nullptr;
    }
    auto& names = namesWhileTying[k];
    if (!namesIndexed[k]) {
        names.clear();
        // try_emplace leaves an existing entry alone, so the first item wins as in the scan: with
        // items A, B and a second A, the name A gives the first one. Plain assignment would give
        // the last.
        for (RegistryItem* item : registries[k])
            names.try_emplace(item->GetName(), item);
        namesIndexed[k] = true;
    }
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

int ScriptContainer::IndexOf(int kind, const RegistryItem* item) const {
    if (!IsKind(kind))
        return -1;
    return static_cast<int>(registries[static_cast<std::size_t>(kind)].IndexOf(item));
}

RegistryItem* ScriptContainer::FirstOf(int kind) const {
    const auto& registry = Registry(kind);
    return registry.empty() ? nullptr : registry.front();
}

const std::vector<RegistryItem*>& ScriptContainer::Registry(int kind) const {
    // Kinds out of range share this empty list, so callers can loop over the result without
    // checking the kind themselves.
    static const std::vector<RegistryItem*> none;
    return IsKind(kind) ? registries[static_cast<std::size_t>(kind)].Items() : none;
}

void ScriptContainer::FillNameList(int kind, TextList& list) const {
    for (const RegistryItem* item : Registry(kind))
        list.Append(item->GetName());
}

// The result can be shorter than `names`, so positions in the two need not match. A name given
// twice yields its item twice, and an empty name counts as missing because FindByName never finds
// one.
std::vector<RegistryItem*> ScriptContainer::FindAllByName(int kind,
                                                          const std::vector<std::string>& names,
                                                          const char* missingFormat) const {
    std::vector<RegistryItem*> found;
    for (const std::string& name : names) {
        if (RegistryItem* item = FindByName(kind, name))
            found.push_back(item);
        else
            ShowMessage(Record::FillIn(missingFormat, name));
    }
    return found;
}

// Only entity objects register as entities, only drop zone objects as drop zones, only named
// items as triggers and point objectives.
EntityObject* ScriptContainer::FindEntity(const std::string& name) const {
    return static_cast<EntityObject*>(FindByName(RegistryKind::Entity, name));
}

EntityObject* ScriptContainer::FirstEntity() const {
    return static_cast<EntityObject*>(FirstOf(RegistryKind::Entity));
}

DropZoneObject* ScriptContainer::FindDropZone(const std::string& name) const {
    return static_cast<DropZoneObject*>(FindByName(RegistryKind::DropZone, name));
}

NamedItem* ScriptContainer::FindTrigger(const std::string& name) const {
    return static_cast<NamedItem*>(FindByName(RegistryKind::Trigger, name));
}

NamedItem* ScriptContainer::FindPointObjective(const std::string& name) const {
    return static_cast<NamedItem*>(FindByName(RegistryKind::PointObjective, name));
}

std::string ScriptContainer::UniqueEntityName(const EntityType* type) const {
    return UniqueName(RegistryKind::Entity, type ? type->name : std::string());
}

// Starting at the item count usually hits a free number at once. With two items named "Tank 2" and
// "Tank 3", n starts at 2, finds 2 and 3 taken and returns "Tank 4"; lower free numbers such as 0
// are passed over. The loop ends because a finite list can block only so many numbers. Nothing is
// reserved: the same call gives the same name until an item with it is registered.
std::string ScriptContainer::UniqueName(int kind, const std::string& base) const {
    const auto& items = Registry(kind);
    std::size_t n = items.size();
    while (true) {
        const std::string name = FormatC("%s %zu", base.c_str(), n);
        const bool taken = std::any_of(items.begin(), items.end(),
                                       [&](const RegistryItem* e) { return e->GetName() == name; });
        if (!taken)
            return name;
        ++n;
    }
}

// `leftOut` lets an entity keep its own name without clashing with itself; null compares against
// all registered entities.
bool ScriptContainer::IsEntityNameFree(const std::string& name, const EntityObject* leftOut) const {
    for (const RegistryItem* e : Registry(RegistryKind::Entity))
        if (e != leftOut && e->GetName() == name)
            return false;
    return true;
}

std::optional<std::string> ScriptContainer::ObjectiveNameAt(int index) const {
    return objectiveNames.TextAt(index);
}

bool ScriptContainer::Load(const std::string& scriptPath, const std::string& messageBoxPath,
                           const std::string& objectiveNamesPath,
                           const std::string& objectiveDescriptionsPath) {
    // The text tables come before the script file because Script::Read is handed them through
    // Texts(). Versions older than the one tested have no use for the file in question, so it is
    // not even opened.
    if (!IsOlderThan(Version::kV3223) && !messageBoxTexts.Load(messageBoxPath))
        return false;
    if (!IsOlderThan(Version::kV3300) && (!objectiveNames.Load(objectiveNamesPath) ||
                                          !objectiveDescriptions.Load(objectiveDescriptionsPath)))
        return false;
    StdioFile file = OpenStdioFile(scriptPath, "rt");
    if (!file)
        return false;
    std::FILE* stream = file.get();
    while (ReadRecordLine(stream)) {
        // Everything outside a script is ignored, action type names included.
        if (std::strcmp(LineBuffer, "SCRIPT") != 0)
            continue;
        ReadRecordLine(stream);
        // Copied, because LineBuffer is overwritten by the next line read.
        const std::string name = LineBuffer;
        // A later script of a name replaces the earlier one (the file's START the initial
        // one). Its references exist only as names yet, so nothing needs releasing.
        if (Script* old = FindScript(name)) {
            const auto it = std::find_if(scripts.begin(), scripts.end(),
                                         [old](const auto& s) { return s.get() == old; });
            // Moved out before the erase, so the old script is destroyed at the end of this block,
            // when the list no longer has a slot for it. It must be gone before CreateScript,
            // which refuses a name that is in use.
            std::unique_ptr<Script> doomed = std::move(*it);
            scripts.erase(it);
        }
        // When the name is refused, nothing reads the script's records here; the outer loop passes
        // over them like other lines outside a script.
        if (Script* script = CreateScript(name))
            script->Read(stream, Texts());
    }
    // Asked before the file is closed, as the stream is no longer valid afterwards.
    const bool readFailed = std::ferror(stream) != 0;
    file.reset();
    // Runs only after the last script is read, since an action may name something defined further
    // down the file. It also runs after a read error, so what did arrive is tied, and its failures
    // are reported without changing the result of Load.
    TiePointers();
    return !readFailed;
}

void ScriptContainer::TiePointers() {
    tying = true;
    for (const auto& script : scripts)
        if (!script->TiePointers())
            ShowMessage(Record::FillIn("Warning! Failed to tie pointers in script named '%s'",
                                       script->GetName()));
    tying = false;
    // The index is good only while nothing is renamed, so it must not outlive the pass; later
    // look-ups scan the registries again.
    for (auto& names : namesWhileTying)
        names.clear();
    namesIndexed.fill(false);
}

bool ScriptContainer::Save(const std::string& scriptPath, const std::string& messageBoxPath,
                           const std::string& objectiveNamesPath,
                           const std::string& objectiveDescriptionsPath) {
    // Comes first because TranslateObjectives below looks objectives up in the table of names
    // filled here.
    if (!FillTextTables())
        return false;
    for (const auto& script : scripts)
        for (const auto& action : script->Actions())
            if (!action->TranslateObjectives(objectiveNames))
                return false;

    // All four files are written before any replaces its old version, so that a failure
    // never leaves new text files beside an old script file whose indices they do not match.
    OutputFile texts[3];
    const TextTable* tables[3] = {&messageBoxTexts, &objectiveNames, &objectiveDescriptions};
    const std::string* paths[3] = {&messageBoxPath, &objectiveNamesPath,
                                   &objectiveDescriptionsPath};
    for (int i = 0; i < 3; ++i)
        if (!tables[i]->Write(texts[i], *paths[i]))
            return false;
    OutputFile out;
    if (!out.Open(scriptPath, OutputFile::Mode::Text))
        return false;
    out.Write(TextFileHeader(scriptPath, "Script"));
    for (const auto& script : scripts)
        if (!script->Write(out))
            return false;
    // Written out to the disk, where a full disk shows, before any file is replaced.
    if (!out.Flush())
        return false;
    for (auto& text : texts)
        if (!text.Flush())
            return false;
    for (auto& text : texts)
        if (!text.Commit())
            return false;
    return out.Commit();
}

bool ScriptContainer::FillTextTables() {
    // Emptied first, since the tables may still hold texts from loading or an earlier save, which
    // would otherwise take up room and shift the indices.
    messageBoxTexts.Clear();
    objectiveNames.Clear();
    objectiveDescriptions.Clear();
    for (const auto& script : scripts)
        for (const auto& action : script->Actions())
            action->CollectTexts(messageBoxTexts, objectiveNames, objectiveDescriptions);
    const std::pair<const TextTable*, const char*> tables[] = {
        {&messageBoxTexts, "message box texts"},
        {&objectiveNames, "objective names"},
        {&objectiveDescriptions, "objective descriptions"}};
    // Only the first table that overflows is reported. The number shown is what the mission needs,
    // not what fitted: 100 texts stored and 3 refused are reported as 103.
    for (const auto& [table, what] : tables) {
        if (table->Refused() == 0)
            continue;
        ShowMessage(FormatC("Cannot save %zu %s: a text table holds at most %zu texts",
                            table->Count() + table->Refused(), what, TextTable::kMaxTexts));
        return false;
    }
    return true;
}

bool ScriptContainer::DeleteAction(Action* action) {
    if (!action || !ScriptOf(action))
        return false;
    DeleteWithRelease(action);
    return true;
}

bool ScriptContainer::IsBeingDeleted(const Action* action) const {
    return std::find(deleting.begin(), deleting.end(), action) != deleting.end();
}

// Works in two rounds, first asking who depends on the action, then deleting those before the
// action itself, so its object or trigger still exists while they go. Say A owns a trigger B
// needs, and B owns an object C needs: deleting A finds B, deleting B finds C, and they are
// destroyed in the order C, B, A. The marks in `deleting` end the recursion when two actions
// depend on each other.
void ScriptContainer::DeleteWithRelease(Action* action) {
    deleting.push_back(action);
    const MissionObject* object = action->OwnedObject();
    const RegistryItem* item = action->OwnedTriggerOrObjective();
    // Collected before any deletion, because deleting changes the action lists being walked here.
    std::vector<Action*> dependents;
    if (object || item) {
        for (const auto& script : scripts) {
            for (const auto& other : script->Actions()) {
                Action* a = other.get();
                if (IsBeingDeleted(a))
                    continue;
                bool release = false;
                // Two separate tests, not one joined by ||, so that an action using both the
                // object and the item releases both even when the first answer is already true.
                if (object && a->ReleaseMissionObject(object))
                    release = true;
                if (item && a->ReleaseTriggerOrObjective(item))
                    release = true;
                if (release)
                    dependents.push_back(a);
            }
        }
    }
    // A dependent may have gone with an earlier dependent's cascade.
    for (Action* d : dependents)
        if (!IsBeingDeleted(d) && ScriptOf(d))
            DeleteWithRelease(d);
    // Unmarked just before it is destroyed, so no address of a freed action stays in the list,
    // where a later action allocated at the same place would be taken for it.
    deleting.erase(std::find(deleting.begin(), deleting.end(), action));
    if (Script* owner = ScriptOf(action))
        owner->DestroyAction(action);
}

void ScriptContainer::DrawAll(const Script* current, const ObjectView& view) const {
    for (const auto& script : scripts)
        if (script->IsShown())
            script->Draw(true, view);
    // The current script is drawn even when it is hidden. If it is shown, it has been drawn dimmed
    // already and this pass goes over it.
    if (current)
        current->Draw(false, view);
}

} // namespace moxel
