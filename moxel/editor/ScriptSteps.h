#pragma once
// The edit history's steps for the scripts and the props. An edit of the scripts (a new,
// edited or deleted action or script, an object inserted, deleted, edited or cloned on the
// map, a point moved) is kept as the difference between the scripts before and after it:
// the scripts it added or took away, and the actions it added, took away or changed, each as
// its form (scripting/ActionForm.h) at its place. Undo and Redo make the actions again from
// their forms and tie them by name, and every reference to a replaced action's object is
// redirected to the new one, so that the other actions point at it again. Props are kept the
// same way with their type and placement.
//
// Steps find scripts, actions and props by their places, which Undo and Redo in order
// always give back as they were.

#include "editor/EditHistory.h"
#include "scripting/ActionForm.h"
#include "scripting/MissionObject.h"

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class Action;
class PropObject;
struct PropType;
class Script;

// The scripts as they are: every script with the form of each of its actions.
struct ScriptsSnapshot {
    struct ActionEntry {
        const Action* action = nullptr;
        ActionForm form;
    };
    struct ScriptEntry {
        const Script* script = nullptr;
        std::string name;
        bool shown = true;
        std::vector<ActionEntry> actions;
    };
    std::vector<ScriptEntry> scripts;

    static ScriptsSnapshot Take();
};

class ScriptsStep final : public EditStep {
public:
    // What changed between two snapshots.
    ScriptsStep(std::string name, const ScriptsSnapshot& before, const ScriptsSnapshot& after);
    // One action changed in its place (its points moved on the map).
    ScriptsStep(std::string name, int script, int action, ActionForm before, ActionForm after);
    bool Empty() const;

    std::string Name() const override { return name; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    struct ScriptPlace {
        int index = 0;
        std::string name;
        bool shown = true;
    };
    struct ActionPlace {
        int script = 0;
        int index = 0;
        ActionForm form;
    };
    struct ActionChange {
        int script = 0;
        int index = 0;
        ActionForm before;
        ActionForm after;
    };
    class Apply;

    std::string name;
    // Places before the edit for what it took away or changed, after it for what it added;
    // each list in the order of the places.
    std::vector<ScriptPlace> removedScripts;
    std::vector<ScriptPlace> addedScripts;
    std::vector<ActionPlace> removedActions;
    std::vector<ActionPlace> addedActions;
    std::vector<ActionChange> changedActions;
};

// A prop as the history keeps it.
struct PropState {
    const PropType* type = nullptr;
    ObjectPlacement placement;
    bool operator==(const PropState& other) const {
        return type == other.type && placement == other.placement;
    }
};

struct PropsSnapshot {
    std::vector<std::pair<const PropObject*, PropState>> props;
    static PropsSnapshot Take(const MapDocument& document);
};

class PropsStep final : public EditStep {
public:
    PropsStep(std::string name, const PropsSnapshot& before, const PropsSnapshot& after);
    bool Empty() const { return removed.empty() && added.empty() && changed.empty(); }

    std::string Name() const override { return name; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    struct Place {
        std::size_t index = 0;
        PropState state;
    };
    struct Change {
        std::size_t index = 0;
        PropState before;
        PropState after;
    };
    std::string name;
    std::vector<Place> removed; // places before the edit
    std::vector<Place> added;   // places after it
    std::vector<Change> changed;
};

// Several steps taken back and done again as one.
class StepGroup final : public EditStep {
public:
    explicit StepGroup(std::string name) : name(std::move(name)) {}
    void Add(std::unique_ptr<EditStep> step) { steps.push_back(std::move(step)); }

    std::string Name() const override { return name; }
    void Undo(MapDocument& document) override;
    void Redo(MapDocument& document) override;
    std::size_t Bytes() const override;

private:
    std::string name;
    std::vector<std::unique_ptr<EditStep>> steps;
};

} // namespace moxel
