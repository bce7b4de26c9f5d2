#pragma once
// What the tool panel shows and decides, free of any window toolkit: the object tree of
// everything that can be placed, the family chooser with the nine texture buttons, the brush
// size, the scripts list and the current script's actions list, the overview map, and the New
// Action dialog's rules. The editor's panel window shows this model and forwards its controls'
// events to it; after each event it sets the edit mode the model answers and redraws the view.
//
// Lists are plain data in the order the panel shows them, so a list index is the index in the
// script container (scripts) or in the current script (actions).

#include "document/EditMode.h"
#include "refdata/ObjectTree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

class ActionValues;
class Bitmap16;
class Database;
class MapDocument;
class Script;
class TextureMap;

inline constexpr int kTextureButtonCount = 9;

// The part of the map the view shows, as the overview frames it: the map point at the view's
// top-left pixel, the pixels of the whole map side, and the view's size.
struct OverviewFrame {
    float originU = 0;
    float originV = 0;
    float mapPixels = 512;
    std::int32_t viewWidth = 0;
    std::int32_t viewHeight = 0;
};

// Messages of the family chooser.
inline constexpr const char* kFamilyListNoSelection =
    "OnSelchangeFamList: Failed to get change selection in Family list";
inline constexpr const char* kSelectFamilyFailed =
    "SelectFamily: Failed to select family name for index %d";
inline constexpr const char* kSelectLoadedFamilyEmpty =
    "SelectFamilyFromGTM: Got an empty string when getting family name for index %d";

// Button labels of the panel, for its window.
inline constexpr const char* kResetPropsButton = "Reset Props to Heightmap (Y axis)";
inline constexpr const char* kResetObjectsButton =
    "Reset Objects to Heightmap (Y axis, current script)";

class ToolPanelModel {
public:
    explicit ToolPanelModel(MapDocument& document);
    ToolPanelModel(const ToolPanelModel&) = delete;
    ToolPanelModel& operator=(const ToolPanelModel&) = delete;

    MapDocument& Document() const { return document; }

    // Object tree. The Database registers its types here while it loads.
    ObjectTree& Tree() { return tree; }
    const ObjectTree& Tree() const { return tree; }
    // Removes every item and builds the fixed nodes; the selection is cleared.
    void FillTreeFixedNodes();
    // A click in the tree: the item (null: none) becomes the selected one. The answer is the
    // edit mode it selects, none for "no change" (no item, or a category).
    std::optional<EditMode> SelectTreeItem(const ObjectTreeNode* item);
    const ObjectTreeNode* SelectedTreeItem() const { return selectedItem; }
    static std::optional<EditMode> ModeForTreeItem(const ObjectTreeNode* item);

    // Family chooser. Filling takes every family name of the database; the selected texture
    // becomes 0, the texture map is forgotten and no texture is available.
    void FillFamilyList(const Database& database);
    const std::vector<std::string>& Families() const { return families; }
    // -1 while none is selected.
    int SelectedFamily() const { return selectedFamily; }
    // Remembers the document's texture map, shows its brush size and selects family 0.
    void AttachTextureMap(TextureMap* map);
    // The chooser's selection changed to `index` (-1: it reports none).
    void FamilySelectionChanged(int index);
    // Selects the family at `index` on the texture map; false after kSelectFamilyFailed when
    // the index has no name or the family cannot be selected.
    bool SelectFamilyAt(int index);
    // After a load: selects the entry equal to the name of the texture map's family.
    void SelectLoadedFamily();

    // Texture buttons 0-8.
    int SelectedTexture() const { return selectedTexture; }
    bool TextureAvailable(int index) const;
    // A button press: none (nothing changes) when the texture is not available; otherwise
    // the texture becomes selected on the texture map and the answer is TextureEdit.
    std::optional<EditMode> PressTexture(int index);
    // Draws preview `index` scaled over the whole target, framed in green when selected, and
    // records whether the texture is available; false (target untouched) when the family has
    // no such texture.
    bool DrawTexturePreview(int index, Bitmap16& target);
    // Every preview into its button's bitmap (null entries are only re-checked).
    void DrawTexturePreviews(const std::array<Bitmap16*, kTextureButtonCount>& targets);

    // The height map scaled over the whole target with the part the view shows framed green.
    void DrawOverview(Bitmap16& target, const OverviewFrame& view) const;

    // Brush size, kept between 2 and 64 by the texture map; each answers the size to show.
    int BrushSize() const { return brushSize; }
    int GrowBrush();
    int ShrinkBrush();
    // The brush field's text changed (read as atoi reads it).
    int SetBrushSizeText(const std::string& text);

    // Scripts list and actions list, refilled by ShowScript.
    void ShowScript(const Script* script);
    const std::vector<std::string>& ScriptNames() const { return scriptNames; }
    const std::vector<std::string>& ActionLines() const { return actionLines; }
    // Index of the shown script in the scripts list, -1 for none.
    int SelectedScript() const { return selectedScript; }
    // Index of the selected entry of the actions list, -1 for none. Showing the script again
    // keeps it while the list stays as it was.
    int SelectedAction() const { return selectedAction; }
    // -1, or an index outside the list, selects none.
    void SelectAction(int index);
    // The scripts list's selection changed: that script becomes current.
    void ScriptSelectionChanged(int index);
    // New Script's result: the typed name on OK (a refused name changes nothing), none on
    // Cancel (the first script becomes current). True when a script was made.
    bool NewScript(const std::optional<std::string>& typedName);
    // Delete: false when nothing is selected (-1) or the script cannot go ("START"); after a
    // deletion "START" becomes current.
    bool DeleteScript(int index);

    // Actions of the current script. Editing runs the action editor through the scripting
    // layer's user interface; the action's point list becomes the script's current one.
    bool EditActionAt(int index);
    bool NewAction(int actionType, const ActionValues& values);
    bool DeleteActionAt(int index);

    // The two reset buttons; neither asks nor redraws.
    void ResetObjectsToGround();
    void ResetPropsToGround();

private:
    void Changed() const;

    MapDocument& document;
    ObjectTree tree;
    const ObjectTreeNode* selectedItem = nullptr;
    TextureMap* textureMap = nullptr;
    std::vector<std::string> families;
    int selectedFamily = -1;
    int selectedTexture = 0;
    std::array<bool, kTextureButtonCount> available{};
    int brushSize = 0;
    std::vector<std::string> scriptNames;
    std::vector<std::string> actionLines;
    int selectedScript = -1;
    int selectedAction = -1;
};

// The New Action dialog: the 34 action type names in type order, the remembered type
// (editor-wide, starting at 1), and OK enabled only once Edit Properties ended with OK.
class NewActionDialogModel {
public:
    // Opening: OK disabled, properties not edited, the remembered type selected.
    NewActionDialogModel();
    ~NewActionDialogModel();
    NewActionDialogModel(const NewActionDialogModel&) = delete;
    NewActionDialogModel& operator=(const NewActionDialogModel&) = delete;

    static const std::vector<std::string>& TypeNames();
    int ChosenType() const { return chosenType; }
    bool OkEnabled() const { return okEnabled; }
    bool PropertiesEdited() const { return propertiesEdited; }
    // "Edit properties" once a type is chosen.
    const char* EditButtonText() const { return "Edit properties"; }

    // The selected name's type becomes chosen and remembered; unknown names change nothing.
    void SelectTypeName(const std::string& name);
    // Runs the action editor for the chosen type over Values(); true when it ended with OK,
    // which also closes the dialog as with OK.
    bool EditProperties();
    ActionValues& Values();
    // Whether the dialog's result is to be used, given how it closed.
    bool ResultUsable(bool closedWithOk) const { return closedWithOk && propertiesEdited; }

    static int RememberedType();
    // Back to the start value (tests).
    static void ResetRememberedType();

private:
    int chosenType;
    bool okEnabled = false;
    bool propertiesEdited = false;
    std::unique_ptr<ActionValues> values;
};

} // namespace moxel
