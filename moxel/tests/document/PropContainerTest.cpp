// The prop container: the .prp file, picking, editing, cloning, deleting and the props of
// old script files.

#include "DocumentTestSupport.h"

#include "refdata/PropType.h"
#include "scripting/ActionValues.h"
#include "scripting/PropObject.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

// A prop record as the prop file holds it.
std::string PropRecord(const char* type, const char* x, const char* z) {
    return std::string("\tPROP\n\t\t//type (mdl file)\n\t\t") + type +
           "\n\t\t//collision type\n\t\tNone\n\t\t//position\n\t\t" + x + "\n\t\t0.000000\n\t\t" +
           z + "\n\t\t//rotation\n\t\t0.000000\n\n";
}

class PropTest : public DocumentTest {
protected:
    PropTest() { Create(); }
    PropContainer& Props() { return *document->props; }
    const PropType* Type(const char* name) { return CurrentDatabase()->FindPropType(name); }
    PropObject* Insert(const char* type, float u, float v) {
        return Props().InsertProp(Type(type), document->layers.MapToGround(u, v));
    }
};

TEST_F(PropTest, FileRoundTripAndReadingRules) {
    Insert("TREE", 0.25f, 0.5f);
    Insert("WALL", 0.75f, 0.5f);
    ASSERT_TRUE(Props().SaveProps(dir.Path("a.prp")));
    const std::string written = dir.ReadFile("a.prp");
    EXPECT_EQ(written.rfind("//" + dir.Path("a.prp") + "\r\n//Corvane Prop File\r\n", 0), 0u);

    PropContainer other;
    ASSERT_TRUE(other.LoadProps(dir.Path("a.prp")));
    ASSERT_EQ(other.Count(), 2u);
    EXPECT_EQ(other.Props()[1]->GetPropType(), Type("WALL"));
    ASSERT_TRUE(other.SaveProps(dir.Path("a.prp")));
    EXPECT_EQ(dir.ReadFile("a.prp"), written);

    struct Case {
        const char* label;
        std::string text;
        bool loads;
        std::size_t count;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"comments and blank lines between props",
         "// header\n\n" + PropRecord("TREE", "100.0", "200.0") + "\n\n// more\n\n" +
             PropRecord("WALL", "300.0", "400.0"),
         true,
         2,
         {}},
        {"lower-case prop skipped line by line",
         std::string("\tprop\n\t\tTREE\n\t\tNone\n\t\t1\n\t\t2\n\t\t3\n\t\t0\n") +
             PropRecord("TREE", "100.0", "200.0"),
         true,
         1,
         {}},
        {"unknown type stops the reading, earlier props stay",
         PropRecord("TREE", "100.0", "200.0") + PropRecord("BOULDER", "1.0", "1.0") +
             PropRecord("TREE", "300.0", "400.0"),
         false,
         1,
         {"Warning! Prop Object found of unregistered type: BOULDER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dir.WriteFile("b.prp", c.text);
        PropContainer read;
        messages.Clear();
        EXPECT_EQ(read.LoadProps(dir.Path("b.prp")), c.loads);
        EXPECT_EQ(read.Count(), c.count);
        EXPECT_EQ(messages.Texts(), c.texts);
    }
    PropContainer none;
    EXPECT_FALSE(none.LoadProps(dir.Path("missing.prp")));
}

TEST_F(PropTest, PickDeleteAndUndoReference) {
    PropObject* a = Insert("TREE", 0.25f, 0.25f);
    PropObject* b = Insert("TREE", 0.5f, 0.5f);
    Insert("TREE", 0.5005f, 0.5f);
    // Of two props under the point, the first in list order.
    EXPECT_EQ(Props().PickProp(MapPoint{0.5003f, 0.5f}), b);
    EXPECT_EQ(Props().PickProp(MapPoint{0.2503f, 0.25f}), a);
    EXPECT_EQ(Props().PickProp(MapPoint{0.9f, 0.9f}), nullptr);

    MissionObject* lastMoved = b;
    EXPECT_FALSE(Props().DeleteProp(MapPoint{0.9f, 0.9f}, lastMoved));
    EXPECT_TRUE(Props().DeleteProp(MapPoint{0.25f, 0.25f}, lastMoved));
    EXPECT_EQ(lastMoved, b);
    EXPECT_TRUE(Props().DeleteProp(MapPoint{0.5f, 0.5f}, lastMoved));
    EXPECT_EQ(lastMoved, nullptr);
    EXPECT_EQ(Props().Count(), 1u);
}

// Deleting props in any order leaves the others in their order: in the prop file and in the
// slope map, where the later of two overlapping walls wins. Both files come out as those of a
// map that only ever held the props that are left.
TEST_F(PropTest, DeletingLeavesTheOthersInTheirOrder) {
    constexpr int kProps = 120;
    // In a row of overlapping walls with trees among them, each at its own point.
    auto where = [](int i) {
        return MapPoint{0.3f + 0.0008f * float(i), 0.4f + 0.0001f * float(i)};
    };
    auto kind = [](int i) { return i % 3 == 0 ? "TREE" : "WALL"; };
    std::vector<std::pair<int, const PropObject*>> left;
    for (int i = 0; i < kProps; ++i)
        left.emplace_back(i, Insert(kind(i), where(i).u, where(i).v));
    MissionObject* lastMoved = nullptr;
    for (int step = 0; step < kProps / 2; ++step) {
        // The prop a click deletes: the first under the point, perhaps an overlapping one.
        const MapPoint at = where(left[std::size_t((step * 37) % int(left.size()))].first);
        const PropObject* picked = Props().PickProp(at);
        ASSERT_TRUE(Props().DeleteProp(at, lastMoved));
        left.erase(std::find_if(left.begin(), left.end(),
                                [picked](const auto& p) { return p.second == picked; }));
    }
    ASSERT_TRUE(Props().SaveProps(dir.Path("left.prp")));
    ASSERT_TRUE(document->slopeMap->WriteSlopeFile(dir.Path("left.slp")));

    document.reset();
    Create();
    for (const auto& [i, prop] : left)
        Insert(kind(i), where(i).u, where(i).v);
    ASSERT_TRUE(Props().SaveProps(dir.Path("left.prp.fresh")));
    ASSERT_TRUE(document->slopeMap->WriteSlopeFile(dir.Path("left.slp.fresh")));
    // The file names its own path in its first line.
    const std::string header = "//" + dir.Path("left.prp");
    std::string fresh = dir.ReadFile("left.prp.fresh");
    fresh.replace(0, header.size() + 6, header);
    EXPECT_EQ(dir.ReadFile("left.prp"), fresh);
    EXPECT_EQ(dir.ReadFile("left.slp"), dir.ReadFile("left.slp.fresh"));
}

TEST_F(PropTest, CloneMovesByTheOffsetsAndTurnsByTheDelta) {
    PropObject* source = Insert("TREE", 0.5f, 0.5f);
    source->SetRotationDegrees(10);
    source->SetWorldPosition(3200, 42, 3200);
    EXPECT_FALSE(Props().CloneProp(MapPoint{0.5f, 0.5f})); // cancelled
    ui.onClone = [](CloneRequest& request) {
        EXPECT_FALSE(request.nameEnabled);
        request.settings.offsetX = 100;
        request.settings.offsetZ = 50;
        request.settings.rotationDelta = 30;
        request.settings.getY = false;
        return true;
    };
    ASSERT_TRUE(Props().CloneProp(MapPoint{0.5f, 0.5f}));
    ASSERT_EQ(Props().Count(), 2u);
    const PropObject& clone = *Props().Props()[1];
    EXPECT_NEAR(clone.GetWorldPosition().x, 3300, 0.01);
    EXPECT_NEAR(clone.GetWorldPosition().z, 3250, 0.01);
    EXPECT_FLOAT_EQ(clone.GetWorldPosition().y, 42); // "Get Y" off keeps the height
    EXPECT_NEAR(clone.GetRotationDegrees(), 40, 0.001);
    EXPECT_EQ(clone.GetPropType(), Type("TREE"));
    EXPECT_EQ(RememberedCloneSettings().offsetX, 100);

    // With "Get Y" the clone stands on the ground.
    ui.onClone = [](CloneRequest&) { return true; };
    RememberedCloneSettings().getY = true;
    ASSERT_TRUE(Props().CloneProp(MapPoint{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(Props().Props()[2]->GetWorldPosition().y, 100);
}

TEST_F(PropTest, EditTakesTypePositionAndRotation) {
    Insert("TREE", 0.5f, 0.5f);
    EXPECT_FALSE(Props().EditProp(MapPoint{0.1f, 0.1f}));
    // Cancelled: true, nothing changed.
    EXPECT_TRUE(Props().EditProp(MapPoint{0.5f, 0.5f}));
    EXPECT_EQ(ui.editedTypes, std::vector<int>{ActionType::AddProp});
    const PropType* wall = Type("WALL");
    ui.onEdit = [wall](ActionValues& values) {
        EXPECT_EQ(values.GetRotation(), 0);
        values.SetPropType(wall);
        values.SetPosition(GroundPoint{1000, 5, 2000});
        values.SetRotation(90);
        return true;
    };
    EXPECT_TRUE(Props().EditProp(MapPoint{0.5f, 0.5f}));
    const PropObject& prop = *Props().Props()[0];
    EXPECT_EQ(prop.GetPropType(), wall);
    EXPECT_NEAR(prop.GetWorldPosition().x, 1000, 0.01);
    EXPECT_FLOAT_EQ(prop.GetWorldPosition().y, 100); // the terrain height, not the typed one
    EXPECT_NEAR(prop.GetRotationDegrees(), 90, 0.001);
}

TEST_F(PropTest, InsertionRotationResetAndScriptProps) {
    ui.randomRotation = true;
    std::srand(7);
    bool turned = false;
    for (int i = 0; i < 8; ++i) {
        const float degrees = Insert("TREE", 0.5f, 0.5f)->GetRotationDegrees();
        EXPECT_GE(degrees, 0);
        EXPECT_LT(degrees, 360);
        turned = turned || degrees != 0;
    }
    EXPECT_TRUE(turned);

    PropObject* prop = Props().Props()[0].get();
    prop->SetWorldPosition(100, 999, 100);
    Props().ResetPropsToGround();
    EXPECT_FLOAT_EQ(prop->GetWorldPosition().y, 100);

    // An AddProp record of a script file adds a prop; a bad one adds none but counts as read.
    auto text =
        PropRecord("TREE", "10.0", "20.0").substr(6) + PropRecord("NOPE", "1", "1").substr(6);
    dir.WriteFile("s.txt", text);
    StdioFile file = OpenStdioFile(dir.Path("s.txt"), "rt");
    Props().ClearProps();
    EXPECT_TRUE(Props().ReadPropFromScript(file.get()));
    EXPECT_TRUE(Props().ReadPropFromScript(file.get()));
    EXPECT_EQ(Props().Count(), 1u);
}

} // namespace
} // namespace moxel::test
