// Every kind of edit, made through the editor's commands, tool panel and map view on the
// sample mission "dawnbreak", is one step of the history: saved before the edit and after it,
// then undone and saved, then done again and saved, the mission's files come out byte for
// byte as before and as after the edit.

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "editor/MapViewController.h"
#include "editor/ToolPanelController.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/Image.h"
#include "imaging/TgaFile.h"
#include "refdata/EntityType.h"
#include "scripting/Action.h"
#include "scripting/ActionValues.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/PointList.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/TextTable.h"
#include "support/FaultInjection.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace moxel {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kViewSide = 512; // at zoom 1 a view pixel is 1/512 of the map side

class UndoEveryEdit;

struct EditCase {
    const char* name;
    const char* step;
    // What the map needs first, not an edit of the history (may be null).
    std::function<void(UndoEveryEdit&)> prepare;
    std::function<void(UndoEveryEdit&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

using Files = test::DirectorySnapshot;

class UndoEveryEdit : public test::EditorTest, public ::testing::WithParamInterface<EditCase> {
public:
    // The cases work the map as the tests of the fixture do.
    using EditorTest::state;
    using EditorTest::ui;

    UndoEveryEdit() : panel(state, ui) {
        CreateDisplay(std::make_unique<HeadlessDisplay>(kViewSide, kViewSide));
        controller = std::make_unique<MapViewController>(state, ui);
        controller->SetGeometry(kViewSide, kViewSide, 0, 0);
        ui.files = {Sample("dawnbreak/dawnbreak.map")};
        EXPECT_EQ(RunCommand(CommandId::FileOpen, state, ui), CommandOutcome::Done);
        EXPECT_TRUE(state.document);
        state.ignoreNextClick = false;
        ui.Clear();
    }
    ~UndoEveryEdit() override {
        ResetAppState();
        controller.reset();
        DestroyDisplay();
    }

    static std::string Sample(const std::string& file) {
        return test::DemoDataDirectory() + "/missions/" + file;
    }
    MapDocument& Doc() { return *state.document; }
    ScriptContainer& Scripts() { return *CurrentScriptContainer(); }
    Script& ScriptNamed(const char* name) {
        Script* script = Scripts().FindScript(name);
        EXPECT_NE(script, nullptr) << name;
        return *script;
    }
    // The place of the first action of the current script that `is` accepts, made current.
    int ActionIn(const char* script, const std::function<bool(const Action&)>& is) {
        Script& s = ScriptNamed(script);
        Doc().SetCurrentScript(&s);
        for (std::size_t i = 0; i < s.ActionCount(); ++i)
            if (is(*s.Actions()[i]))
                return int(i);
        ADD_FAILURE() << "no such action in " << script;
        return -1;
    }
    int EntityAction(const char* script, const std::string& entity) {
        return ActionIn(script, [&](const Action& a) {
            return a.GetType() == ActionType::AddEntity && a.PickableObject()->GetName() == entity;
        });
    }
    int ActionOfType(const char* script, int type) {
        return ActionIn(script, [&](const Action& a) { return a.GetType() == type; });
    }
    // The view pixel over a map point.
    static std::pair<int, int> PixelOf(MapPoint p) {
        return {int(std::lround(p.u * kViewSide)), int(std::lround(p.v * kViewSide))};
    }
    std::pair<int, int> EntityPixel(const std::string& name) {
        const EntityObject* entity = Scripts().FindEntity(name);
        EXPECT_NE(entity, nullptr) << name;
        return PixelOf(entity->GetMapPosition());
    }
    // The pixel of the first prop from `index` on that a click on its pixel picks (a small
    // prop may lie too far from the middle of its pixel).
    std::pair<int, int> PropPixel(std::size_t index) {
        const auto& props = Doc().props->Props();
        for (std::size_t i = index; i < props.size(); ++i) {
            const std::pair<int, int> at = PixelOf(props[i]->GetMapPosition());
            if (Doc().props->PickProp(
                    MapPoint{float(at.first) / kViewSide, float(at.second) / kViewSide}))
                return at;
        }
        ADD_FAILURE() << "no prop to pick";
        return {0, 0};
    }
    void Drag(std::pair<int, int> from, int dx, int dy) {
        controller->LeftButtonDown(from.first, from.second);
        controller->MouseMove(from.first + dx / 2, from.second + dy / 2, true);
        controller->MouseMove(from.first + dx, from.second + dy, true);
        controller->LeftButtonUp(from.first + dx, from.second + dy);
    }
    // The pointer over a view pixel, after a click in the view (the designer works on the map).
    void PointAt(std::pair<int, int> at) {
        controller->RightButtonDown(at.first, at.second);
        controller->MouseMove(at.first, at.second, false);
    }
    void WorkOnScript(const char* name) {
        Doc().SetCurrentScript(&ScriptNamed(name));
        state.workArea = WorkArea::Scripts;
    }
    void Key(ViewKey key, std::pair<int, int> at) {
        EXPECT_TRUE(controller->KeyDown(key, at.first, at.second));
    }
    void SelectTreeItem(const ObjectTreeNode* item) {
        ASSERT_NE(item, nullptr);
        Doc().toolPanel->SelectTreeItem(item);
    }
    const ObjectTreeNode* EntityTypeItem() {
        return Doc().toolPanel->Tree().Category(0, 1)->children.front().get();
    }
    const ObjectTreeNode* PropTypeItem() {
        return Doc().toolPanel->Tree().PropRoot()->children.front().get();
    }
    // Makes the action's points the ones PointEdit works on, as double-clicking it and
    // cancelling its editor does.
    void EditPointsOf(int action) {
        ui.actionEditor = [](ActionValues&, int) { return false; };
        panel.EditAction(action);
        ui.actionEditor = nullptr;
        ASSERT_NE(Doc().currentScript->CurrentPointList(), nullptr);
        state.editMode = EditMode::PointEdit;
    }
    // A grey layer picture unlike the sample's (heights, clouds).
    std::string StripedLayer(const std::string& name, std::int32_t side) {
        std::unique_ptr<Image> image = Image::Create8(side, side);
        for (std::int32_t y = 0; y < side; ++y)
            for (std::int32_t x = 0; x < side; ++x)
                *image->PixelAt(x, y) = std::uint8_t((x / 8 % 2) * 200);
        const std::string path = Scratch(name);
        EXPECT_TRUE(WriteTgaImage(*image, path));
        return path;
    }

    // The one place every case saves into, emptied first: the text files name their own path,
    // so that saves elsewhere would differ in it.
    static const std::string& SaveDirectory() {
        struct Holder {
            Holder() {
                const char* tmp = std::getenv("TMPDIR");
                std::string pattern =
                    std::string(tmp && *tmp ? tmp : "/tmp") + "/moxel-undo-XXXXXX";
                if (::mkdtemp(pattern.data()))
                    path = pattern + "/dawnbreak";
            }
            ~Holder() {
                std::error_code ignored;
                if (!path.empty())
                    fs::remove_all(fs::path(path).parent_path(), ignored);
            }
            std::string path;
        };
        static Holder holder;
        return holder.path;
    }
    // Every file of a save of the map.
    Files Save(const std::string& label) {
        const std::string& directory = SaveDirectory();
        fs::remove_all(directory);
        fs::create_directories(directory);
        // The mission file begins with a number of the random generator.
        std::srand(1);
        EXPECT_TRUE(Doc().SaveMission(directory, "dawnbreak")) << label;
        return test::Snapshot(directory);
    }

    // The script file and its three text files alone, where Save writes them.
    Files SaveScripts() {
        const auto path = [](const char* suffix) {
            return MissionFilePath(SaveDirectory(), "dawnbreak", suffix);
        };
        EXPECT_TRUE(
            CurrentScriptContainer()->Save(path(".sct"), path(".mbx"), path(".obn"), path(".obd")));
        Files files;
        for (const char* suffix : {".sct", ".mbx", ".obn", ".obd"}) {
            std::ifstream in(path(suffix), std::ios::binary);
            files[std::string("dawnbreak") + suffix] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }

    ToolPanelController panel;
    std::unique_ptr<MapViewController> controller;
};

TEST_P(UndoEveryEdit, UndoGivesTheSaveBeforeAndRedoTheSaveAfter) {
    const EditCase& c = GetParam();
    if (c.prepare)
        c.prepare(*this);
    ASSERT_FALSE(HasFailure());
    // The sample as it opens saves alike for every case (a save costs much under the
    // sanitizers); a prepared one saves as itself.
    static const Files opened = Save("opened");
    const Files before = c.prepare ? Save("before") : opened;
    ASSERT_FALSE(state.history.CanUndo());

    c.edit(*this);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(state.history.StepCount(), 1u) << "one step for the edit";
    EXPECT_EQ(state.history.UndoName(), c.step);
    EXPECT_TRUE(state.Modified());
    const Files after = Save("after");
    ASSERT_FALSE(test::Differences(before, after).empty())
        << "the edit changed nothing that is saved";

    RunCommand(CommandId::EditUndo, state, ui);
    EXPECT_FALSE(state.Modified()) << "back to the map as loaded";
    EXPECT_EQ(test::Differences(before, Save("undone")), std::vector<std::string>{});
    RunCommand(CommandId::EditRedo, state, ui);
    EXPECT_EQ(test::Differences(after, Save("redone")), std::vector<std::string>{});
    // And back once more, over what Undo and Redo made anew: the scripts, which hold most of
    // what they made, are enough to look at.
    RunCommand(CommandId::EditUndo, state, ui);
    for (const auto& [name, bytes] : SaveScripts())
        EXPECT_TRUE(bytes == before.at(name)) << name;
}

void RaiseBy(MissionObject& object, float metres) {
    const GroundPoint w = object.GetWorldPosition();
    object.SetWorldPosition(w.x, w.y + metres, w.z);
}

const EditCase kCases[] = {
    // The terrain.
    {"PaintStroke", "Paint", nullptr,
     [](UndoEveryEdit& t) {
         t.Doc().textureMap->SelectTextureType(1);
         t.Doc().textureMap->SetBrushSize(6);
         t.state.editMode = EditMode::TextureEdit;
         t.Drag({200, 300}, 40, 10);
     }},
    {"TextureFamily", "Choose Texture Family", nullptr,
     [](UndoEveryEdit& t) {
         const int other = t.Doc().toolPanel->SelectedFamily() == 0 ? 1 : 0;
         t.panel.FamilyChosen(other);
     }},
    {"PlayfieldClick", "Edit Playfield",
     [](UndoEveryEdit& t) {
         t.Doc().environment.playfieldAspect = 3000;
         t.Doc().ComputeSlopeMap();
     },
     [](UndoEveryEdit& t) {
         RunCommand(CommandId::Playfield, t.state, t.ui);
         t.controller->LeftButtonDown(140, 200);
         t.controller->LeftButtonUp(140, 200);
     }},
    {"PlayfieldShrink", "Edit Playfield", nullptr,
     [](UndoEveryEdit& t) {
         RunCommand(CommandId::Playfield, t.state, t.ui);
         t.Key(ViewKey::PadMinus, {0, 0});
     }},
    {"ImportHeightmap", "Import Heightmap", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.files = {t.StripedLayer("heights.tga", 512)};
         RunCommand(CommandId::ImportHeightmap, t.state, t.ui);
     }},
    {"ImportLightmap", "Import Lightmap", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.files = {UndoEveryEdit::Sample("ridgeline/ridgelineLightMap.tga")};
         RunCommand(CommandId::ImportLightmap, t.state, t.ui);
     }},

    // Objects and props on the map.
    {"DragEntity", "Move Object", nullptr,
     [](UndoEveryEdit& t) { t.Drag(t.EntityPixel("Relay Tower"), -30, 20); }},
    {"DragProp", "Move Prop", nullptr,
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::PropEdit;
         t.Drag(t.PropPixel(0), 25, 25);
     }},
    {"DragTriggerAreaPoint", "Move Point", nullptr,
     [](UndoEveryEdit& t) {
         t.EditPointsOf(t.ActionIn(kStartScriptName, [](const Action& a) {
             return a.GetDescription().find("Ford Crossed") != std::string::npos;
         }));
         const PositionObject* point = t.Doc().currentScript->CurrentPointList()->FirstPoint();
         t.Drag(UndoEveryEdit::PixelOf(point->GetMapPosition()), 20, -15);
     }},
    {"InsertEntity", "Insert Object", nullptr,
     [](UndoEveryEdit& t) {
         t.SelectTreeItem(t.EntityTypeItem());
         t.Key(ViewKey::Insert, {300, 120});
     }},
    {"InsertDropZone", "Insert Object", nullptr,
     [](UndoEveryEdit& t) {
         t.SelectTreeItem(t.Doc().toolPanel->Tree().DropZone());
         t.Key(ViewKey::Insert, {310, 130});
     }},
    {"InsertProp", "Insert Prop", nullptr,
     [](UndoEveryEdit& t) {
         t.SelectTreeItem(t.PropTypeItem());
         t.Key(ViewKey::Insert, {320, 140});
     }},
    {"InsertRoutePoint", "Insert Point", nullptr,
     [](UndoEveryEdit& t) {
         t.EditPointsOf(t.ActionOfType(kStartScriptName, ActionType::SetFallbackOrder));
         t.Key(ViewKey::Insert, {250, 250});
     }},
    {"DeleteRoutePoint", "Delete Point", nullptr,
     [](UndoEveryEdit& t) {
         t.EditPointsOf(t.ActionOfType(kStartScriptName, ActionType::SetFallbackOrder));
         const PointList& route = *t.Doc().currentScript->CurrentPointList();
         t.Key(ViewKey::Delete, UndoEveryEdit::PixelOf(route.Points()[1]->GetMapPosition()));
     }},
    // The Lancers are named by a player control, a move order and two triggers, one of them in
    // the list of a third trigger.
    {"DeleteEntityOnTheMap", "Delete Object", nullptr,
     [](UndoEveryEdit& t) { t.Key(ViewKey::Delete, t.EntityPixel("Lancer Platoon")); }},
    {"DeleteProp", "Delete Prop", nullptr,
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::PropEdit;
         t.Key(ViewKey::Delete, t.PropPixel(3));
     }},
    // Triggers name the relay; moved, it is a new object that they must point at again.
    {"EditEntityOnTheMap", "Edit Object", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.actionEditor = [](ActionValues& values, int) {
             GroundPoint p = values.GetPosition();
             p.x -= 150;
             values.SetPosition(p);
             return true;
         };
         t.Key(ViewKey::Home, t.EntityPixel("Relay Tower"));
     }},
    {"EditDropZoneNamedByAnotherScript", "Edit Object", nullptr,
     [](UndoEveryEdit& t) {
         const DropZoneObject* zone = t.Scripts().FindDropZone("LZ Dawn");
         ASSERT_NE(zone, nullptr);
         t.ui.actionEditor = [](ActionValues& values, int) {
             values.SetRotation(values.GetRotation() + 45);
             return true;
         };
         t.Key(ViewKey::Home, UndoEveryEdit::PixelOf(zone->GetMapPosition()));
     }},
    {"EditProp", "Edit Prop", nullptr,
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::PropEdit;
         t.ui.actionEditor = [](ActionValues& values, int) {
             values.SetRotation(values.GetRotation() + 90);
             return true;
         };
         t.Key(ViewKey::Home, t.PropPixel(2));
     }},
    {"CloneEntity", "Clone Object", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.cloneDialog = [](CloneRequest& request) {
             request.settings.offsetX = 120;
             return true;
         };
         t.Key(ViewKey::End, t.EntityPixel("Sapper Cell"));
     }},
    {"CloneProp", "Clone Prop", nullptr,
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::PropEdit;
         t.ui.cloneDialog = [](CloneRequest& request) {
             request.settings.offsetZ = -80;
             return true;
         };
         t.Key(ViewKey::End, t.PropPixel(5));
     }},
    {"ResetProps", "Reset Props to Heightmap",
     [](UndoEveryEdit& t) {
         for (std::size_t i : {0u, 7u})
             RaiseBy(*t.Doc().props->Props()[i], 12);
     },
     [](UndoEveryEdit& t) { t.panel.ResetPropsToGround(); }},
    {"ResetObjects", "Reset Objects to Heightmap",
     [](UndoEveryEdit& t) { RaiseBy(*t.Scripts().FindEntity("Fuel Depot"), 9); },
     [](UndoEveryEdit& t) {
         t.Doc().SetCurrentScript(&t.ScriptNamed(kStartScriptName));
         t.panel.ResetObjectsToGround();
     }},

    // Scripts and actions through the tool panel.
    {"NewAction", "New Action", nullptr,
     [](UndoEveryEdit& t) {
         t.Doc().SetCurrentScript(&t.ScriptNamed("VICTORY"));
         t.ui.newActionDialog = [](std::int32_t& type, ActionValues& values) {
             type = ActionType::MessageBox;
             values.SetTeam(0);
             values.SetText("The relay is down.");
             values.SetTimer(5);
             return true;
         };
         t.panel.NewAction();
     }},
    {"EditActionTimer", "Edit Action", nullptr,
     [](UndoEveryEdit& t) {
         const int countDown = t.ActionOfType(kStartScriptName, ActionType::CountDown);
         t.ui.actionEditor = [](ActionValues& values, int) {
             values.SetTimer(1800);
             return true;
         };
         t.panel.EditAction(countDown);
     }},
    // Renamed, the relay's name changes in the triggers that name it.
    {"EditActionRename", "Edit Action", nullptr,
     [](UndoEveryEdit& t) {
         const int relay = t.EntityAction(kStartScriptName, "Relay Tower");
         t.ui.actionEditor = [](ActionValues& values, int) {
             values.SetName("Relay Mast");
             return true;
         };
         t.panel.EditAction(relay);
     }},
    // Objective lists elsewhere name the objective; its text is another.
    {"EditObjective", "Edit Action", nullptr,
     [](UndoEveryEdit& t) {
         const int objective = t.ActionOfType(kStartScriptName, ActionType::AddPointObjective);
         t.ui.actionEditor = [](ActionValues& values, int) {
             values.SetText("Wade across where the water is shallow.");
             return true;
         };
         t.panel.EditAction(objective);
     }},
    {"DeleteEntityAction", "Delete Action", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteAction(t.EntityAction(kStartScriptName, "Warden Carrier"));
     }},
    // Another trigger's list names it.
    {"DeleteTrigger", "Delete Action", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteAction(t.ActionIn(kStartScriptName, [](const Action& a) {
             return a.GetDescription().find("Ford Crossed") != std::string::npos;
         }));
     }},
    {"DeleteObjective", "Delete Action", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteAction(t.ActionOfType(kStartScriptName, ActionType::AddPointObjective));
     }},
    {"NewScript", "New Script", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.newScriptNames = {std::string("EXTRACTION")};
         t.panel.NewScript();
     }},
    // Run by a RunScript action and by an IsTriggered trigger; its own actions name its
    // entity and the landing zone of START.
    {"DeleteScriptRunElsewhere", "Delete Script", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteScript(t.Scripts().IndexOfScript(&t.ScriptNamed("REINFORCEMENTS")));
     }},
    // In the list of a Random trigger.
    {"DeleteScriptOfARandomTrigger", "Delete Script", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteScript(t.Scripts().IndexOfScript(&t.ScriptNamed("AMBUSH_NORTH")));
     }},
    {"DeleteScriptTargetOfTwoTriggers", "Delete Script", nullptr,
     [](UndoEveryEdit& t) {
         t.panel.DeleteScript(t.Scripts().IndexOfScript(&t.ScriptNamed("INTRO")));
     }},

    // The clipboard's edits; copying is none.
    {"CutEntityOnTheMap", "Cut", nullptr,
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::ObjectEdit;
         t.PointAt(t.EntityPixel("Relay Tower"));
         EXPECT_EQ(RunCommand(CommandId::EditCut, t.state, t.ui), CommandOutcome::Done);
     }},
    {"CutScript", "Cut", nullptr,
     [](UndoEveryEdit& t) {
         t.WorkOnScript("REINFORCEMENTS");
         RunCommand(CommandId::EditCut, t.state, t.ui);
     }},
    // A copy of an entity goes in under a name of its own, with its triggers.
    {"PasteEntityOnTheMap", "Paste",
     [](UndoEveryEdit& t) {
         t.state.editMode = EditMode::ObjectEdit;
         t.PointAt(t.EntityPixel("Relay Tower"));
         RunCommand(CommandId::EditCopy, t.state, t.ui);
         t.state.clipboardHasText = true;
     },
     [](UndoEveryEdit& t) {
         t.PointAt({200, 300});
         RunCommand(CommandId::EditPaste, t.state, t.ui);
     }},
    {"PasteScript", "Paste",
     [](UndoEveryEdit& t) {
         t.WorkOnScript("REINFORCEMENTS");
         RunCommand(CommandId::EditCopy, t.state, t.ui);
         t.state.clipboardHasText = true;
     },
     [](UndoEveryEdit& t) { RunCommand(CommandId::EditPaste, t.state, t.ui); }},

    // The settings dialogs, with what takes effect before their OK or Cancel.
    {"EnvironmentOk", "Edit Environment", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.environmentDialog = [](EnvironmentDialogRequest& r) {
             r.document->environment.fogNear = 450;
             r.document->environment.skyHeight = 900;
             return true;
         };
         RunCommand(CommandId::Environment, t.state, t.ui);
     }},
    {"EnvironmentGenerateLightThenCancel", "Edit Environment", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.environmentDialog = [](EnvironmentDialogRequest& r) {
             r.document->environment.sunElevation = 60;
             EXPECT_TRUE(r.document->GenerateLightMap(nullptr, 1));
             return false;
         };
         RunCommand(CommandId::Environment, t.state, t.ui);
     }},
    {"EnvironmentImportsThenCancel", "Edit Environment", nullptr,
     [](UndoEveryEdit& t) {
         const std::string clouds = t.StripedLayer("clouds.tga", 128);
         t.ui.environmentDialog = [clouds](EnvironmentDialogRequest& r) {
             EXPECT_TRUE(r.document->layers.ImportBumpMap(
                 UndoEveryEdit::Sample("ridgeline/ridgelineBumpMap.tga")));
             EXPECT_TRUE(r.document->layers.ImportCloudMap(clouds));
             return false;
         };
         RunCommand(CommandId::Environment, t.state, t.ui);
     }},
    {"MissionToMultiplayer", "Edit Mission", nullptr,
     [](UndoEveryEdit& t) {
         t.ui.missionDialog = [](MissionDialogRequest& r) {
             r.mission->gameType = GameType::Multiplayer;
             r.mission->maxSquads = 5;
             r.session->timeLimit = 25;
             return true;
         };
         RunCommand(CommandId::MissionConfig, t.state, t.ui);
     }},
    {"Session", "Edit Session",
     [](UndoEveryEdit& t) { t.Doc().mission.gameType = GameType::Multiplayer; },
     [](UndoEveryEdit& t) {
         t.ui.sessionDialog = [](SessionDialogRequest& r) {
             r.session->scoreLimit = 400;
             r.session->friendlyFire = 0;
             return true;
         };
         RunCommand(CommandId::Session, t.state, t.ui);
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryKindOfEdit, UndoEveryEdit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace moxel
