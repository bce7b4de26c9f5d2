/*
 * Keeps an edit of scripts or props as the difference between two snapshots and plays it back in
 * either direction. A step's constructor pairs the entries of both snapshots by address and notes
 * what went, came or changed, with its place. Undo starts from the state after the edit and Redo
 * from the state before it, so their passes run in opposite orders, each using a place only while
 * it is valid. The script passes share one Apply, whose Finish comes last because it ties the new
 * actions. StepGroup applies the same order rule to whole steps.
 */
#include "editor/ScriptSteps.h"

#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "scripting/Action.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <algorithm>

namespace moxel {

// ---- scripts --------------------------------------------------------------------------------

ScriptsSnapshot ScriptsSnapshot::Take() {
    ScriptsSnapshot snapshot;
    // With no current container the snapshot is empty, which a step compares as if there were no
    // scripts.
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return snapshot;
    // Fetched once, so that the forms of one snapshot are all taken against the same numbering.
    const std::shared_ptr<const TextTable> numbering = CurrentObjectiveNumbering();
    snapshot.scripts.reserve(container->Scripts().size());
    for (const auto& script : container->Scripts()) {
        // Name and shown flag are copied because a step must be able to make the script again
        // after the object is gone; the pointer only serves to recognise it in the other snapshot.
        ScriptEntry entry{script.get(), script->GetName(), script->IsShown(), {}};
        entry.actions.reserve(script->ActionCount());
        for (const auto& action : script->Actions())
            entry.actions.push_back({action.get(), TakeActionForm(*action, numbering)});
        snapshot.scripts.push_back(std::move(entry));
    }
    return snapshot;
}

// Example: script 0 holds A, B, C; the edit puts D in front, changes B and deletes C, giving D, A,
// B2. The step keeps C as removed at 2, B as changed at 1 (both places before the edit) and D as
// added at 0 (place after it). Undo removes 0, leaving A, B2; inserts C at 2; then replaces 1 with
// the old form of B.
ScriptsStep::ScriptsStep(std::string stepName, const ScriptsSnapshot& before,
                         const ScriptsSnapshot& after)
    : name(std::move(stepName)) {
    // The addresses are compared and never followed here, so `before` may name scripts and actions
    // that the edit has already destroyed.
    const auto findScript = [](const ScriptsSnapshot& in, const Script* script) {
        const auto it = std::find_if(in.scripts.begin(), in.scripts.end(),
                                     [script](const auto& e) { return e.script == script; });
        return it == in.scripts.end() ? nullptr : &*it;
    };
    const auto findAction = [](const ScriptsSnapshot::ScriptEntry& in, const Action* action) {
        const auto it = std::find_if(in.actions.begin(), in.actions.end(),
                                     [action](const auto& e) { return e.action == action; });
        return it == in.actions.end() ? nullptr : &*it;
    };
    for (std::size_t s = 0; s < before.scripts.size(); ++s) {
        const ScriptsSnapshot::ScriptEntry& was = before.scripts[s];
        const ScriptsSnapshot::ScriptEntry* is = findScript(after, was.script);
        if (!is)
            removedScripts.push_back({int(s), was.name, was.shown});
        // For a removed script `is` is null, so each of its actions is listed as removed too.
        // InsertScript makes only the bare script; these entries are what fills it again.
        for (std::size_t a = 0; a < was.actions.size(); ++a) {
            const ScriptsSnapshot::ActionEntry& action = was.actions[a];
            const ScriptsSnapshot::ActionEntry* now = is ? findAction(*is, action.action) : nullptr;
            if (!now)
                removedActions.push_back({int(s), int(a), action.form});
            else if (!(now->form == action.form))
                changedActions.push_back({int(s), int(a), action.form, now->form});
        }
    }
    // The second pass finds what only `after` has. Changed actions were noted in the first pass
    // and are not looked at again; an added script contributes all its actions.
    for (std::size_t s = 0; s < after.scripts.size(); ++s) {
        const ScriptsSnapshot::ScriptEntry& is = after.scripts[s];
        const ScriptsSnapshot::ScriptEntry* was = findScript(before, is.script);
        if (!was)
            addedScripts.push_back({int(s), is.name, is.shown});
        for (std::size_t a = 0; a < is.actions.size(); ++a)
            if (!was || !findAction(*was, is.actions[a].action))
                addedActions.push_back({int(s), int(a), is.actions[a].form});
    }
}

ScriptsStep::ScriptsStep(std::string stepName, int script, int action, ActionForm before,
                         ActionForm after)
    : name(std::move(stepName)) {
    // Equal forms leave the step empty, which Empty() reports.
    if (!(before == after))
        changedActions.push_back({script, action, std::move(before), std::move(after)});
}

bool ScriptsStep::Empty() const {
    return removedScripts.empty() && addedScripts.empty() && removedActions.empty() &&
           addedActions.empty() && changedActions.empty();
}

// One Undo or Redo: the references to the objects of the actions it replaces are redirected
// to their successors at once, and the actions it makes are tied once all are in place.
class ScriptsStep::Apply {
public:
    explicit Apply(ScriptContainer& container) : container(container) {}

    // Also counts as touching the script when nothing is destroyed, so the step still has a script
    // to show.
    void RemoveAction(int script, int index) {
        if (Script* owner = container.ScriptAt(script))
            owner->DestroyAction(owner->ActionAt(index));
        Touch(script);
    }
    // `form` must outlive this Apply: its address is kept for Finish. The callers pass forms that
    // lie in the step's own lists, which do not change during Undo or Redo.
    void InsertAction(int script, int index, const ActionForm& form) {
        Script* owner = container.ScriptAt(script);
        std::unique_ptr<Action> made = owner ? MakeActionFromForm(form) : nullptr;
        if (made)
            recreated.push_back({owner->InsertAction(index, std::move(made)), &form});
        Touch(script);
    }
    // Swaps the action at `index` for one made from `form`. Both must exist at once for the
    // redirection, so the new one is made first; it enters the script only after the old one is
    // destroyed, which keeps the places of the other actions as they were. When no new action can
    // be made, the old one stays.
    void ReplaceAction(int script, int index, const ActionForm& form) {
        Script* owner = container.ScriptAt(script);
        Action* old = owner ? owner->ActionAt(index) : nullptr;
        std::unique_ptr<Action> made = old ? MakeActionFromForm(form) : nullptr;
        if (!made)
            return;
        // What the other actions held of the old one is theirs again in the new one.
        Redirect(old->OwnedObject(), made->OwnedObject());
        Redirect(old->OwnedTriggerOrObjective(), made->OwnedTriggerOrObjective());
        // Asked before the old action is destroyed, since the ownership of the current point list
        // has to pass to its successor.
        const bool listOwner = owner->CurrentPointListOwner() == old;
        owner->DestroyAction(old);
        Action* inserted = owner->InsertAction(index, std::move(made));
        recreated.push_back({inserted, &form});
        if (listOwner)
            owner->SetCurrentPointList(inserted);
        Touch(script);
    }
    // Removing a script turns the view to the start script, unless a focus is already set. Undo
    // and Redo delete before they insert, so a step that does both shows the start script if it
    // was found, not the inserted one.
    void RemoveScript(int index) {
        if (!focus)
            focus = container.FindScript(kStartScriptName);
        container.DeleteScriptAt(index);
    }
    void InsertScript(const ScriptPlace& place) {
        if (Script* script = container.CreateScriptAt(place.index, place.name)) {
            script->SetShown(place.shown);
            if (!focus)
                focus = script;
        }
    }

    // Ties the actions made, and has `document` show the script the step was about.
    void Finish(MapDocument& document) {
        // Tying waits until the last action is in place because a form may name an object whose
        // action was made later in the same step.
        for (const Made& m : recreated)
            TieActionFromForm(*m.action, *m.form);
        // A script that came or went decides first, then the first script touched. `touched` is a
        // place, and it is needed when no script came or went, so it means the same script before
        // and after the step. Failing both, the document's current script stays if the container
        // still has it, else the start script is shown.
        Script* shown = focus ? focus : container.ScriptAt(touched);
        if (!shown)
            shown = container.IndexOfScript(document.currentScript) >= 0
                        ? document.currentScript
                        : container.FindScript(kStartScriptName);
        document.SetCurrentScript(shown);
        document.ForgetVanishedObjects();
    }

private:
    struct Made {
        Action* action;
        const ActionForm* form;
    };
    // Only the first script touched is kept; -1 means none so far.
    void Touch(int script) {
        if (touched < 0)
            touched = script;
    }
    // While `from` still lives; the actions made here are tied by name instead.
    void Redirect(const RegistryItem* from, RegistryItem* to) {
        // Either side is null when the old or the new action has no such object; then there is
        // nothing to redirect.
        if (!from || !to)
            return;
        for (const auto& script : container.Scripts())
            for (const auto& action : script->Actions())
                action->ReplaceReference(from, to);
    }

    ScriptContainer& container;
    std::vector<Made> recreated;
    Script* focus = nullptr;
    int touched = -1;
};

void ScriptsStep::Undo(MapDocument& document) {
    ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return;
    // Added actions go before added scripts, as their script places count those scripts. Removed
    // scripts come back before removed actions for the same reason. Changes come last: their
    // places are those before the edit, complete only now.
    Apply apply(*container);
    // Backwards, so that a removal does not shift the places still to be removed: with additions
    // at 1 and 3, taking 1 first would move the other to 2.
    for (auto it = addedActions.rbegin(); it != addedActions.rend(); ++it)
        apply.RemoveAction(it->script, it->index);
    for (auto it = addedScripts.rbegin(); it != addedScripts.rend(); ++it)
        apply.RemoveScript(it->index);
    // Forwards, so that the lower places are filled before a higher one is used.
    for (const ScriptPlace& place : removedScripts)
        apply.InsertScript(place);
    for (const ActionPlace& place : removedActions)
        apply.InsertAction(place.script, place.index, place.form);
    for (const ActionChange& change : changedActions)
        apply.ReplaceAction(change.script, change.index, change.before);
    apply.Finish(document);
}

void ScriptsStep::Redo(MapDocument& document) {
    ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return;
    // The mirror of Undo: the changes come first, while the places before the edit still hold,
    // then the removals from the highest place down, then the additions from the lowest up.
    Apply apply(*container);
    for (const ActionChange& change : changedActions)
        apply.ReplaceAction(change.script, change.index, change.after);
    for (auto it = removedActions.rbegin(); it != removedActions.rend(); ++it)
        apply.RemoveAction(it->script, it->index);
    for (auto it = removedScripts.rbegin(); it != removedScripts.rend(); ++it)
        apply.RemoveScript(it->index);
    for (const ScriptPlace& place : addedScripts)
        apply.InsertScript(place);
    for (const ActionPlace& place : addedActions)
        apply.InsertAction(place.script, place.index, place.form);
    apply.Finish(document);
}

std::size_t ScriptsStep::Bytes() const {
    // An estimate of the memory the step holds. The inline size of each form is taken off its
    // entry because form.Bytes() is added for the form as a whole.
    std::size_t bytes = sizeof(*this) + name.size();
    for (const auto* scripts : {&removedScripts, &addedScripts})
        for (const ScriptPlace& place : *scripts)
            bytes += sizeof(place) + place.name.size();
    for (const auto* actions : {&removedActions, &addedActions})
        for (const ActionPlace& place : *actions)
            bytes += sizeof(place) - sizeof(place.form) + place.form.Bytes();
    for (const ActionChange& change : changedActions)
        bytes +=
            sizeof(change) - 2 * sizeof(ActionForm) + change.before.Bytes() + change.after.Bytes();
    return bytes;
}

// ---- props ----------------------------------------------------------------------------------

PropsSnapshot PropsSnapshot::Take(const MapDocument& document) {
    PropsSnapshot snapshot;
    // A document without props gives an empty snapshot.
    if (!document.props)
        return snapshot;
    snapshot.props.reserve(document.props->Count());
    for (const auto& prop : document.props->Props())
        snapshot.props.push_back(
            {prop.get(), PropState{prop->GetPropType(), prop->GetPlacement()}});
    return snapshot;
}

// Pairs props by address, as the scripts are paired. `removed` and `changed` keep places before
// the edit, `added` places after it; the loops run upwards, so each list is sorted by place, which
// Undo and Redo rely on.
PropsStep::PropsStep(std::string stepName, const PropsSnapshot& before, const PropsSnapshot& after)
    : name(std::move(stepName)) {
    const auto find = [](const PropsSnapshot& in, const PropObject* prop) {
        return std::find_if(in.props.begin(), in.props.end(),
                            [prop](const auto& entry) { return entry.first == prop; });
    };
    for (std::size_t i = 0; i < before.props.size(); ++i) {
        const auto now = find(after, before.props[i].first);
        if (now == after.props.end())
            removed.push_back({i, before.props[i].second});
        else if (!(now->second == before.props[i].second))
            changed.push_back({i, before.props[i].second, now->second});
    }
    for (std::size_t i = 0; i < after.props.size(); ++i)
        if (find(before, after.props[i].first) == before.props.end())
            added.push_back({i, after.props[i].second});
}

namespace {

// The constructor takes only position and rotation; SetPlacement then gives the prop the whole
// recorded placement.
std::unique_ptr<PropObject> MakeProp(const PropState& state) {
    auto prop =
        std::make_unique<PropObject>(state.type, state.placement.world, state.placement.rotation);
    prop->SetPlacement(state.placement);
    return prop;
}

// Changes the prop in place, so pointers to it stay valid; a place past the end is ignored.
void SetProp(PropContainer& props, std::size_t index, const PropState& state) {
    if (index >= props.Count())
        return;
    PropObject& prop = *props.Props()[index];
    // Another type moves the prop's footprint; the same type leaves it where it is.
    if (prop.GetPropType() != state.type)
        prop.SetPropType(state.type);
    // After the type, so that the recorded placement has the last word over what a type change
    // moved.
    prop.SetPlacement(state.placement);
}

} // namespace

void PropsStep::Undo(MapDocument& document) {
    PropContainer* props = document.props.get();
    if (!props)
        return;
    // From the highest place down, then the removed props from the lowest up; only then do the
    // places of `changed` count again.
    for (auto it = added.rbegin(); it != added.rend(); ++it)
        props->RemoveAt(it->index);
    for (const Place& place : removed)
        props->InsertAt(place.index, MakeProp(place.state));
    for (const Change& change : changed)
        SetProp(*props, change.index, change.before);
    document.ForgetVanishedObjects();
}

void PropsStep::Redo(MapDocument& document) {
    PropContainer* props = document.props.get();
    if (!props)
        return;
    // Must precede the removals. With three props, the first deleted and the third changed, the
    // change is kept at 2; after the removal only two props would be left and SetProp would skip
    // it.
    for (const Change& change : changed)
        SetProp(*props, change.index, change.after);
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        props->RemoveAt(it->index);
    for (const Place& place : added)
        props->InsertAt(place.index, MakeProp(place.state));
    document.ForgetVanishedObjects();
}

std::size_t PropsStep::Bytes() const {
    // Counts capacity, so room reserved but not used is included.
    return sizeof(*this) + name.size() + (removed.capacity() + added.capacity()) * sizeof(Place) +
           changed.capacity() * sizeof(Change);
}

// ---- groups ---------------------------------------------------------------------------------

void StepGroup::Undo(MapDocument& document) {
    // Last step first: the places in a step hold only in the state that the steps before it left.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        (*it)->Undo(document);
}

void StepGroup::Redo(MapDocument& document) {
    for (const auto& step : steps)
        step->Redo(document);
}

std::size_t StepGroup::Bytes() const {
    std::size_t bytes = sizeof(*this) + name.size();
    for (const auto& step : steps)
        bytes += step->Bytes();
    return bytes;
}

} // namespace moxel
