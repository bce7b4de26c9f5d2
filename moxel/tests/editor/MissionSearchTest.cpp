// Find and Find Usages over the sample mission "dawnbreak", going to a match, and the recent
// missions of the File menu.

#include "editor/MissionSearch.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/DocumentCommands.h"
#include "editor/EditorTestSupport.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionNavigation.h"
#include "editor/RecentFiles.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
namespace fs = std::filesystem;

std::string Dawnbreak() {
    return test::DemoDataDirectory() + "/missions/dawnbreak/dawnbreak.map";
}

class MissionSearch : public test::EditorTest {
protected:
    void SetUp() override {
        ui.files = {Dawnbreak()};
        OpenMap(state, ui);
        ASSERT_TRUE(state.document);
        state.mapView.viewRect = IntRect{0, 0, 640, 480};
        ui.Clear();
    }
    std::vector<std::string> Labels(const std::vector<FindMatch>& matches) {
        std::vector<std::string> labels;
        for (const FindMatch& m : matches)
            labels.push_back(m.label);
        return labels;
    }
    std::vector<std::string> Find(const std::string& query) {
        return Labels(FindInMission(query, *state.document));
    }
    static bool Has(const std::vector<std::string>& labels, const std::string& label) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
};

TEST(ContainsIgnoringCase, IgnoresTheCaseOfLatinOneLetters) {
    struct Case {
        const char* text;
        const char* query;
        bool found;
    } cases[] = {
        {"Lancer Platoon", "lancer PLATOON", true},
        {"Lancer Platoon", "platoons", false},
        {"Z\xFCrich", "Z\xDCRICH", true}, // u and U with diaeresis
        {"\xF7", "\xD7", false},          // division and multiplication signs differ
        {"anything", "", false},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsIgnoringCase(c.text, c.query), c.found) << c.text << " / " << c.query;
}

TEST_F(MissionSearch, FindsNamesDescriptionsTextsAndProps) {
    // A script by its name, and the actions that run it by their descriptions.
    const std::vector<std::string> reinforce = Find("reinforce");
    EXPECT_EQ(reinforce.front(), "START: CreateTrigger (Ridge Secured) -> REINFORCEMENTS");
    EXPECT_TRUE(Has(reinforce, "REINFORCEMENTS"));
    EXPECT_TRUE(Has(reinforce, "RIDGE_TAKEN: RunScript -> REINFORCEMENTS"));
    // An entity's name, letter case ignored.
    EXPECT_TRUE(Has(Find("LANCER PLATOON"), "START: AddEntity (Lancer Platoon)"));
    // A message box text, which its description shows.
    const std::vector<std::string> back = Find("back again");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].rfind("VETERAN: MessageBox (0, Back again, Commander?", 0), 0u);
    // An objective's description, which its description does not show.
    const std::vector<FindMatch> objective = FindInMission("DEPOT", *state.document);
    const auto described = std::find_if(objective.begin(), objective.end(), [](const auto& m) {
        return m.label.rfind("START: AddPointObjective (Hold the fuel depot", 0) == 0;
    });
    ASSERT_NE(described, objective.end());
    // A campaign flag, set by one action and tested by two triggers.
    const std::vector<std::string> flag = Find("dawnbreak_played");
    EXPECT_TRUE(Has(flag, "INTRO: SetCampaignFlag (DAWNBREAK_PLAYED)"));
    EXPECT_TRUE(Has(flag, "START: CreateTrigger (Seen Before) -> VETERAN: DAWNBREAK_PLAYED"));
    // Props by their type's name, with where they stand.
    const std::vector<FindMatch> pines = FindInMission("pine_young", *state.document);
    ASSERT_FALSE(pines.empty());
    EXPECT_NE(pines[0].prop, nullptr);
    EXPECT_EQ(pines[0].label.rfind("Prop PINE_YOUNG at ", 0), 0u);
    EXPECT_TRUE(Find("").empty());
    EXPECT_TRUE(Find("no such thing anywhere").empty());
}

TEST_F(MissionSearch, UsagesAreTheActionThatPlacesAnObjectAndEveryOneNamingIt) {
    ScriptContainer& scripts = *CurrentScriptContainer();
    EntityObject* lancers = scripts.FindEntity("Lancer Platoon");
    ASSERT_NE(lancers, nullptr);
    EXPECT_EQ(UsagesObjectAt(*state.document, lancers->GetMapPosition()), lancers);
    EXPECT_EQ(Labels(ListUsages(*lancers, *state.document)),
              (std::vector<std::string>{"START: AddEntity (Lancer Platoon)",
                                        "START: PlayerControl (0, ENABLE, Lancer Platoon)",
                                        "START: SetDirectOrder (Lancer Platoon)",
                                        "START: CreateTrigger (Lancers On Ridge) -> RIDGE_TAKEN",
                                        "START: CreateTrigger (Lancers Lost) -> DEFEAT"}));
    // Orders name their targets too, and drop zones are named by the actions that remove them.
    EntityObject* carrier = scripts.FindEntity("Warden Carrier");
    EXPECT_EQ(Labels(ListUsages(*carrier, *state.document)),
              (std::vector<std::string>{"START: AddEntity (Warden Carrier)",
                                        "START: SetDirectOrder (Rifle Section Blue)",
                                        "SQUAD_MOUNTED: UseSpecEq (Warden Carrier, "
                                        "SE_COUNTERMEASURE1)"}));
    const std::vector<std::string> zone =
        Labels(ListUsages(*scripts.FindDropZone("LZ Dawn"), *state.document));
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(zone[1], "REINFORCEMENTS: RemoveDropzone (LZ Dawn, )");
    EXPECT_EQ(UsagesTitle(*carrier), "Usages of Warden Carrier");
    // Nothing under an empty corner; the context menu's Find Usages is off there.
    EXPECT_EQ(UsagesObjectAt(*state.document, MapPoint{0.001f, 0.001f}), nullptr);
    state.lastRightPressX = state.lastRightPressY = 1;
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::FindUsages));
    const FloatPoint at = MapToView(state.mapView, lancers->GetMapPosition());
    state.lastRightPressX = std::int32_t(at.x);
    state.lastRightPressY = std::int32_t(at.y);
    EXPECT_TRUE(IsCommandEnabled(state, CommandId::FindUsages));
}

TEST_F(MissionSearch, GoingToAMatchShowsItsScriptItsActionAndItsPlace) {
    state.mapView.zoom = 4;
    const std::vector<FindMatch> matches = FindInMission("Kestrel Wing", *state.document);
    ASSERT_EQ(matches.size(), 2u);
    const FindMatch& enable = matches[1];
    EXPECT_EQ(enable.label, "REINFORCEMENTS: EnableEntity (ENABLE, Kestrel Wing)");
    ASSERT_TRUE(GoToMatch(state, enable));
    EXPECT_EQ(state.document->currentScript, enable.script);
    EXPECT_EQ(state.document->toolPanel->SelectedAction(), 1);
    EXPECT_EQ(state.mapView.zoom, 4.0f) << "the zoom stays";
    // An action without a place of its own leaves the view where it was; one with a place
    // has it in the middle of the view.
    const float u = state.mapView.originU;
    const FindMatch& add = matches[0];
    ASSERT_TRUE(GoToMatch(state, add));
    const MapPoint centre = ViewToMap(state.mapView, 320, 240);
    const MapPoint kestrel = add.action->PickableObject()->GetMapPosition();
    EXPECT_NEAR(centre.u, kestrel.u, 1e-5);
    EXPECT_NEAR(centre.v, kestrel.v, 1e-5);
    EXPECT_EQ(state.document->toolPanel->SelectedAction(), 0);
    EXPECT_NE(u, state.mapView.originU);
    // A prop's match centres on the prop.
    const FindMatch pine = FindInMission("PINE_YOUNG", *state.document).front();
    ASSERT_TRUE(GoToMatch(state, pine));
    EXPECT_NEAR(ViewToMap(state.mapView, 320, 240).u, pine.prop->GetMapPosition().u, 1e-5);

    // A match whose action went is not followed.
    EXPECT_TRUE(state.document->currentScript->DeleteActionAt(0) ||
                enable.script->DeleteActionAt(0));
    EXPECT_FALSE(MatchStillThere(add, *state.document));
    EXPECT_FALSE(GoToMatch(state, add));
}

TEST(RecentFileList, KeepsTheLastFourEachOnceNewestFirst) {
    RecentFiles recent;
    recent.Set({"", "/a.map", "/b.map", "/a.map", "/c.map", "/d.map", "/e.map"});
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/a.map", "/b.map", "/c.map", "/d.map"}));
    recent.Add("/c.map");
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/c.map", "/a.map", "/b.map", "/d.map"}));
    recent.Add("/e.map");
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/e.map", "/c.map", "/a.map", "/b.map"}));
    recent.Remove("/a.map");
    recent.Add("");
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/e.map", "/c.map", "/b.map"}));
    EXPECT_EQ(RecentFileMenuText(2, "/maps/R&D/rd.map"), "&3 /maps/R&&D/rd.map");
}

TEST_F(MissionSearch, RecentMissionsOpenAsOpenDoesAndGoWhenTheyAreGone) {
    EXPECT_EQ(state.recentFiles.Paths(), std::vector<std::string>{Dawnbreak()});
    // Saved under another name, it comes first.
    fs::create_directories(Scratch("maps"));
    ui.files = {Scratch("maps/copy.map")};
    ASSERT_TRUE(SaveMapAs(state, ui));
    const std::string copy = Scratch("maps/copy/copy.map");
    EXPECT_EQ(state.recentFiles.Paths(), (std::vector<std::string>{copy, Dawnbreak()}));
    EXPECT_TRUE(IsCommandEnabled(state, CommandId::RecentFile2));
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::RecentFile3));

    // Opening one asks before unsaved changes are lost, as Open does.
    MarkModified();
    ui.Clear();
    ui.answers = {Answer::Cancel};
    EXPECT_EQ(RunCommand(CommandId::RecentFile2, state, ui), CommandOutcome::Done);
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::YesNoCancel});
    EXPECT_EQ(state.location.name, "copy");
    ui.Clear();
    ui.answers = {Answer::No};
    RunCommand(CommandId::RecentFile2, state, ui);
    EXPECT_EQ(state.location.name, "dawnbreak");
    EXPECT_EQ(state.editMode, EditMode::ObjectEdit);
    EXPECT_EQ(state.recentFiles.Paths(), (std::vector<std::string>{Dawnbreak(), copy}));

    // One that is gone is taken off with a message, and nothing else happens.
    fs::remove_all(Scratch("maps/copy"));
    MarkModified();
    ui.Clear();
    RunCommand(CommandId::RecentFile2, state, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{MissingRecentFileMessage(copy)});
    EXPECT_EQ(ui.asked[0].icon, MessageIcon::Warning);
    EXPECT_EQ(state.recentFiles.Paths(), std::vector<std::string>{Dawnbreak()});
    EXPECT_EQ(state.location.name, "dawnbreak");
    EXPECT_FALSE(IsCommandEnabled(state, CommandId::RecentFile2));
}

} // namespace
} // namespace moxel
