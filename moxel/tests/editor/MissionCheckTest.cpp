// Check Mission's decisions over the broken sample mission: what a finding takes the designer
// to, what the status bar says after a save, and how long the load's messages count.

#include "editor/MissionCheck.h"

#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/DocumentCommands.h"
#include "editor/EditorTestSupport.h"
#include "editor/MapViewGeometry.h"
#include "scripting/Action.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace moxel {
namespace {

namespace fs = std::filesystem;

class MissionCheckTest : public test::EditorTest {
protected:
    void SetUp() override {
        ui.files = {test::DemoDataDirectory() + "/missions/brokenbridge/brokenbridge.map"};
        ASSERT_EQ(RunCommand(CommandId::FileOpen, state, ui), CommandOutcome::Done);
        ASSERT_TRUE(state.document);
        ui.Clear();
    }
    static std::size_t Count(const std::vector<Finding>& findings, const char* check) {
        return std::size_t(std::count_if(findings.begin(), findings.end(),
                                         [&](const Finding& f) { return f.check == check; }));
    }
    Script* FindScript(const char* name) const {
        return CurrentScriptContainer()->FindScript(name);
    }
};

TEST_F(MissionCheckTest, AFindingLeadsToItsScriptActionModeAndPlace) {
    Script* start = FindScript("START");
    Script* farBank = FindScript("FAR_BANK");
    ASSERT_TRUE(start && farBank);
    const WorldPoint route{4000, 3100};
    struct Case {
        Finding finding;
        Script* script;
        int actionIndex;
        std::optional<EditMode> mode;
        bool pointsOfTheAction;
        std::optional<WorldPoint> centre;
    };
    const Case cases[] = {
        // A point of a route: the route is edited on the map.
        {{.script = "START", .action = 12, .position = route},
         start,
         11,
         EditMode::PointEdit,
         true,
         route},
        // An entity: its object, where it stands, even when the finding gives no place.
        {{.script = "START", .action = 6},
         start,
         5,
         EditMode::ObjectEdit,
         false,
         WorldPoint{2350, 3380}},
        // An action with a point list, about something that has no place.
        {{.script = "START", .action = 17}, start, 16, EditMode::ObjectEdit, false, {}},
        {{.script = "FAR_BANK", .action = 4}, farBank, 3, EditMode::ObjectEdit, false, {}},
        // A script as a whole.
        {{.script = "RETREAT"}, FindScript("RETREAT"), -1, EditMode::ObjectEdit, false, {}},
        // A prop, and the mission as a whole.
        {{.position = WorldPoint{300, 6100}},
         nullptr,
         -1,
         EditMode::PropEdit,
         false,
         WorldPoint{300, 6100}},
        {{}, nullptr, -1, {}, false, {}},
        // What an edit took away since the checks ran is left out.
        {{.script = "START", .action = 99}, start, -1, EditMode::ObjectEdit, false, {}},
        {{.script = "GONE", .action = 1}, nullptr, -1, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding.script + " " + std::to_string(c.finding.action));
        const FindingTarget target = TargetOf(c.finding);
        EXPECT_EQ(target.script, c.script);
        EXPECT_EQ(target.actionIndex, c.actionIndex);
        EXPECT_EQ(target.mode, c.mode);
        EXPECT_EQ(target.pointsOf != nullptr, c.pointsOfTheAction);
        if (c.pointsOfTheAction && c.script) {
            EXPECT_EQ(target.pointsOf, c.script->ActionAt(c.actionIndex));
        }
        ASSERT_EQ(target.centre.has_value(), c.centre.has_value());
        if (c.centre) {
            const MapPoint m = WorldToMap(c.centre->x, c.centre->z);
            EXPECT_FLOAT_EQ(target.centre->u, m.u);
            EXPECT_FLOAT_EQ(target.centre->v, m.v);
        }
    }
}

TEST_F(MissionCheckTest, GoingToAFindingMakesItCurrentAndCentresTheView) {
    MapViewState& view = state.mapView;
    view.zoom = 8;
    view.viewRect = IntRect{0, 0, 800, 600};
    state.editMode = EditMode::TextureEdit;
    EXPECT_EQ(GoToFinding(state, Finding{.script = "FAR_BANK", .action = 4}), 3);
    EXPECT_EQ(state.document->currentScript, FindScript("FAR_BANK"));
    EXPECT_EQ(state.document->toolPanel->SelectedAction(), 3);
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);

    const WorldPoint at{4000, 3100};
    EXPECT_EQ(GoToFinding(state, Finding{.script = "START", .action = 12, .position = at}), 11);
    Script* start = FindScript("START");
    EXPECT_EQ(state.document->currentScript, start);
    EXPECT_EQ(start->CurrentPointList(), start->ActionAt(11)->GetPointList());
    EXPECT_EQ(state.editMode, EditMode::PointEdit);
    const MapPoint centre{view.originU + 400 / view.MapPixels(),
                          view.originV + 300 / view.MapPixels()};
    const MapPoint m = WorldToMap(at.x, at.z);
    EXPECT_NEAR(centre.u, m.u, 1e-5);
    EXPECT_NEAR(centre.v, m.v, 1e-5);

    // Near the map's corner the origin stays at 0, as scrolling keeps it.
    CentreViewOn(view, MapPoint{0.01f, 0.02f});
    EXPECT_EQ(view.originU, 0.0f);
    EXPECT_EQ(view.originV, 0.0f);
}

TEST_F(MissionCheckTest, TheLoadsMessagesCountUntilTheSaveAndTheStatusBarTellsTheRest) {
    ASSERT_TRUE(state.loadMessages);
    EXPECT_EQ(state.loadMessages->size(), 5u);
    const std::vector<Finding> loaded = CheckOpenMission(state);
    EXPECT_EQ(Count(loaded, "trigger-never-created"), 1u);
    EXPECT_EQ(Count(loaded, "objective-unknown"), 1u);
    EXPECT_EQ(Count(loaded, "unresolved-reference"), 6u);
    EXPECT_EQ(ProblemsStatusText(loaded), "21 problems found (F7 to show them)");

    fs::create_directories(Scratch("maps"));
    window.statusTexts.clear();
    ui.files = {Scratch("maps/broken.map")};
    ASSERT_TRUE(SaveMapAs(state, ui));
    // The save dropped what did not tie: only the kept name of the KillEntity is left.
    EXPECT_FALSE(state.loadMessages);
    const std::vector<Finding> saved = CheckOpenMission(state);
    EXPECT_EQ(Count(saved, "unresolved-reference"), 1u);
    EXPECT_EQ(Count(saved, "trigger-never-created"), 0u);
    EXPECT_EQ(window.statusTexts, std::vector<std::string>{"14 problems found (F7 to show them)"});
    EXPECT_EQ(ui.Kinds(), std::vector<test::ScriptedUserInterface::Kind>{
                              test::ScriptedUserInterface::Kind::SaveFile});

    // The message goes with its map; a map without errors or warnings clears it at its save.
    ui.files = {test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map"};
    RunCommand(CommandId::FileOpen, state, ui);
    ASSERT_TRUE(state.document);
    EXPECT_EQ(window.statusTexts.back(), "");
    window.statusTexts.clear();
    ui.files = {Scratch("maps/dawn.map")};
    ASSERT_TRUE(SaveMapAs(state, ui));
    EXPECT_EQ(window.statusTexts, std::vector<std::string>{""});
}

TEST(MissionCheckStatus, CountsErrorsAndWarningsButNotNotes) {
    EXPECT_EQ(ProblemsStatusText({}), "");
    EXPECT_EQ(ProblemsStatusText({Finding{.severity = Severity::Note}}), "");
    EXPECT_EQ(ProblemsStatusText({Finding{.severity = Severity::Warning},
                                  Finding{.severity = Severity::Note},
                                  Finding{.severity = Severity::Error}}),
              "2 problems found (F7 to show them)");
}

} // namespace
} // namespace moxel
