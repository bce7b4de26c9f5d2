// The checks over a mission as the editor holds it while the designer works: texts typed into
// the action editor, names that tie once their entity exists, an entity that stands on its own
// footprint, names the placeholders already have.

#include "checker/MissionChecker.h"
#include "datafiles/MessageSink.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "support/PlantedFaults.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

namespace moxel::test {
namespace {

// Each test starts on a new document and builds its mission by appending actions to the start
// script. Entities and findings follow from those actions, so the order in which a test adds them
// fixes the action numbers in the messages it expects. `start` belongs to the current document: a
// test that replaces the document has to look it up again.
class EditedMissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseGameDirectory(DemoDataDirectory()));
        document = CreateMapDocument(nullptr);
        ASSERT_TRUE(document);
        start = CurrentScriptContainer()->FindScript(kStartScriptName);
        ASSERT_TRUE(start);
    }
    void TearDown() override { DestroyMapDocument(document); }

    // Both entity references are cleared, so an action refers to no entity unless the test sets
    // one. The caller then fills in what its action type needs.
    ActionValues Values() const {
        ActionValues v;
        v.SetEntity(nullptr);
        v.SetSecondEntity(nullptr);
        return v;
    }
    // The layers are asked by map point, so the world x and z are converted first.
    GroundPoint Ground(float x, float z) const {
        const MapPoint m = WorldToMap(x, z);
        return document->layers.MapToGround(m.u, m.v);
    }
    // The assertion leaves this helper alone, not the calling test. After a refused action the
    // test goes on, and the later actions have numbers one lower than expected.
    void Add(int type, const ActionValues& values) {
        ASSERT_TRUE(start->NewAction(type, values)) << Types::NameForActionType(type);
    }
    // The entity can be found in the script container by its name as soon as the action is added;
    // the footprint test relies on that.
    void AddSquad(const char* type, const std::string& name, float x, float z) {
        ActionValues v = Values();
        v.SetEntityType(CurrentDatabase()->FindEntityType(type));
        v.SetName(name);
        v.SetNumber(1);
        v.SetTeam(2);
        v.SetPosition(Ground(x, z));
        Add(ActionType::AddEntity, v);
    }
    // The messages of the findings of `check`, checked as a map made by New.
    std::vector<std::string> Messages(const char* check) const {
        std::vector<std::string> messages;
        // With the document alone as input, the checks get no load messages and no location. The
        // findings keep the order in which the checker returns them.
        for (const Finding& f : CheckMission(CheckInput{*document}))
            if (f.check == check)
                messages.push_back(f.message);
        return messages;
    }

    std::unique_ptr<MapDocument> document;
    Script* start = nullptr;
};

// Each case becomes one message box action, so case i is action i + 1 in the messages.
TEST_F(EditedMissionTest, TextsTheSaveWouldChangeAreNotedWithWhatItStores) {
    struct Case {
        std::string text;
        std::string stored; // empty: no note
    };
    const Case cases[] = {
        {"  Hold the ford  ", "is stored as \"Hold the ford\""},
        {"Hold // the ford", "is stored as \"Hold\""},
        {"/Hold the ford", "is not stored: nothing of it reads back"},
        // Line breaks are stored as "~" and "|", which the game shows as line breaks.
        {"Hold the ford.\r\nThen push on.", ""},
        {"Hold the ford.", ""},
    };
    for (const Case& c : cases) {
        ActionValues v = Values();
        v.SetText(c.text);
        v.SetTeam(2);
        Add(ActionType::MessageBox, v);
    }
    // A name is cut at "//" just as a text is.
    AddSquad("BEL_RIFLE_SECTION", "Rifles // west", 1500, 1500);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Cases without a note are skipped here but still count as actions, so the numbering keeps
        // its gaps: actions 1 to 3 are noted, 4 and 5 are not.
        const std::string& stored = cases[i].stored;
        if (stored.empty())
            continue;
        const std::string description = start->ActionAt(int(i))->GetDescription();
        expected.push_back("script \"START\", action " + std::to_string(i + 1) + " \"" +
                           description + "\": the text \"" + cases[i].text + "\" " + stored);
    }
    // Five cases come first, which makes the squad action 6.
    expected.push_back("script \"START\", action 6 \"AddEntity (Rifles // west)\": the entity "
                       "name \"Rifles // west\" is stored as \"Rifles\"");
    EXPECT_EQ(Messages("text-changed-on-save"), expected);
}

// The loaded mission refers to an entity that does not exist. Adding one with the kept name must
// clear the finding in the open document, without a save and load between.
TEST_F(EditedMissionTest, AKeptNameTiesOnceItsEntityIsThere) {
    const PlantedFault* unresolved = nullptr;
    for (const PlantedFault& fault : PlantedFaults())
        if (std::string(fault.name) == "unresolved")
            unresolved = &fault;
    ASSERT_TRUE(unresolved);
    const std::string directory = DemoDataDirectory() + "/planted";
    ASSERT_TRUE(WritePlantedMission(*unresolved, directory));
    // The fixture's document goes before the new one is made, so the two are not alive together.
    DestroyMapDocument(document);
    document = CreateMapDocument(nullptr);
    ASSERT_TRUE(document);
    {
        // Takes the messages of the load for the length of this block; they are of no interest
        // here.
        MessageRecorder quiet;
        ASSERT_TRUE(document->LoadMission(directory + "/unresolved", "unresolved"));
    }
    // The old pointer went with the old document, and AddSquad appends through this one.
    start = CurrentScriptContainer()->FindScript(kStartScriptName);
    EXPECT_EQ(Messages("unresolved-reference").size(), 1u);
    // The save writes the kept name, and a load ties it to this entity.
    AddSquad("BEL_PATHFINDERS", "Ghost", 1600, 1600);
    EXPECT_TRUE(Messages("unresolved-reference").empty());
}

// A clash is reported on the later action and names the earlier one: "Clock" is noted for action 3
// but not for action 2.
TEST_F(EditedMissionTest, NamesOfThePlaceholdersAndOfTriggersAreTakenOnce) {
    AddSquad("BEL_RIFLE_SECTION", "AFFECTED", 1500, 1500);
    for (int i = 0; i < 2; ++i) {
        ActionValues v = Values();
        v.SetTriggerType(TriggerType::Timer);
        v.SetName("Clock");
        v.SetScript(start);
        v.SetTimer(30);
        Add(ActionType::CreateTrigger, v);
    }
    EXPECT_EQ(Messages("duplicate-name"),
              (std::vector<std::string>{
                  "script \"START\", action 1 \"AddEntity (AFFECTED)\": the entity name "
                  "\"AFFECTED\" is also that of a placeholder entity",
                  "script \"START\", action 3 \"CreateTrigger (Clock) -> START\": the trigger name "
                  "\"Clock\" is also that of the trigger of script \"START\", action 2"}));
}

TEST_F(EditedMissionTest, AUnitOnItsOwnFootprintIsNotOnImpassableGround) {
    // A mobile type that stamps an impassable footprint where it stands.
    auto* type = const_cast<EntityType*>(CurrentDatabase()->FindEntityType("BEL_WARDEN_IFV"));
    ASSERT_TRUE(type);
    // Class 3 is impassable. The type is changed before the squad is added, as the footprint is
    // stamped when the entity comes into being.
    type->slopeModifier = 3;
    type->size = Size3{12.5f, 4, 12.5f};
    AddSquad("BEL_WARDEN_IFV", "Carrier", 1500, 1500);
    const EntityObject* carrier = CurrentScriptContainer()->FindEntity("Carrier");
    ASSERT_TRUE(carrier);
    // Proves that the footprint was stamped; without it the empty result below would say nothing.
    ASSERT_EQ(document->slopeMap->Modifiers().size(), 1u);
    EXPECT_TRUE(Messages("impassable-ground").empty());
    // A second one on the first one's footprint stands on impassable ground.
    const GroundPoint at = carrier->GetWorldPosition();
    AddSquad("BEL_RIFLE_SECTION", "Rifles", at.x, at.z);
    // One finding, not two: the newcomer is reported while the carrier is still excused from its
    // own footprint.
    EXPECT_EQ(Messages("impassable-ground").size(), 1u);
}

} // namespace
} // namespace moxel::test
