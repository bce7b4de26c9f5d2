#pragma once
// The tool panel's control events, free of any window toolkit: each hands the event to the
// open map's panel model, sets the edit mode the model answers, asks the person through the
// user interface (New Script, New Action) and has the view drawn again where the panel does.
// What an event changed of the map is one step of its history. The panel's window calls
// these and then shows the model; it decides nothing itself.
//
// Every handler does nothing while no map is open.

#include <string>

namespace moxel {

enum class WorkArea;
struct AppState;
class ToolPanelModel;
class UserInterface;
struct ObjectTreeNode;

class ToolPanelController {
public:
    ToolPanelController(AppState& state, UserInterface& ui) : state(state), ui(ui) {}

    // The open map's panel model; null without a map.
    ToolPanelModel* Model() const;

    // A click in the object tree on `item` (null: none): the mode it selects, then a redraw.
    void TreeItemClicked(const ObjectTreeNode* item);
    // The tree's selection moved without a click (keyboard): Insert uses the new item, the
    // mode stays.
    void TreeSelectionMoved(const ObjectTreeNode* item);

    // Texture button `index`: ignored while that texture is not available; otherwise it is
    // painted with, in TextureEdit, after a redraw.
    void TexturePressed(int index);
    // The family chooser's selection changed (-1: it reports none); a redraw follows.
    void FamilyChosen(int index);

    // The brush: each answers the size the field shows. The field's text is taken when its
    // editing ends (Enter, the focus leaves it, + or -), not at every key.
    int GrowBrush();
    int ShrinkBrush();
    int BrushTextChanged(const std::string& text);

    // Scripts list.
    void ScriptChosen(int index);
    void NewScript();
    // `selected`: the list's selected entry, -1 for none.
    void DeleteScript(int selected);

    // Actions list.
    // The list's selection moved to `index` (-1: none); Copy, Cut and Paste follow it.
    void ActionSelected(int index);
    void EditAction(int index);
    void NewAction();
    void DeleteAction(int selected);

    // The two reset buttons; neither asks nor redraws.
    void ResetObjectsToGround();
    void ResetPropsToGround();

    // The designer works in `area` now (a list was clicked or took the keyboard focus).
    void WorkIn(WorkArea area);

private:
    AppState& state;
    UserInterface& ui;
};

} // namespace moxel
