/*
 * Looks through the open map for a text or for references to one object, and says where a result
 * lies. Scripts and actions come from the current script container, props from the document's own
 * container, and both searches return FindMatch records holding a label and plain pointers. Those
 * pointers own nothing, so a kept list can outlive what it points at. MatchStillThere tells
 * whether a match can still be followed, and it has to be asked before MatchPosition, which
 * dereferences the pointers.
 */
#include "editor/MissionSearch.h"

#include "datafiles/CLocale.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "refdata/PropType.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/MissionObject.h"
#include "scripting/PointList.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

#include <algorithm>

namespace moxel {

namespace {

// Lower case of a Latin-1 letter: A-Z and the accented capitals (but the multiplication sign).
unsigned char Folded(unsigned char c) {
    // Both ranges lie 0x20 below their small letters: 0xC4 becomes 0xE4 just as 'A' (0x41) becomes
    // 'a' (0x61). 0xDF is left out because it has no capital in Latin-1.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

// The values the action shows its editor, with no entity chosen where it names none (a fresh
// record starts at the first registered one).
ActionValues ValuesOf(const Action& action) {
    // The two entities are cleared before GetValues fills the record. Otherwise an action that
    // sets no entity would seem to name the first registered one, and ListUsages would report it
    // falsely.
    ActionValues values;
    values.SetEntity(nullptr);
    values.SetSecondEntity(nullptr);
    action.GetValues(values);
    return values;
}

std::string ActionLabel(const Script& script, const Action& action) {
    return script.GetName() + ": " + action.GetDescription();
}

// The action's own line when the query is in its description, else the line with the name or
// text that holds it after it.
std::optional<std::string> MatchedAction(const Script& script, const Action& action,
                                         const std::string& query) {
    // The query is tested against the description and not against this label, which begins with
    // the script's name. A query that matches only the script's name therefore doesn't bring in
    // all of its actions.
    const std::string label = ActionLabel(script, action);
    const std::string description = action.GetDescription();
    if (ContainsIgnoringCase(description, query))
        return label;
    const ActionValues values = ValuesOf(action);
    // The first field that holds the query ends the search, so an action gives at most one line
    // however many of its fields match.
    for (const std::string* field : {&values.GetName(), &values.GetSecondName(), &values.GetText()})
        if (ContainsIgnoringCase(*field, query))
            return label + ": " + *field;
    return std::nullopt;
}

// Compares addresses, not names, so two objects with the same name are kept apart. The direct
// links are tried first, and the values are gathered only when those don't decide it.
bool NamesObject(const Action& action, const MissionObject& object) {
    if (action.PickableObject() == &object || action.OwnedObject() == &object)
        return true;
    const ActionValues values = ValuesOf(action);
    if (values.GetEntity() == &object || values.GetSecondEntity() == &object)
        return true;
    const auto& named = values.GetNamedObjects();
    return std::find(named.begin(), named.end(), &object) != named.end();
}

} // namespace

bool ContainsIgnoringCase(const std::string& text, const std::string& query) {
    // std::search finds an empty query at the start of any text, so without this test an empty
    // query would match everything.
    if (query.empty() || query.size() > text.size())
        return false;
    const auto same = [](char a, char b) {
        return Folded(static_cast<unsigned char>(a)) == Folded(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), query.begin(), query.end(), same) != text.end();
}

std::vector<FindMatch> FindInMission(const std::string& query, const MapDocument& document) {
    std::vector<FindMatch> matches;
    const ScriptContainer* container = CurrentScriptContainer();
    // Without a script container the props aren't searched either.
    if (query.empty() || !container)
        return matches;
    // A script whose name matches gets its own line, and its actions are still tested one by one
    // after it.
    for (const auto& script : container->Scripts()) {
        if (ContainsIgnoringCase(script->GetName(), query))
            matches.push_back(FindMatch{script->GetName(), script.get(), nullptr, nullptr});
        for (const auto& action : script->Actions())
            if (std::optional<std::string> label = MatchedAction(*script, *action, query))
                matches.push_back(FindMatch{*label, script.get(), action.get(), nullptr});
    }
    if (document.props) {
        for (const auto& prop : document.props->Props()) {
            const PropType* type = prop->GetPropType();
            // A prop without a type has no name to compare and is passed over.
            if (!type || !ContainsIgnoringCase(type->name, query))
                continue;
            const GroundPoint at = prop->GetWorldPosition();
            // The label shows ground x and z rounded to whole units, so a prop at x 1200.4 and z
            // 3399.8 reads "at 1200, 3400".
            matches.push_back(FindMatch{
                FormatC("Prop %s at %.0f, %.0f", type->name.c_str(), double(at.x), double(at.z)),
                nullptr, nullptr, prop.get()});
        }
    }
    return matches;
}

MissionObject* UsagesObjectAt(const MapDocument& document, MapPoint p) {
    if (document.currentScript)
        if (MissionObject* object = document.currentScript->ObjectAt(p))
            return object;
    // The current script has had its turn above, so it's skipped here; the others are asked in
    // container order and the first hit wins.
    if (const ScriptContainer* container = CurrentScriptContainer())
        for (const auto& script : container->Scripts())
            if (script.get() != document.currentScript)
                if (MissionObject* object = script->ObjectAt(p))
                    return object;
    return nullptr;
}

std::vector<FindMatch> ListUsages(const MissionObject& object, const MapDocument& /*document*/) {
    // Two lists let the placing action lead the result even when scripts that come earlier refer
    // to the object. Within each list the script order is kept.
    std::vector<FindMatch> owners, users;
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return owners;
    for (const auto& script : container->Scripts()) {
        for (const auto& action : script->Actions()) {
            if (!NamesObject(*action, object))
                continue;
            FindMatch match{ActionLabel(*script, *action), script.get(), action.get(), nullptr};
            (action->PickableObject() == &object ? owners : users).push_back(match);
        }
    }
    owners.insert(owners.end(), users.begin(), users.end());
    return owners;
}

std::string UsagesTitle(const MissionObject& object) {
    return "Usages of " + object.GetName();
}

bool MatchStillThere(const FindMatch& match, const MapDocument& document) {
    // The prop pointer is only compared with those in the container, never followed, since the
    // prop may be gone.
    if (match.prop) {
        if (!document.props)
            return false;
        const auto& props = document.props->Props();
        return std::any_of(props.begin(), props.end(),
                           [&](const auto& prop) { return prop.get() == match.prop; });
    }
    const ScriptContainer* container = CurrentScriptContainer();
    // The script must be found in the container before its IndexOfAction is called below, because
    // a deleted script can't be asked about its actions.
    if (!container || !match.script || container->IndexOfScript(match.script) < 0)
        return false;
    return !match.action || match.script->IndexOfAction(match.action) >= 0;
}

// Follows the pointers of the match, so they must still be valid. The prop is tried first, then
// the placed object, the camera and the point list.
std::optional<MapPoint> MatchPosition(const FindMatch& match) {
    if (match.prop)
        return match.prop->GetMapPosition();
    if (!match.action)
        return std::nullopt;
    if (const MissionObject* object = match.action->PickableObject())
        return object->GetMapPosition();
    // Asking a camera for its list would use up its request for the second position.
    if (match.action->GetType() == ActionType::Camera) {
        const GroundPoint p = ValuesOf(*match.action).GetCamera().positionOne;
        return WorldToMap(p.x, p.z);
    }
    // An empty list has no first point, and the action then counts as having no place.
    if (const PointList* list = match.action->GetPointList())
        if (const PositionObject* first = list->FirstPoint())
            return first->GetMapPosition();
    return std::nullopt;
}

} // namespace moxel
