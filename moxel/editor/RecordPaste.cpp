#include "editor/RecordPaste.h"

#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "scripting/EntityObject.h"
#include "scripting/MissionObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace moxel {

namespace {

// The largest map coordinate still on the map.
const float kLastOnMap = std::nextafter(1.0f, 0.0f);

// Something the records made that others name: an entity, a drop zone, a trigger, a script.
struct Named {
    int kind;
    RegistryItem* item;
};

void Rename(const Named& named, const std::string& name) {
    switch (named.kind) {
    case RegistryKind::Entity:
    case RegistryKind::DropZone:
        static_cast<MissionObject*>(named.item)->SetName(name);
        break;
    case RegistryKind::Trigger:
        static_cast<NamedItem*>(named.item)->SetName(name);
        break;
    case RegistryKind::Script:
        static_cast<Script*>(named.item)->SetName(name);
        break;
    default:
        break;
    }
}

// What the action makes that other actions name by name.
void CollectNamed(const Action& action, const ScriptContainer& container,
                  std::vector<Named>& named) {
    if (MissionObject* object = action.OwnedObject()) {
        for (int kind : {int(RegistryKind::Entity), int(RegistryKind::DropZone)})
            if (container.IndexOf(kind, object) >= 0)
                named.push_back(Named{kind, object});
    }
    if (RegistryItem* item = action.OwnedTriggerOrObjective())
        if (container.IndexOf(RegistryKind::Trigger, item) >= 0)
            named.push_back(Named{RegistryKind::Trigger, item});
}

// While the records are tied, the map's things that share a name with something the records
// make go by a name no record can hold (a line break), so that the records' own references
// find the records' things. Their names come back when the guard goes.
class HiddenNames {
public:
    ~HiddenNames() {
        for (auto& [named, name] : hidden)
            Rename(named, name);
    }
    void Hide(const Named& named) {
        hidden.emplace_back(named, named.item->GetName());
        Rename(named, "\n" + std::to_string(hidden.size()));
    }

private:
    std::vector<std::pair<Named, std::string>> hidden;
};

bool IsPlaceholder(const ScriptContainer& container, const RegistryItem* item) {
    return item == container.Affected() || item == container.Affector();
}

// Whether another item of the kind has the same name.
bool NameTaken(const ScriptContainer& container, const Named& named) {
    for (const RegistryItem* other : container.Registry(named.kind))
        if (other != named.item && other->GetName() == named.item->GetName())
            return true;
    return false;
}

// Props and the objects of the actions move together so that the middle of their group lands
// on `at`.
void MoveGroupTo(MapPoint at, const std::vector<MissionObject*>& objects) {
    if (objects.empty())
        return;
    float left = objects[0]->GetMapPosition().u, right = left;
    float top = objects[0]->GetMapPosition().v, bottom = top;
    for (const MissionObject* object : objects) {
        const MapPoint p = object->GetMapPosition();
        left = std::min(left, p.u);
        right = std::max(right, p.u);
        top = std::min(top, p.v);
        bottom = std::max(bottom, p.v);
    }
    const float du = at.u - (left + right) / 2;
    const float dv = at.v - (top + bottom) / 2;
    for (MissionObject* object : objects) {
        const MapPoint p = object->GetMapPosition();
        // A NaN read from the text goes to the edge as well.
        const auto hold = [](float c) { return c >= 0 ? std::min(c, kLastOnMap) : 0.0f; };
        object->SetMapPosition(hold(p.u + du), hold(p.v + dv));
        object->SnapIfSlopeModifier();
    }
}

std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string PastedRecords::Summary() const {
    std::vector<std::string> parts;
    if (!props.empty())
        parts.push_back(Counted(props.size(), "prop", "props"));
    if (!actions.empty())
        parts.push_back(Counted(actions.size(), "action", "actions") +
                        (script ? " into " + script->GetName() : std::string()));
    if (scripts.size() == 1)
        parts.push_back("script " + scripts.front()->GetName());
    else if (!scripts.empty())
        parts.push_back(Counted(scripts.size(), "script", "scripts"));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

PastedRecords PasteRecords(ParsedRecords records, MapDocument& document, const PastePlace& place) {
    PastedRecords pasted;
    ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return pasted;
    Script* target = place.script ? place.script : document.currentScript;
    if (!target)
        target = container->FindScript(kStartScriptName);

    std::vector<Named> named;
    for (const auto& action : records.actions)
        CollectNamed(*action, *container, named);
    for (const ParsedScript& script : records.scripts)
        for (const auto& action : script.actions)
            CollectNamed(*action, *container, named);
    std::unordered_set<const RegistryItem*> ours;
    for (const Named& n : named)
        ours.insert(n.item);

    {
        HiddenNames hidden;
        std::unordered_set<const RegistryItem*> hiddenItems;
        const auto hide = [&](int kind, RegistryItem* item) {
            if (!ours.count(item) && !IsPlaceholder(*container, item) &&
                hiddenItems.insert(item).second)
                hidden.Hide(Named{kind, item});
        };
        for (const Named& n : named)
            for (RegistryItem* item : container->Registry(n.kind))
                if (item->GetName() == n.item->GetName())
                    hide(n.kind, item);
        for (const ParsedScript& script : records.scripts)
            if (Script* same = container->FindScript(script.name))
                hide(RegistryKind::Script, same);

        // The scripts join the map under their own names, so that references among the
        // records find them; a second script of one name gets another at once.
        for (ParsedScript& parsed : records.scripts) {
            Script* script = container->CreateScript(parsed.name);
            if (!script)
                script = container->CreateScript(
                    container->UniqueName(RegistryKind::Script, parsed.name));
            if (!script)
                continue;
            for (auto& action : parsed.actions)
                script->AppendAction(std::move(action));
            pasted.scripts.push_back(script);
            named.push_back(Named{RegistryKind::Script, script});
        }
        if (target) {
            int index = std::clamp(place.index, 0, int(target->ActionCount()));
            for (auto& action : records.actions) {
                pasted.actions.push_back(action.get());
                target->InsertAction(index++, std::move(action));
            }
            pasted.script = pasted.actions.empty() ? nullptr : target;
        }

        // The objective names the records' indices refer to are the records' own while they
        // are tied.
        std::swap(container->MessageBoxTexts(), records.messageBoxTexts);
        std::swap(container->ObjectiveNames(), records.objectiveNames);
        std::swap(container->ObjectiveDescriptions(), records.objectiveDescriptions);
        for (Action* action : pasted.actions)
            action->TiePointers();
        for (const Script* script : pasted.scripts)
            for (const auto& action : script->Actions())
                action->TiePointers();
        std::swap(container->MessageBoxTexts(), records.messageBoxTexts);
        std::swap(container->ObjectiveNames(), records.objectiveNames);
        std::swap(container->ObjectiveDescriptions(), records.objectiveDescriptions);
    }

    for (const Named& n : named) {
        if (!NameTaken(*container, n))
            continue;
        if (n.kind == RegistryKind::Entity)
            Rename(n, container->UniqueEntityName(
                          static_cast<EntityObject*>(n.item)->GetEntityType()));
        else
            Rename(n, container->UniqueName(n.kind, n.item->GetName()));
    }

    std::vector<MissionObject*> placed;
    for (Action* action : pasted.actions)
        if (MissionObject* object = action->PickableObject())
            placed.push_back(object);
    if (document.props) {
        for (auto& prop : records.props) {
            placed.push_back(prop.get());
            pasted.props.push_back(document.props->Append(std::move(prop)));
        }
    }
    if (place.at)
        MoveGroupTo(*place.at, placed);
    return pasted;
}

} // namespace moxel
