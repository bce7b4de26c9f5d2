// The actions that own map objects, the factory and the value record.

#include "ScriptingTestSupport.h"

#include "datafiles/OutputFile.h"
#include "refdata/EntityType.h"
#include "refdata/Weapon.h"
#include "scripting/PropObject.h"
#include "scripting/TextTable.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionAddPointObjective.h"
#include "scripting/actions/ActionDropship.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

using Actions = ScriptingWorld;

// On the slope grid for BUNKER, so that reading leaves it where it is.
const std::string kPositionBlock = "\t\t//position (x,y,z)\n\t\t97.500000\n\t\t5.000000\n"
                                   "\t\t200.000000\n\t\t//rotation\n\t\t0.500000\n\n";

// Builds the record of a plain entity, with the comment lines the writer puts out. The arguments
// go in unchecked, so tests can pass unknown types or weapons. A squad's record is this text
// behind a SQUAD keyword and a unit count.
std::string EntityForm(const char* name, const char* type, const char* team, const char* weapon) {
    return std::string("\t\tENTITY\n\t\t//name\n\t\t") + name +
           "\n\t\t//entity id (.ent filename)\n\t\t" + type + "\n\t\t//team\n\t\t" + team +
           "\n\t\t//weapontype\n\t\t" + weapon + "\n" + kPositionBlock;
}

// Each record is read, checked and written again. The "<noname>" case shows that this text stands
// for an empty name in both directions, and that a type id written "bunker" is matched without
// regard to case but written back as registered, "BUNKER".
TEST_F(Actions, AddEntityRecordsRoundTrip) {
    struct Case {
        std::string record;
        const char* name;
        bool squad;
        std::string rewritten; // empty: the record itself
    } cases[] = {
        {"\t\tSQUAD\n\t\t//num units\n\t\t3\n" + EntityForm("Scout 1", "Tank", "2", "LASER"),
         "Scout 1", true, ""},
        {EntityForm("Depot", "BUNKER", "3", "<no weapon>"), "Depot", false, ""},
        {EntityForm("<noname>", "bunker", "3", "<no weapon>"), "", false,
         EntityForm("<noname>", "BUNKER", "3", "<no weapon>")},
        // A squad's embedded keyword is skipped, so its name may be ENTITY.
        {"\t\tSQUAD\n\t\t//num units\n\t\t1\n" + EntityForm("ENTITY", "Tank", "2", "CANNON"),
         "ENTITY", true, ""},
        // A plain entity called ENTITY is written with a second keyword line.
        {"\t\tENTITY\n" + EntityForm("ENTITY", "BUNKER", "3", "<no weapon>"), "ENTITY", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The factory has read the type line; the record's first line is the keyword.
        auto action = Read("AddEntity", c.record);
        ASSERT_TRUE(action);
        // The cast is unchecked and relies on the type name given to Read above.
        auto& add = static_cast<ActionAddEntity&>(*action);
        EXPECT_EQ(add.GetEntity()->GetName(), c.name);
        EXPECT_EQ(add.GetEntity()->IsSquad(), c.squad);
        // 0.5 has an exact float value, so plain equality holds here.
        EXPECT_EQ(add.GetEntity()->GetRotation(), 0.5f);
        EXPECT_EQ(add.GetDescription(), std::string("AddEntity (") + c.name + ")");
        // The comparison covers tabs, comment lines and the blank last line, so any change to the
        // written layout shows up here.
        EXPECT_EQ(Written(*action), c.rewritten.empty() ? c.record : c.rewritten);
    }
    EXPECT_TRUE(messages.entries.empty());
}

// Separates what costs only a part of the entity from what costs the whole action. Messages are
// cleared after each step, so that each comparison sees its own step alone.
TEST_F(Actions, AddEntityReadingProblems) {
    // An unknown weapon is dropped with a message; the entity stays.
    auto action = Read("AddEntity", EntityForm("Depot", "BUNKER", "3", "PHASER"));
    ASSERT_TRUE(action);
    EXPECT_EQ(static_cast<ActionAddEntity&>(*action).GetEntity()->GetWeapon(), nullptr);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Warning! Entity Object 'Depot' had unregistered weapon "
                                       "type: PHASER, switching to no weapon"});
    messages.Clear();

    // An unknown type is fatal, unlike an unknown weapon. Two messages appear in order: the entity
    // names the type, then the action reports that its creation failed.
    EXPECT_FALSE(Read("AddEntity", EntityForm("X", "HOVERTANK", "3", "<no weapon>")));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Warning! Entity Object found of unregistered type: "
                                        "HOVERTANK",
                                        "ActionAddEntity::Create(): Failed"}));
    messages.Clear();

    // A plain entity named ENTITY as another writer would write it: the name line is taken
    // as the keyword and the type id as the name.
    EXPECT_FALSE(Read("AddEntity", EntityForm("ENTITY", "BUNKER", "3", "<no weapon>")));
    // With the fields shifted by one line, the team "3" lands where the type id is expected, which
    // is why the message names 3 as the type.
    EXPECT_EQ(messages.Texts().front(), "Warning! Entity Object found of unregistered type: 3");
    messages.Clear();

    // This record starts with a lower-case keyword and stops after one more line. It fails with
    // the action's own message only, none from an entity.
    EXPECT_FALSE(Read("AddEntity", "\t\tsquad\n\t\t1\n"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ActionAddEntity::Create(): Failed"});
}

// Takes values into a new action, back out into a second record, and then into the existing action
// again. Creating and putting differ: creation picks the class from the type and leaves the
// position alone, putting keeps the class and snaps.
TEST_F(Actions, AddEntityValues) {
    ActionValues values;
    values.SetName("Scout 1");
    values.SetEntityType(Type("Tank"));
    values.SetNumber(4);
    values.SetTeam(3);
    values.SetPosition(GroundPoint{103, 8, 50});
    values.SetRotation(90);
    values.SetSpawnType(1);
    values.SetWeapon(Db().FindWeapon("CANNON"));
    auto action = CreateActionFromValues(ActionType::AddEntity, values);
    ASSERT_TRUE(action);
    // The Tank type must have produced a squad; for any other class the dynamic_cast gives null
    // and the test stops before using it.
    auto* squad = dynamic_cast<SquadObject*>(static_cast<ActionAddEntity&>(*action).GetEntity());
    ASSERT_TRUE(squad);
    EXPECT_EQ(squad->GetUnits(), 4);
    EXPECT_EQ(squad->GetWorldPosition().x, 103); // no snapping on creation
    // The value record holds degrees and the object radians, so 90 goes in and about 1.5708 is
    // stored.
    EXPECT_EQ(squad->GetRotation(), DegreesToRadians(90));

    ActionValues back;
    ASSERT_TRUE(action->GetValues(back));
    EXPECT_EQ(back.GetName(), "Scout 1");
    EXPECT_EQ(back.GetNumber(), 4);
    EXPECT_EQ(back.GetTeam(), 3);
    EXPECT_EQ(back.GetSpawnType(), 1);
    EXPECT_EQ(back.GetWeapon(), Db().FindWeapon("CANNON"));
    // The angle has gone to radians and back, so it is compared with a tolerance for rounding.
    EXPECT_FLOAT_EQ(back.GetRotation(), 90);

    // Putting values keeps the class and snaps to the type's turned footprint.
    back.SetEntityType(Type("BUNKER"));
    // With no rotation the footprint stays unturned, which fixes the grid that the snapping below
    // uses.
    back.SetRotation(0);
    ASSERT_TRUE(action->PutValues(back));
    EXPECT_TRUE(static_cast<ActionAddEntity&>(*action).GetEntity()->IsSquad());
    // x was 103 and moves to 97.5, the same grid place as in kPositionBlock. The squad pointer is
    // still used after PutValues, so the object has to be changed in place and not replaced.
    EXPECT_EQ(squad->GetWorldPosition().x, 97.5f);

    // The same values with a building type give a plain entity, so the number of units set above
    // does not by itself make a squad.
    values.SetEntityType(Type("BUNKER"));
    auto building = CreateActionFromValues(ActionType::AddEntity, values);
    ASSERT_TRUE(building);
    EXPECT_FALSE(static_cast<ActionAddEntity&>(*building).GetEntity()->IsSquad());
}

// Follows a drop zone from its record through renaming to its removal from the registry. The inner
// scope matters: it ends the action's life before the registry is checked.
TEST_F(Actions, AddDropzoneRecordsAndRegistry) {
    const std::string record =
        "\t\t//name\n\t\tBeach\n\t\t//team\n\t\t1\n\t\t//uses\n\t\t3\n" + kPositionBlock;
    {
        auto action = Read("AddDropzone", record);
        ASSERT_TRUE(action);
        EXPECT_EQ(Written(*action), record);
        EXPECT_EQ(action->GetDescription(), "AddDropzone (Beach)");
        auto* zone = static_cast<ActionAddDropzone&>(*action).GetDropZone();
        // Reading the action also registers its zone, so scripts can find it by name while the
        // action lives.
        EXPECT_EQ(Container().FindDropZone("Beach"), zone);

        ActionValues values;
        action->GetValues(values);
        EXPECT_EQ(values.GetTeam(), 1);
        EXPECT_EQ(values.GetNumber(), 3);
        // Zero uses is not kept as zero: after PutValues the zone reports -1.
        values.SetNumber(0);
        values.SetName("Cove");
        action->PutValues(values);
        EXPECT_EQ(zone->GetUses(), -1);
        // Lookup has to follow the new name and lead to the same zone object as before the
        // renaming.
        EXPECT_EQ(Container().FindDropZone("Cove"), zone);
    }
    // Destroying the action takes its zone out of the registry, so no pointer to it stays behind.
    EXPECT_TRUE(Container().Registry(RegistryKind::DropZone).empty());

    // Under this version the record has no uses line: after name and team come x, y, z and
    // rotation directly. Uses then becomes -1, and writing adds the line. The text also shows that
    // comment lines and tabs are optional when reading.
    LoadedFileVersion = "Moxel Version 3.500";
    auto old = Read("AddDropzone", "Old\n2\n97.5\n5\n200\n0.5\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(Written(*old),
              "\t\t//name\n\t\tOld\n\t\t//team\n\t\t2\n\t\t//uses\n\t\t-1\n" + kPositionBlock);
}

// Unlike the entity and drop zone records, this one stores only x and z, so a height does not
// reach the file.
TEST_F(Actions, DropshipRecordAndValues) {
    const std::string record = "\t\t//force\n\t\t" + Types::NameForForceType(ForceType::Vexil) +
                               "\n\t\t//position (x,z)\n\t\t100.000000\n"
                               "\t\t200.000000\n\t\t//rotation\n\t\t1.570795\n";
    auto action = Read("Dropship", record);
    ASSERT_TRUE(action);
    EXPECT_EQ(Written(*action), record);
    EXPECT_EQ(action->GetDescription(), "Dropship");
    auto& dropship = static_cast<ActionDropship&>(*action);
    EXPECT_EQ(dropship.GetForce(), ForceType::Vexil);
    EXPECT_EQ(dropship.GetLandingPoint()->GetName(), "DROPSHIP");
    // The landing point can be picked, yet it is not reported as the action's owned object. Code
    // that needs the one must not ask for the other.
    EXPECT_EQ(dropship.PickableObject(), dropship.GetLandingPoint());
    EXPECT_EQ(dropship.OwnedObject(), nullptr);

    ActionValues values;
    values.SetForce(ForceType::Belmaris);
    // The height 7 is given to show that it is left out: the record written below has only 300 and
    // 400.
    values.SetPosition(GroundPoint{300, 7, 400});
    values.SetRotation(180);
    auto made = CreateActionFromValues(ActionType::Dropship, values);
    ASSERT_TRUE(made);
    ActionValues back;
    made->GetValues(back);
    EXPECT_EQ(back.GetForce(), ForceType::Belmaris);
    EXPECT_EQ(back.GetPosition().z, 400);
    EXPECT_FLOAT_EQ(back.GetRotation(), 180);
    // 180 degrees comes out as 3.141590, not 3.141593, so the expected text depends on the
    // conversion using 3.14159 for pi. The 1.570795 in the record above is half of that.
    EXPECT_EQ(Written(*made), "\t\t//force\n\t\t" + Types::NameForForceType(ForceType::Belmaris) +
                                  "\n\t\t//position (x,z)\n\t\t300.000000\n"
                                  "\t\t400.000000\n\t\t//rotation\n\t\t3.141590\n");
}

TEST_F(Actions, AddPointObjectiveLayouts) {
    // The order of adding fixes the indices: "Old name" is 0 and "Bridge" is 1, so the record with
    // name index 1 and description index 0 yields "Bridge" and "Take the bridge".
    Container().ObjectiveNames().Add("Old name");
    Container().ObjectiveNames().Add("Bridge");
    Container().ObjectiveDescriptions().Add("Take the bridge");
    struct Case {
        const char* version;
        const char* record;
        const char* name;
        const char* description;
        bool visible;
        // Null means that no message may appear. Indices -1 and 7 give empty texts silently; only
        // the flag "TRUE" is reported, as it is not the lower-case word, and the objective then
        // stays visible.
        const char* message;
    } cases[] = {
        {"Moxel Version 3.210", "2\nBridge\n1200\n3400\nfalse\n", "Bridge", "", true, nullptr},
        {"Moxel Version 3.250", "2\nBridge\n1200\n3400\n<none>\nskipped\nfalse\n", "Bridge", "",
         false, nullptr},
        {"Moxel Version 3.250", "2\nBridge\n1200\n3400\nTake the bridge\nskipped\ntrue\n", "Bridge",
         "Take the bridge", true, nullptr},
        {"Moxel Version 3.601", "2\n1\n1200\n3400\n0\ntrue\n", "Bridge", "Take the bridge", true,
         nullptr},
        {"Moxel Version 3.601", "2\n-1\n1200\n3400\n7\nTRUE\n", "", "", true,
         "ActionAddPointObjective::Create(): Invalid visibility flag value read: TRUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.record);
        messages.Clear();
        // The reader picks its layout from this global, so it must be set before Read.
        LoadedFileVersion = c.version;
        auto action = Read("AddPointObjective", c.record);
        ASSERT_TRUE(action);
        auto& objective = static_cast<ActionAddPointObjective&>(*action);
        EXPECT_EQ(objective.GetTeam(), 2);
        EXPECT_EQ(objective.GetObjective().GetName(), c.name);
        EXPECT_EQ(objective.GetObjectiveDescription(), c.description);
        EXPECT_EQ(objective.IsVisible(), c.visible);
        const PositionObject* p = objective.GetPoint().FirstPoint();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetWorldPosition().x, 1200);
        EXPECT_EQ(p->GetWorldPosition().z, 3400);
        // The record holds no radius, so the point gets 0.
        EXPECT_EQ(p->GetRadius(), 0);
        EXPECT_EQ(messages.Texts().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.Texts().front(), c.message);
        }
    }
}

// An objective read with its name as text is written with indices, which shows that the layout
// written does not depend on the one read.
TEST_F(Actions, AddPointObjectiveWritesIndicesOfTheNewTables) {
    LoadedFileVersion = "Moxel Version 3.210";
    // Four lines make a whole record in this layout: team, name, x and z.
    auto action = Read("AddPointObjective", "-1\nBridge\n10\n20\n");
    // The version is global state, so it is put back as soon as the old record has been read.
    ResetLoadedFileVersion();
    ASSERT_TRUE(action);
    auto& objective = static_cast<ActionAddPointObjective&>(*action);
    EXPECT_EQ(Container().FindPointObjective("Bridge"), &objective.GetObjective());
    EXPECT_EQ(action->GetDescription(), "AddPointObjective (Bridge, Visible)");
    EXPECT_EQ(action->GetPointList(), &objective.GetPoint());

    TextTable names, descriptions, boxes;
    // "Depot" takes index 0 beforehand, so "Bridge" must get 1. Starting from an empty table would
    // not tell a real index from a default of 0.
    names.Add("Depot");
    objective.SetObjectiveDescription("Hold it");
    // Collecting comes before writing: it adds the texts to the given tables and stores their
    // indices in the action, and the record contains only those indices. The description table was
    // empty, so "Hold it" gets 0.
    action->CollectTexts(boxes, names, descriptions);
    EXPECT_EQ(Written(*action), "\t\t//team\n\t\t-1\n\t\t//name index (in .obn file)\n\t\t1\n"
                                "\t\t//point\n\t\t10.000000\n\t\t20.000000\n"
                                "\t\t//description index (in .obd file)\n\t\t0\n"
                                "\t\t//visible\n\t\ttrue\n");
    // Empty texts are not stored and get -1.
    objective.GetObjective().SetName("");
    objective.SetObjectiveDescription("");
    action->CollectTexts(boxes, names, descriptions);
    EXPECT_EQ(objective.GetNameIndex(), -1);
    EXPECT_EQ(objective.GetDescriptionIndex(), -1);
    // The tables are reused for the second collecting. "Depot" and "Bridge" remain, and the
    // emptied name has added no entry.
    EXPECT_EQ(names.Count(), 2u);

    ActionValues values;
    values.SetName("Depot");
    values.SetTeam(1);
    values.SetPosition(GroundPoint{5, 6, 7});
    values.SetText("Hold the depot");
    // The state value carries visibility, which is why the description below says "Invisible".
    values.SetState(false);
    auto made = CreateActionFromValues(ActionType::AddPointObjective, values);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetDescription(), "AddPointObjective (Depot, Invisible)");
    ActionValues back;
    made->GetValues(back);
    EXPECT_EQ(back.GetText(), "Hold the depot");
    // The height survives between value records although the written record has only x and z.
    EXPECT_EQ(back.GetPosition().y, 6);
    EXPECT_FALSE(back.GetState());
}

// An incomplete record must leave nothing in the file, not even its first lines, since readers
// take the lines by position. Save still returns true, so one such action does not stop the rest
// from being saved.
TEST_F(Actions, ARecordThatCannotBeWrittenWholeIsLeftOut) {
    auto action = Read("AddPointObjective", "2\n-1\n10\n20\n-1\ntrue\n");
    ASSERT_TRUE(action);
    // Reading gave the action its point; emptying the list is what makes the record impossible to
    // complete.
    action->GetPointList()->Clear();
    OutputFile out;
    ASSERT_TRUE(out.Open("left.txt", OutputFile::Mode::Text));
    EXPECT_TRUE(action->Save(out));
    // The output is committed before it is read back, so the comparison is made on the finished
    // file.
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(dir.ReadFile("left.txt"), "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"AddPointObjective (, Visible): action "
                                                         "left out because it has no point"});
}

// Stands in for the prop container. The constructor registers it as the global reader and the
// destructor sets that to null, so a scope around the object decides how long props have a
// receiver.
class FakePropReader : public PropScriptReader {
public:
    FakePropReader() { SetPropScriptReader(this); }
    ~FakePropReader() override { SetPropScriptReader(nullptr); }
    // Returns true even when the prop could not be read; in that case the prop is destroyed here
    // and not added, so tests must look at props and not at the result.
    bool ReadPropFromScript(std::FILE* file) override {
        auto prop = std::make_unique<PropObject>();
        if (prop->Read(file))
            props.push_back(std::move(prop));
        return true;
    }
    std::vector<std::unique_ptr<PropObject>> props;
};

// Read and CreateAction return an empty pointer both for an unknown type and for a prop handled
// elsewhere. Only the messages tell these apart, so they are checked after each group.
TEST_F(Actions, FactoryMessagesAndProps) {
    // Letter case of type names does not matter.
    EXPECT_TRUE(Read("addDROPZONE", "Beach\n1\n3\n0\n0\n0\n0\n"));
    EXPECT_TRUE(messages.entries.empty());

    EXPECT_FALSE(Read("Teleport", ""));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Invalid actiontype encountered: 'Teleport'"}));
    messages.Clear();

    // AddProp hands its prop to the prop container and leaves no action.
    const std::string prop = "TREE\nNone\n10\n0\n20\n0\n";
    {
        FakePropReader reader;
        // The NEXT line marks where the prop's six lines end; reading it afterwards proves that
        // neither too few nor too many lines were taken.
        auto stream = Stream(prop + "NEXT\n");
        // An empty result is the right outcome here, as the prop now belongs to the reader and not
        // to an action.
        EXPECT_FALSE(CreateAction("AddProp", stream.get(), Container().Texts()));
        ASSERT_EQ(reader.props.size(), 1u);
        EXPECT_EQ(reader.props[0]->GetWorldPosition().z, 20);
        ReadRecordLine(stream.get());
        EXPECT_STREQ(LineBuffer, "NEXT");
    }
    // Without a prop container its lines are still consumed.
    auto stream = Stream(prop + "NEXT\n");
    EXPECT_FALSE(CreateAction("AddProp", stream.get(), Container().Texts()));
    ReadRecordLine(stream.get());
    EXPECT_STREQ(LineBuffer, "NEXT");
    EXPECT_TRUE(messages.entries.empty());

    ActionValues values;
    // A prop cannot be made from values, and kActionTypeCount is not a type at all. Both are
    // refused with the same message and without an action.
    EXPECT_FALSE(CreateActionFromValues(ActionType::AddProp, values));
    EXPECT_FALSE(CreateActionFromValues(kActionTypeCount, values));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Illegal action!", "Illegal action!"}));
    EXPECT_EQ(ActionClassFor(ActionType::AddProp), nullptr);
    // The class name does not repeat the enumerator's name, so it has to come from the lookup and
    // cannot be derived.
    EXPECT_STREQ(ActionClassFor(ActionType::Multi_FlagZone)->className, "ActionFlagZone");
}

// A new record takes its entities from the script container and its entity type from the database,
// so both must exist for these defaults to be filled.
TEST_F(Actions, FreshValueRecord) {
    ActionValues values;
    EXPECT_EQ(values.GetEntity(), Container().Affected());
    EXPECT_EQ(values.GetSecondEntity(), Container().Affected());
    EXPECT_EQ(values.GetEntityType(), Db().FirstEntityType());
    EXPECT_EQ(values.GetPosition().x, 3200);
    EXPECT_EQ(values.GetPosition().y, 0);
    EXPECT_EQ(values.GetPosition().z, 3200);
    // The position counts as given although nothing has set one, so this flag alone does not show
    // that a caller chose it.
    EXPECT_TRUE(values.GetPositionGiven());
    EXPECT_EQ(values.GetWeapon(), nullptr);
    EXPECT_EQ(values.GetScript(), nullptr);
    EXPECT_EQ(values.GetEditedEntity(), nullptr);
    EXPECT_EQ(values.GetName(), "");
    EXPECT_EQ(values.GetTeam(), 0);
    EXPECT_EQ(values.GetRotation(), 0);
    EXPECT_TRUE(values.GetNamedObjects().empty());
    EXPECT_TRUE(values.GetRoute().empty());
    EXPECT_FALSE(values.GetCamera().filled);
    // The camera defaults lie around the default position of 3200: 1600 is half of it and 4800 one
    // and a half times.
    EXPECT_EQ(values.GetCamera().positionOne.x, 1600);
    EXPECT_EQ(values.GetCamera().positionTwo.z, 4800);

    // With container and database gone, a new record must fall back to null pointers. The first
    // record still holds pointers taken from them, so it is not read again after this.
    DestroyScriptContainer();
    DestroyDatabase();
    ActionValues bare;
    EXPECT_EQ(bare.GetEntity(), nullptr);
    EXPECT_EQ(bare.GetEntityType(), nullptr);
}

} // namespace
} // namespace moxel::test
