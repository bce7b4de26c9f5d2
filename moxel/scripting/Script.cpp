/*
 * Keeps one script's ordered list of owned actions: reads and writes it as text, edits it by
 * index, and edits it through the map objects its actions carry. A map click is resolved to an
 * object and then to the action owning it, and deletions go through the container, while
 * DestroyAction does the actual removal from the list. A script also remembers one action's point
 * list as the current one; that pointer is borrowed, so it is cleared whenever its action leaves.
 */
#include "scripting/Script.h"

#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "refdata/EntityType.h"
#include "refdata/TextList.h"
#include "scripting/ActionValues.h"
#include "scripting/ObjectWorld.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionFactory.h"
#include "terrain/TerrainLayers.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace moxel {
namespace {

// The number for the next drop zone name, shared by all scripts until ResetDropZoneCounter.
int gDropZoneCounter = 0;

// Without a terrain the height is 0.
GroundPoint GroundAt(MapPoint point) {
    if (const TerrainLayers* terrain = ObjectTerrain())
        return terrain->MapToGround(point.u, point.v);
    const WorldPoint world = MapToWorld(point.u, point.v);
    return GroundPoint{world.x, 0, world.z};
}

// 0, or a random whole number of degrees when the rotation page's "Random" is on.
float InsertionRotation() {
    const ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    if (!ui || !ui->RandomRotation())
        return 0;
    return DegreesToRadians(static_cast<float>(std::rand() % 360));
}

} // namespace

void ResetDropZoneCounter() {
    gDropZoneCounter = 0;
}

// Does not register the script, although the destructor unregisters it from the same container.
Script::Script(std::string scriptName, ScriptContainer* owner)
    : name(std::move(scriptName)), container(owner) {}

Script::~Script() {
    // Actions before the registration: their objects unregister from the same container.
    while (!actions.empty())
        actions.pop_back();
    if (container)
        container->Unregister(RegistryKind::Script, this);
}

Action* Script::ActionAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= actions.size())
        return nullptr;
    return actions[static_cast<std::size_t>(index)].get();
}

// Compares addresses without following them, so DeleteObjectAt can ask about an action that an
// earlier deletion may already have destroyed.
int Script::IndexOfAction(const Action* action) const {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].get() == action)
            return static_cast<int>(i);
    return -1;
}

void Script::AppendAction(std::unique_ptr<Action> action) {
    if (action)
        actions.push_back(std::move(action));
}

// The index is clamped: with 4 actions, -3 inserts at the front and 9 appends. A null action
// inserts nothing and returns null.
Action* Script::InsertAction(int index, std::unique_ptr<Action> action) {
    if (!action)
        return nullptr;
    const std::size_t at = std::min(std::size_t(std::max(index, 0)), actions.size());
    return actions.insert(actions.begin() + std::ptrdiff_t(at), std::move(action))->get();
}

// The current point list belongs to one of the actions handed over, so it is forgotten first.
std::vector<std::unique_ptr<Action>> Script::TakeActions() {
    currentPointList = nullptr;
    currentPointListOwner = nullptr;
    return std::move(actions);
}

// Both pointers are set or both are null; an owner without a point list clears them. DestroyAction
// compares the owner to know when the list goes away.
void Script::SetCurrentPointList(Action* owner) {
    currentPointList = owner ? owner->GetPointList() : nullptr;
    currentPointListOwner = currentPointList ? owner : nullptr;
}

// Starts after the SCRIPT line and the name, and stops at ENDSCRIPT or the end of the file. An
// action that could not be created comes back null and is dropped by AppendAction.
void Script::Read(std::FILE* file, const ScriptTexts& texts) {
    while (ReadRecordLine(file)) {
        if (std::strcmp(LineBuffer, "ENDSCRIPT") == 0)
            return;
        // Copied because reading the action's own lines overwrites LineBuffer.
        const std::string typeName = LineBuffer;
        AppendAction(CreateAction(typeName, file, texts));
    }
}

bool Script::Write(OutputFile& file) {
    std::string text;
    std::vector<std::string> leftOut;
    const bool written = Write(text, leftOut);
    for (const std::string& message : leftOut)
        ShowMessage(message);
    // What was written before a failing action still goes out, as the file always had it.
    file.Write(text);
    return written && !file.Failed();
}

// Replaces text but adds to leftOut. On false, text ends with the last action before the failing
// one and has no ENDSCRIPT. The record and reason strings are reused from action to action, so
// WriteRecord has to set both each time.
bool Script::Write(std::string& text, std::vector<std::string>& leftOut) {
    text = "SCRIPT\n" + name + "\n\n";
    std::string record, reason;
    for (const auto& action : actions) {
        if (!action->WriteRecord(record, reason))
            return false;
        if (!reason.empty())
            leftOut.push_back(reason);
        text += record;
    }
    text += "ENDSCRIPT\n\n";
    return true;
}

// Goes on after a failure so that the remaining actions are tied too.
bool Script::TiePointers() {
    bool tied = true;
    for (const auto& action : actions)
        if (!action->TiePointers())
            tied = false;
    return tied;
}

bool Script::NewAction(int actionType, const ActionValues& values) {
    std::unique_ptr<Action> action = CreateActionFromValues(actionType, values);
    if (!action)
        return false;
    Action* added = action.get();
    AppendAction(std::move(action));
    // Replaces the previous current list even when the new action has no points; then there is
    // none.
    SetCurrentPointList(added);
    return true;
}

// The action changes only when the dialog is confirmed; without a user interface, or on cancel,
// its values stay. The point list can become current either way.
void EditAction(Action& action, Script& script, bool makePointListCurrent) {
    ActionValues values;
    action.GetValues(values);
    // The entity's own name counts as free on the Name page.
    if (action.GetType() == ActionType::AddEntity)
        values.SetEditedEntity(static_cast<ActionAddEntity&>(action).GetEntity());
    ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    if (ui && ui->EditAction(values, action.GetType()))
        action.PutValues(values);
    if (makePointListCurrent)
        script.SetCurrentPointList(&action);
}

bool Script::EditActionAt(int index) {
    Action* action = ActionAt(index);
    if (!action)
        return false;
    EditAction(*action, *this, true);
    return true;
}

bool Script::DeleteActionAt(int index) {
    return DeleteAction(ActionAt(index));
}

// Refuses null, which is what DeleteActionAt passes for an index out of range, and actions of
// other scripts.
bool Script::DeleteAction(Action* action) {
    if (!action || IndexOfAction(action) < 0 || !container)
        return false;
    return container->DeleteAction(action);
}

void Script::DestroyAction(Action* action) {
    const int index = IndexOfAction(action);
    if (index < 0)
        return;
    if (currentPointListOwner == action) {
        currentPointList = nullptr;
        currentPointListOwner = nullptr;
    }
    // The action is taken out of the list before it is destroyed at the end of the function, so
    // its destructor runs when the list no longer holds it.
    std::unique_ptr<Action> doomed = std::move(actions[static_cast<std::size_t>(index)]);
    actions.erase(actions.begin() + index);
}

void Script::FillActionList(TextList& list) const {
    for (const auto& action : actions)
        list.Append(action->GetDescription());
}

bool Script::AddEntityAt(const EntityType* type, MapPoint point) {
    if (!container || !type)
        return false;
    std::unique_ptr<EntityObject> entity =
        MakeEntityForType(container->UniqueEntityName(type), type, GroundAt(point),
                          InsertionRotation(), -1, SpawnType::Normal, nullptr, 1);
    if (!entity)
        return false;
    // Snapping comes after the rotation is set, since the footprint depends on it.
    if (type->slopeModifier != 0)
        entity->SnapToSlopeGrid(type->Footprint(entity->GetRotationDegrees()));
    AppendAction(std::make_unique<ActionAddEntity>(std::move(entity)));
    return true;
}

bool Script::AddDropZoneAt(MapPoint point) {
    // The number is taken before counting up, so after a reset the names run DROPZONE 0, DROPZONE
    // 1 and so on.
    const std::string zoneName = FormatC("DROPZONE %d", gDropZoneCounter++);
    AppendAction(std::make_unique<ActionAddDropzone>(
        std::make_unique<DropZoneObject>(zoneName, -1, -1, GroundAt(point), 0.0f)));
    return true;
}

// The first hit in list order wins. Failing that, the near candidate gathered in pick over all the
// tests is returned, which may be null.
MissionObject* Script::ObjectAt(MapPoint point) const {
    ObjectPick pick;
    for (const auto& action : actions)
        if (MissionObject* object = action->PickableObject())
            if (object->HitTest(point, pick))
                return object;
    return pick.nearCandidate;
}

Action* Script::OwnerOfObject(const MissionObject* object) const {
    // Needed because actions without a pickable object return null too: a null object would match
    // the first of them.
    if (!object)
        return nullptr;
    for (const auto& action : actions)
        if (action->PickableObject() == object)
            return action.get();
    return nullptr;
}

// The other actions let go of the object while it still exists, and its owner is deleted last.
// Those for which ReleaseMissionObject returns true cannot stay and are collected first, because
// deleting inside the loop would change the list being walked.
bool Script::DeleteObjectAt(MapPoint point, MissionObject*& selection) {
    MissionObject* object = ObjectAt(point);
    Action* owner = OwnerOfObject(object);
    if (!owner || !container)
        return false;
    if (selection == object)
        selection = nullptr;
    std::vector<Action*> releasing;
    for (const auto& action : actions)
        if (action.get() != owner && action->ReleaseMissionObject(object))
            releasing.push_back(action.get());
    for (Action* action : releasing)
        if (IndexOfAction(action) >= 0)
            container->DeleteAction(action);
    container->DeleteAction(owner);
    return true;
}

bool Script::EditObjectAt(MapPoint point) {
    Action* owner = OwnerOfObject(ObjectAt(point));
    if (!owner)
        return false;
    // Unlike EditActionAt, this leaves the current point list alone.
    EditAction(*owner, *this, false);
    return true;
}

// Clones entities only; the kind check is what makes the cast below valid. The settings are
// remembered once the dialog is confirmed, so a cancelled one leaves them unchanged.
bool Script::CloneObjectAt(MapPoint point) {
    MissionObject* object = ObjectAt(point);
    if (!object || object->GetKind() != MissionObjectKind::Entity || !container)
        return false;
    const auto* source = static_cast<const EntityObject*>(object);
    CloneRequest request;
    request.source = source;
    request.name = container->UniqueEntityName(source->GetEntityType());
    request.settings = RememberedCloneSettings();
    ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    if (!ui || !ui->RunCloneDialog(request))
        return false;
    RememberedCloneSettings() = request.settings;
    const CloneSettings& s = request.settings;
    std::unique_ptr<EntityObject> copy = source->Clone(request.name);
    const MapPoint p = source->GetMapPosition();
    // Offsets are in metres and v runs against world z: on a 6400 m map, an offset of 64 both ways
    // adds 0.01 to u and takes 0.01 from v.
    copy->SetMapPosition(p.u + s.offsetX / kMapSize, p.v - s.offsetZ / kMapSize);
    copy->SetRotationDegrees(source->GetRotationDegrees() + s.rotationDelta);
    // With getY off the copy takes the source's height and keeps its own new x and z.
    if (!s.getY) {
        const GroundPoint w = copy->GetWorldPosition();
        copy->SetWorldPosition(w.x, source->GetWorldPosition().y, w.z);
    }
    AppendAction(std::make_unique<ActionAddEntity>(std::move(copy)));
    return true;
}

void Script::RefreshObjectPositions() {
    for (const auto& action : actions)
        action->RefreshObjectPositions();
}

// Later actions draw over earlier ones, whereas ObjectAt prefers the earlier of two hits.
void Script::Draw(bool dimmed, const ObjectView& view) const {
    for (const auto& action : actions)
        action->Draw(dimmed, view);
}

} // namespace moxel
