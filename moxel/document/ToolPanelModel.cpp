/*
 * Holds the state behind the tool panel and turns its events into changes of the document, the
 * texture map and the script container. Most changes end in Changed, which asks the document's
 * window, if there is one, to show the model again. Script and action edits take a longer way:
 * they alter the container, then go through the document's SetCurrentScript, which has the panel
 * rebuild its lists from the result. Texture work needs the family list filled before a map is
 * attached, because filling the list also detaches the map. The dialog model for new actions
 * shares only its last chosen type with later dialogs.
 */
#include "document/ToolPanelModel.h"

#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "imaging/Display.h"
#include "refdata/Database.h"
#include "refdata/TextList.h"
#include "scripting/ActionValues.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <algorithm>

namespace moxel {

namespace {

constexpr int kFirstRememberedActionType = 1;
// Lives for the whole process, so each new dialog starts with the type chosen last in an earlier
// one.
int gRememberedActionType = kFirstRememberedActionType;

std::uint16_t Green() {
    return Display::Pack(0, 255, 0);
}

} // namespace

ToolPanelModel::ToolPanelModel(MapDocument& owner) : document(owner) {}

void ToolPanelModel::Changed() const {
    if (document.window)
        document.window->ToolPanelChanged();
}

void ToolPanelModel::FillTreeFixedNodes() {
    // Dropped before the nodes are filled again, so that the selection cannot refer to a node of
    // the former tree.
    selectedItem = nullptr;
    tree.FillFixedNodes();
    Changed();
}

// An empty result means the item calls for no edit mode, as with a category. The return after the
// switch covers values outside the enumeration.
std::optional<EditMode> ToolPanelModel::ModeForTreeItem(const ObjectTreeNode* item) {
    if (!item)
        return std::nullopt;
    switch (item->kind) {
    case ObjectTreeNodeKind::PropRoot:
    case ObjectTreeNodeKind::PropType:
        return EditMode::PropEdit;
    case ObjectTreeNodeKind::FactionRoot:
    case ObjectTreeNodeKind::SpecialRoot:
    case ObjectTreeNodeKind::EntityType:
    case ObjectTreeNodeKind::DropZone:
        return EditMode::ObjectEdit;
    case ObjectTreeNodeKind::Category:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<EditMode> ToolPanelModel::SelectTreeItem(const ObjectTreeNode* item) {
    // A null item yields no mode but keeps the earlier selection.
    if (item)
        selectedItem = item;
    return ModeForTreeItem(item);
}

void ToolPanelModel::FillFamilyList(const Database& database) {
    families = database.TextureFamilies();
    selectedFamily = -1;
    selectedTexture = 0;
    // The map is let go together with the old names, and no texture counts as available.
    // AttachTextureMap has to follow before a family or texture can be chosen.
    textureMap = nullptr;
    available.fill(false);
    Changed();
}

void ToolPanelModel::AttachTextureMap(TextureMap* map) {
    textureMap = map;
    // The map owns the brush size; the panel takes over its value here so that both agree from the
    // start.
    if (textureMap)
        brushSize = textureMap->BrushSize();
    FamilySelectionChanged(0);
}

void ToolPanelModel::FamilySelectionChanged(int index) {
    // Only -1 means that nothing is selected. Other indexes outside the list go on to
    // SelectFamilyAt, which reports them with their number.
    if (index == -1)
        ShowMessage(kFamilyListNoSelection);
    else
        SelectFamilyAt(index);
    Changed();
}

bool ToolPanelModel::SelectFamilyAt(int index) {
    // The range is checked before the name is read. An unknown index, an empty name and an absent
    // map then share one message, and the former selection stays.
    const bool known = index >= 0 && std::size_t(index) < families.size();
    const std::string name = known ? families[std::size_t(index)] : std::string();
    if (name.empty() || !textureMap) {
        ShowMessage(FormatC(kSelectFamilyFailed, index));
        return false;
    }
    selectedFamily = index;
    return textureMap->SelectTextureFamily(name);
}

// Only moves the panel's selection to the family the texture map already has; nothing is loaded.
// If no name matches, the selection stays as it was.
void ToolPanelModel::SelectLoadedFamily() {
    if (!textureMap || !textureMap->FamilySet())
        return;
    const std::string& loaded = textureMap->FamilySet()->name;
    for (std::size_t i = 0; i < families.size(); ++i) {
        // An empty name ends the search even if a later one would match: with "A", "" and "B" in
        // the list and "B" loaded, the message names index 1 and the selection does not move.
        if (families[i].empty()) {
            ShowMessage(FormatC(kSelectLoadedFamilyEmpty, int(i)));
            return;
        }
        if (families[i] == loaded) {
            selectedFamily = int(i);
            Changed();
            return;
        }
    }
}

bool ToolPanelModel::TextureAvailable(int index) const {
    // The flags come from the last drawing of the previews, so a texture can be pressed only after
    // a draw found its image.
    return index >= 0 && index < kTextureButtonCount && available[std::size_t(index)];
}

std::optional<EditMode> ToolPanelModel::PressTexture(int index) {
    if (!TextureAvailable(index) || !textureMap)
        return std::nullopt;
    selectedTexture = index;
    textureMap->SelectTextureType(index);
    return EditMode::TextureEdit;
}

bool ToolPanelModel::DrawTexturePreview(int index, Bitmap16& target) {
    if (index < 0 || index >= kTextureButtonCount)
        return false;
    const Bitmap16* image = textureMap ? textureMap->TypeImage(index) : nullptr;
    // Recorded before the early return, so a texture without an image also loses an availability
    // left from an earlier draw.
    available[std::size_t(index)] = image != nullptr;
    if (!image)
        return false;
    image->StretchBlit(target, 0, 0, target.width, target.height, nullptr, 0, 0, 1, 1);
    // The frame is drawn after the image, which would otherwise cover it. Its far lines lie on the
    // last pixels: a 64 x 64 target has them at 63.
    if (index == selectedTexture && target.width > 0 && target.height > 0) {
        const std::int32_t right = target.width - 1, bottom = target.height - 1;
        target.HLine(0, right, 0, Green());
        target.HLine(0, right, bottom, Green());
        target.VLine(0, 0, bottom, Green());
        target.VLine(right, 0, bottom, Green());
    }
    return true;
}

void ToolPanelModel::DrawTexturePreviews(
    const std::array<Bitmap16*, kTextureButtonCount>& targets) {
    for (int i = 0; i < kTextureButtonCount; ++i) {
        if (targets[std::size_t(i)]) {
            DrawTexturePreview(i, *targets[std::size_t(i)]);
        } else {
            // A texture without a target still has its flag brought up to date, so pressing it
            // works without a picture to draw on.
            available[std::size_t(i)] = textureMap && textureMap->TypeImage(i) != nullptr;
        }
    }
}

void ToolPanelModel::DrawOverview(Bitmap16& target, const OverviewFrame& view) const {
    const Bitmap16* height = document.layers.HeightSurface();
    const std::int32_t w = target.width, h = target.height;
    if (!height || w <= 0 || h <= 0)
        return;
    height->StretchBlit(target, 0, 0, w, h, nullptr, 0, 0, 1, 1);
    const float s = view.mapPixels;
    const auto trunc = [](float v) { return std::int32_t(v); };
    // The origin is a fraction of the map, while the view's size is in pixels and is divided by
    // mapPixels, which must not be 0. For a target 128 wide, originU 0.25, viewWidth 512 and
    // mapPixels 2048, left is 32 and right is 32 + 128 * 512 / 2048 = 64. A view wider than the
    // map is held to an extent of w - 1.
    const std::int32_t left = trunc(float(w) * view.originU);
    const std::int32_t right = left + std::min(trunc(float(w) * float(view.viewWidth) / s), w - 1);
    const std::int32_t top = trunc(float(h) * view.originV);
    const std::int32_t bottom = top + std::min(trunc(float(h) * float(view.viewHeight) / s), h - 1);
    target.Rectangle(FloatPoint{float(left), float(top)}, FloatPoint{float(right), float(bottom)},
                     Green());
}

int ToolPanelModel::GrowBrush() {
    if (textureMap)
        brushSize = textureMap->GrowBrush();
    return brushSize;
}

int ToolPanelModel::ShrinkBrush() {
    if (textureMap)
        brushSize = textureMap->ShrinkBrush();
    return brushSize;
}

int ToolPanelModel::SetBrushSizeText(const std::string& text) {
    // The typed number goes to the map as it is, and the size the map returns is the one shown.
    if (textureMap)
        brushSize = textureMap->SetBrushSize(Atoi(text.c_str()));
    return brushSize;
}

// Rebuilds both lists from the live container instead of patching them. A null script still lists
// the script names but leaves no action lines and no selected script.
void ToolPanelModel::ShowScript(const Script* script) {
    const int shownBefore = selectedScript;
    // Moving the lines out avoids a copy and leaves actionLines in an unspecified state, which the
    // clear below settles.
    std::vector<std::string> linesBefore = std::move(actionLines);
    scriptNames.clear();
    actionLines.clear();
    selectedScript = -1;
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        VectorTextList names;
        container->FillScriptList(names);
        scriptNames = std::move(names.items);
        if (script)
            selectedScript = container->IndexOfScript(script);
    }
    if (script) {
        VectorTextList lines;
        script->FillActionList(lines);
        actionLines = std::move(lines.items);
    }
    // The selected action survives a refresh only when the same script index shows exactly the
    // same lines. After a deletion or an edit that alters a line, the old index could mean another
    // action.
    if (selectedScript != shownBefore || actionLines != linesBefore)
        selectedAction = -1;
    Changed();
}

void ToolPanelModel::SelectAction(int index) {
    // Indexes outside the list become -1, so the selection is either a valid line or none. An
    // unchanged selection is not announced again.
    const int selected = index >= 0 && std::size_t(index) < actionLines.size() ? index : -1;
    if (selected == selectedAction)
        return;
    selectedAction = selected;
    Changed();
}

void ToolPanelModel::ScriptSelectionChanged(int index) {
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container || index < 0 || std::size_t(index) >= scriptNames.size())
        return;
    // The index refers to the names last shown, so the script is looked up by name; if it is no
    // longer found, the current script stays.
    if (Script* script = container->FindScript(scriptNames[std::size_t(index)]))
        document.SetCurrentScript(script);
}

bool ToolPanelModel::NewScript(const std::optional<std::string>& typedName) {
    ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return false;
    // No typed name, unlike an empty one, makes the first script in the list current and still
    // answers false, since none was created.
    if (!typedName) {
        ScriptSelectionChanged(0);
        return false;
    }
    Script* script = container->CreateScript(*typedName);
    if (!script)
        return false;
    document.SetCurrentScript(script);
    return true;
}

bool ToolPanelModel::DeleteScript(int index) {
    ScriptContainer* container = CurrentScriptContainer();
    if (!container || index < 0 || !container->DeleteScriptAt(index))
        return false;
    // Order matters: references can be checked against what remains only after the deletion. The
    // start script then becomes current, so the document does not keep a pointer to the script
    // just deleted.
    document.ForgetVanishedObjects();
    document.SetCurrentScript(container->FindScript(kStartScriptName));
    return true;
}

bool ToolPanelModel::EditActionAt(int index) {
    Script* script = document.currentScript;
    if (!script)
        return false;
    const bool edited = script->EditActionAt(index);
    // Whatever the answer, point editing works on this action's list from now on.
    script->SetCurrentPointList(script->ActionAt(index));
    // Setting the same script again is what refreshes the action lines after the edit.
    document.SetCurrentScript(script);
    return edited;
}

bool ToolPanelModel::NewAction(int actionType, const ActionValues& values) {
    Script* script = document.currentScript;
    // The panel is refreshed only on success; a refused action leaves the list and its selection
    // alone.
    if (!script || !script->NewAction(actionType, values))
        return false;
    document.SetCurrentScript(script);
    return true;
}

bool ToolPanelModel::DeleteActionAt(int index) {
    Script* script = document.currentScript;
    if (!script)
        return false;
    const bool deleted = script->DeleteActionAt(index);
    // Held objects need checking only when an action really went, whereas the list below is shown
    // again either way.
    if (deleted)
        document.ForgetVanishedObjects();
    document.SetCurrentScript(script);
    return deleted;
}

void ToolPanelModel::ResetObjectsToGround() {
    if (document.currentScript)
        document.currentScript->RefreshObjectPositions();
}

void ToolPanelModel::ResetPropsToGround() {
    if (document.props)
        document.props->ResetPropsToGround();
}

NewActionDialogModel::NewActionDialogModel()
    : chosenType(gRememberedActionType), values(std::make_unique<ActionValues>()) {}

NewActionDialogModel::~NewActionDialogModel() = default;

const std::vector<std::string>& NewActionDialogModel::TypeNames() {
    // Built once, on the first call. Names are added in order of type number, so a position in the
    // list is also the action type.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 0; i < kActionTypeCount; ++i)
            list.push_back(Types::NameForActionType(i));
        return list;
    }();
    return names;
}

void NewActionDialogModel::SelectTypeName(const std::string& name) {
    const int type = Types::ActionTypeForName(name);
    // An unknown name changes neither this dialog's choice nor the remembered one.
    if (type < 0 || type >= kActionTypeCount)
        return;
    chosenType = type;
    // Remembered at the moment of selection, so the choice carries over even if the dialog is then
    // cancelled.
    gRememberedActionType = type;
}

bool NewActionDialogModel::EditProperties() {
    ScriptingUserInterface* ui = CurrentScriptingUserInterface();
    // OK follows the latest edit alone: a refused edit disables it again after an accepted one,
    // and without an interface it stays disabled.
    propertiesEdited = ui && ui->EditAction(*values, chosenType);
    okEnabled = propertiesEdited;
    return propertiesEdited;
}

ActionValues& NewActionDialogModel::Values() {
    return *values;
}

int NewActionDialogModel::RememberedType() {
    return gRememberedActionType;
}

void NewActionDialogModel::ResetRememberedType() {
    gRememberedActionType = kFirstRememberedActionType;
}

} // namespace moxel
