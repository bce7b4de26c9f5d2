// The tool panel's model and the document commands' decisions.

#include "DocumentTestSupport.h"

#include "imaging/Display.h"
#include "scripting/ActionValues.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

// Gives the same preset answer to each question and records it as "text | caption", so a test can
// check which questions came and in what order. Setting answer changes the reply from then on.
class ScriptedQuestions : public DocumentQuestions {
public:
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        asked.push_back(text + " | " + caption);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> asked;
};

TEST(MapLocationTest, ChosenFilesBecomeDirectoryAndName) {
    struct OpenCase {
        const char* chosen;
        MapLocation location;
    };
    // The name loses only a trailing ".map": "/maps/a.b.map" keeps its inner dot and becomes
    // "a.b", and a path without the extension is taken as it is.
    const OpenCase opens[] = {
        {"/maps/hill/hill.map", {"/maps/hill", "hill"}},
        {"/maps/hill/hill", {"/maps/hill", "hill"}},
        {"/maps/a.b.map", {"/maps", "a.b"}},
    };
    for (const OpenCase& c : opens)
        EXPECT_EQ(MapLocationForOpen(c.chosen), c.location) << c.chosen;

    // Here create says whether the target directory has to be made first. That depends on whether
    // the last directory of the chosen path already bears the map's name.
    struct SaveCase {
        const char* chosen;
        MapLocation location;
        bool create;
    };
    const SaveCase saves[] = {
        // Inside the map's own directory: saved there.
        {"/maps/hill/hill.map", {"/maps/hill", "hill"}, false},
        // Elsewhere: a new directory of the map's name.
        {"/maps/hill.map", {"/maps/hill", "hill"}, true},
        // Only the end of the path counts.
        {"/hill/maps/hill/hill.map", {"/hill/maps/hill", "hill"}, false},
        {"/hill/maps/hill.map", {"/hill/maps/hill", "hill"}, true},
    };
    for (const SaveCase& c : saves) {
        const SaveAsTarget t = SaveAsTargetFor(c.chosen);
        EXPECT_EQ(t.location, c.location) << c.chosen;
        EXPECT_EQ(t.createDirectory, c.create) << c.chosen;
    }
}

// Runs three saves in a row, each relying on what the one before left on disk: a new directory, a
// save inside it, then a refusal because it exists.
TEST_F(DocumentTest, SaveAsMakesTheDirectoryOnce) {
    MapDocument& doc = Create();
    MapLocation location;
    MissionDir("maps"); // the directory the file dialog was in
    // The chosen file lies in "maps", not in a directory called "hill", so the save goes one level
    // deeper and location receives the directory actually used.
    ASSERT_TRUE(SaveMapDocumentAs(doc, dir.Path("maps/hill.map"), location));
    EXPECT_EQ(location, (MapLocation{dir.Path("maps/hill"), "hill"}));
    EXPECT_TRUE(dir.Exists("maps/hill/hill.map"));
    // From inside its directory it saves there again.
    ASSERT_TRUE(SaveMapDocumentAs(doc, dir.Path("maps/hill/hill.map"), location));
    // The same name beside it again: the directory exists, nothing is saved.
    messages.Clear();
    // Only the file goes, the directory stays. If the file came back, the refused save would have
    // written after all.
    std::filesystem::remove(dir.Path("maps/hill/hill.map"));
    EXPECT_FALSE(SaveMapDocumentAs(doc, dir.Path("maps/hill.map"), location));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Couldn't create directory"});
    EXPECT_EQ(location, (MapLocation{dir.Path("maps/hill"), "hill"}));
    EXPECT_FALSE(dir.Exists("maps/hill/hill.map"));
}

// The return value does not tell whether pictures were written: it is true for an unsaved map, for
// declined questions and for a real overwrite alike.
TEST_F(DocumentTest, GenerateBriefingMapAsksForEachExistingPicture) {
    MapDocument& doc = Create();
    ScriptedQuestions questions;
    // Never saved: nothing asked, nothing written.
    EXPECT_TRUE(GenerateBriefingMap(doc, MapLocation{}, questions));
    EXPECT_TRUE(questions.asked.empty());

    const MapLocation at{MissionDir("g"), "g"};
    ASSERT_TRUE(SaveMapDocument(doc, at));
    // The contents "old" serve as a marker: a file that still reads "old" was not overwritten.
    dir.WriteFile("g/gBriefingMap.tga", "old");
    dir.WriteFile("g/gBriefingHeightMap.tga", "old");
    questions.answer = false;
    EXPECT_TRUE(GenerateBriefingMap(doc, at, questions));
    // Both questions come although the first was answered with no, so declining one picture does
    // not cancel the other.
    EXPECT_EQ(questions.asked,
              (std::vector<std::string>{
                  "Are you sure you want to overwrite the briefing texturemap image for this "
                  "map? | Generate Briefing TextureMap",
                  "Are you sure you want to overwrite the briefing heightmap image for this "
                  "map? | Generate Briefing HeightMap"}));
    EXPECT_EQ(dir.ReadFile("g/gBriefingMap.tga"), "old");

    questions.answer = true;
    questions.asked.clear();
    // With the height map file gone, one question is left, and the yes to it must not bring the
    // missing file back.
    std::filesystem::remove(dir.Path("g/gBriefingHeightMap.tga"));
    EXPECT_TRUE(GenerateBriefingMap(doc, at, questions));
    EXPECT_EQ(questions.asked.size(), 1u);
    // An uncompressed TGA has an 18 byte header, followed here by 256 x 256 pixels of 3 bytes
    // each: 18 + 196608 = 196626 bytes.
    EXPECT_EQ(dir.ReadFile("g/gBriefingMap.tga").size(), 18u + 256 * 256 * 3);
    EXPECT_FALSE(dir.Exists("g/gBriefingHeightMap.tga"));
}

TEST_F(DocumentTest, TreeItemsChooseTheEditMode) {
    MapDocument& doc = Create();
    ToolPanelModel& panel = *doc.toolPanel;
    const ObjectTree& tree = panel.Tree();
    struct Case {
        const ObjectTreeNode* item;
        std::optional<EditMode> mode;
    };
    // An empty mode means that the selection asks for no change of edit mode, as for no item at
    // all or for a category heading. The drop zone must stay last, because the selection is
    // checked after the loop.
    const Case cases[] = {
        {nullptr, std::nullopt},
        {tree.FactionRoot(0), EditMode::ObjectEdit},
        {tree.Category(0, 0), std::nullopt},
        {tree.Category(0, 1)->children[0].get(), EditMode::ObjectEdit},
        {tree.PropRoot(), EditMode::PropEdit},
        {tree.PropRoot()->children[0].get(), EditMode::PropEdit},
        {tree.SpecialRoot(), EditMode::ObjectEdit},
        {tree.DropZone(), EditMode::ObjectEdit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel.SelectTreeItem(c.item), c.mode) << (c.item ? c.item->text : "none");
    EXPECT_EQ(panel.SelectedTreeItem(), tree.DropZone());
    // A prop's line shows its collision flag and slope modifier behind its name, so a change to
    // that format shows up here.
    EXPECT_EQ(tree.PropRoot()->children[0]->text, "TREE (Collision false, Slope Modifier 0)");
}

TEST_F(DocumentTest, TextureButtonsFamiliesAndBrush) {
    MapDocument& doc = Create();
    ToolPanelModel& panel = *doc.toolPanel;
    // Availability comes from drawing the previews: the family has two textures.
    auto a = Bitmap16::Create(10, 10), b = Bitmap16::Create(10, 10), c = Bitmap16::Create(10, 10);
    // Three bitmaps are handed over for a family of two textures, so the third button has nothing
    // to show and stays unavailable.
    panel.DrawTexturePreviews({a.get(), b.get(), c.get()});
    EXPECT_TRUE(panel.TextureAvailable(0));
    EXPECT_TRUE(panel.TextureAvailable(1));
    EXPECT_FALSE(panel.TextureAvailable(2));
    const std::uint16_t green = Display::Pack(0, 255, 0);
    // Pixel (0, 5) lies on the left edge of the 10 x 10 preview, halfway down, where only a frame
    // would turn it pure green.
    EXPECT_EQ(a->GetPixel(0, 5), green); // the selected texture is framed
    EXPECT_NE(b->GetPixel(0, 5), green);
    // Pressing an unavailable texture returns no mode and leaves the selection where it was. A
    // valid press also switches the texture map's current type.
    EXPECT_EQ(panel.PressTexture(2), std::nullopt);
    EXPECT_EQ(panel.SelectedTexture(), 0);
    EXPECT_EQ(panel.PressTexture(1), EditMode::TextureEdit);
    EXPECT_EQ(panel.SelectedTexture(), 1);
    EXPECT_EQ(doc.textureMap->CurrentType(), 1);

    EXPECT_EQ(panel.BrushSize(), 3);
    // Typed sizes are clamped, not refused: "1" becomes 2 and "100" becomes 64. The two buttons
    // then step by one, from 64 to 63 and back.
    EXPECT_EQ(panel.SetBrushSizeText("1"), 2);
    EXPECT_EQ(panel.SetBrushSizeText("100"), 64);
    EXPECT_EQ(panel.ShrinkBrush(), 63);
    EXPECT_EQ(panel.GrowBrush(), 64);

    messages.Clear();
    // The index -1 is caught in the handler itself, while 3 gets through to SelectFamily and fails
    // there, hence two different messages.
    panel.FamilySelectionChanged(-1);
    panel.FamilySelectionChanged(3);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "OnSelchangeFamList: Failed to get change selection in Family list",
                  "SelectFamily: Failed to select family name for index 3"}));
}

TEST_F(DocumentTest, ScriptAndActionLists) {
    MapDocument& doc = Create();
    ToolPanelModel& panel = *doc.toolPanel;
    ASSERT_TRUE(panel.NewScript(std::string("INTRO")));
    EXPECT_EQ(doc.currentScript->GetName(), "INTRO");
    EXPECT_EQ(panel.ScriptNames(), (std::vector<std::string>{"START", "INTRO"}));
    EXPECT_EQ(panel.SelectedScript(), 1);
    EXPECT_FALSE(panel.NewScript(std::string("INTRO"))); // refused: nothing changes
    EXPECT_EQ(doc.currentScript->GetName(), "INTRO");
    EXPECT_FALSE(panel.NewScript(std::nullopt)); // cancelled: the first script
    EXPECT_EQ(doc.currentScript->GetName(), "START");
    panel.ScriptSelectionChanged(1);
    EXPECT_EQ(doc.currentScript->GetName(), "INTRO");

    // An entity goes with its action; whoever keeps references to objects is told, and finds
    // the entity no longer the map's.
    struct References : ObjectReferences {
        // Records whether the map still holds the kept object at the moment of the call. A false
        // proves that the object was taken out before the notice went round. The pointer may be
        // stale by then, so it is only handed on and not dereferenced here.
        void ForgetVanishedObjects(const MapDocument& document) override {
            told.push_back(document.HoldsObject(kept));
        }
        const MissionObject* kept = nullptr;
        std::vector<bool> told;
    } references;
    // The document keeps a plain pointer to this local object, so it has to be reset before the
    // test returns.
    doc.objectReferences = &references;
    ASSERT_TRUE(doc.currentScript->AddEntityAt(CurrentDatabase()->FindEntityType("TANK01"),
                                               MapPoint{0.5f, 0.5f}));
    // The entity was added directly to the script, not through the panel, so the script is shown
    // again before its lines are read.
    panel.ShowScript(doc.currentScript);
    ASSERT_EQ(panel.ActionLines().size(), 1u);
    references.kept = doc.currentScript->ObjectAt(MapPoint{0.5f, 0.5f});
    ASSERT_TRUE(doc.HoldsObject(references.kept));
    EXPECT_TRUE(panel.DeleteActionAt(0));
    EXPECT_TRUE(panel.ActionLines().empty());
    EXPECT_EQ(references.told, std::vector<bool>{false});

    EXPECT_FALSE(panel.DeleteScript(-1));
    EXPECT_FALSE(panel.DeleteScript(0)); // START stays
    EXPECT_TRUE(panel.DeleteScript(1));
    // The count goes from one to two: the two refused deletions notified nobody, the successful
    // one did so once.
    EXPECT_EQ(references.told.size(), 2u);
    doc.objectReferences = nullptr;
    // INTRO was the current script when it was deleted, so the document has to fall back to START.
    EXPECT_EQ(doc.currentScript->GetName(), "START");
    EXPECT_EQ(panel.ScriptNames(), std::vector<std::string>{"START"});
}

TEST_F(DocumentTest, NewActionDialogRemembersItsType) {
    NewActionDialogModel first;
    EXPECT_EQ(first.ChosenType(), 1);
    EXPECT_FALSE(first.OkEnabled());
    EXPECT_EQ(NewActionDialogModel::TypeNames().size(), std::size_t(kActionTypeCount));
    // The names are indexed by action type number, so their order must follow the numbering of the
    // types.
    EXPECT_EQ(NewActionDialogModel::TypeNames()[3], "AddProp");
    first.SelectTypeName("Camera");
    EXPECT_FALSE(first.EditProperties()); // the editor was cancelled
    EXPECT_FALSE(first.OkEnabled());
    // Even when the dialog is closed with OK, the result is unusable until the properties have
    // been edited successfully.
    EXPECT_FALSE(first.ResultUsable(true));
    ui.onEdit = [](ActionValues&) { return true; };
    EXPECT_TRUE(first.EditProperties());
    EXPECT_TRUE(first.OkEnabled());
    EXPECT_TRUE(first.ResultUsable(true));
    // Both attempts reached the editor with the chosen type, the cancelled one included.
    EXPECT_EQ(ui.editedTypes, (std::vector<int>{ActionType::Camera, ActionType::Camera}));
    // A new model starts with the type chosen in the previous one, so the choice outlives the
    // dialog object.
    NewActionDialogModel second;
    EXPECT_EQ(second.ChosenType(), ActionType::Camera);
}

} // namespace
} // namespace moxel::test
