// Scripts and the script container: creation rules, the registries, the script file with its
// text files, the release cascades and the map editing operations.

#include "ScriptingTestSupport.h"

#include "datafiles/OutputFile.h"
#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/EntityType.h"
#include "refdata/TextList.h"
#include "scripting/EntityObject.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionAddPointObjective.h"
#include "scripting/actions/ActionDropship.h"
#include "terrain/TerrainLayers.h"
#include "vocabulary/Types.h"

#include <cstdlib>

namespace moxel::test {
namespace {

// An action that refers to one entity by name, as the entity actions of the catalogue do.
class RefersToEntity : public Action {
public:
    // Only the name is kept here; entity stays null until TiePointers finds it or PutValues hands
    // one over. The type is fixed to KillEntity, and that is the type name the descriptions and
    // saved records below show.
    explicit RefersToEntity(std::string name) : Action(ActionType::KillEntity), nameRead(name) {}
    bool PutValues(const ActionValues& values) override {
        entity = values.GetEntity();
        return entity != nullptr;
    }
    bool GetValues(ActionValues& values) const override {
        values.SetEntity(entity);
        return true;
    }
    // A tied action shows the entity's present name, so a rename is seen; an untied one falls back
    // on the name it was read with, which gives "KillEntity ()" when that name is empty.
    std::string GetDescription() const override {
        return TypeName() + " (" + (entity ? entity->GetName() : nameRead) + ")";
    }
    // The look-up goes through the current container, so one must exist and the entity must
    // already be registered there. A failed look-up also clears an entity tied earlier.
    bool TiePointers() override {
        entity = CurrentScriptContainer()->FindEntity(nameRead);
        return entity != nullptr;
    }
    // True tells the caller that this action depends on the object being released;
    // DeletingReleasesAcrossScripts relies on it to see the action go along with its entity.
    bool ReleaseMissionObject(const MissionObject* object) override { return object == entity; }
    void ForgetScript(const Script* script) override { forgotten.push_back(script); }
    // Both the pointer and the name read go to the writer, so an untied action can still save its
    // name. The result stays true even if there is neither; the container's save then leaves the
    // action out, as AReferenceToNothingLeavesTheActionOut expects.
    bool SaveSelf(RecordWriter& out) override {
        out.Comment("entity");
        out.Reference(entity, nameRead);
        return true;
    }
    std::string nameRead;
    EntityObject* entity = nullptr;
    // These scripts are being deleted when they are noted, so the pointers may be counted or
    // compared but not followed.
    std::vector<const Script*> forgotten;
};

using Scripts = ScriptingWorld;

// The first line repeats the path given to Save, so a test that compares against this header has
// to save as "m.sct". Line ends are plain LF, which is why saved text goes through Lf before the
// comparison.
const std::string kHeader = "//m.sct\n//Corvane Script File\n//Moxel Version 3.601\n\n";

// Drops every CR, not just one before an LF, so a stray CR in the output goes unnoticed here; the
// byte for byte comparison of two saves is what covers line ends.
std::string Lf(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

bool LoadMission(ScriptContainer& c) {
    return c.Load("m.sct", "m.mbx", "m.obn", "m.obd");
}

TEST_F(Scripts, ANewContainer) {
    ScriptContainer& c = Container();
    ASSERT_EQ(c.Scripts().size(), 1u);
    EXPECT_EQ(c.Scripts()[0]->GetName(), "START");
    EXPECT_TRUE(c.Scripts()[0]->IsShown());
    EXPECT_EQ(c.FirstOf(RegistryKind::Script), c.Scripts()[0].get());
    const auto& entities = c.Registry(RegistryKind::Entity);
    // The two placeholder entities take up the first two registry places, which is why the first
    // tank placed in the tests below is called "Tank 2".
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0]->GetName(), "AFFECTED");
    EXPECT_EQ(entities[1]->GetName(), "AFFECTOR");
    EXPECT_EQ(c.Affected()->GetEntityType(), Type("AFFECTED"));
    EXPECT_EQ(c.FindByName(RegistryKind::Entity, ""), nullptr);
    // A kind that names no registry is tolerated: looking under 7 gives null although AFFECTED
    // exists among the entities, and registering under -1 leaves nothing to find.
    EXPECT_EQ(c.FindByName(7, "AFFECTED"), nullptr);
    c.Register(-1, c.Affected());
    EXPECT_EQ(c.IndexOf(-1, c.Affected()), -1);
    VectorTextList names;
    c.FillNameList(RegistryKind::Entity, names);
    EXPECT_EQ(names.items, (std::vector<std::string>{"AFFECTED", "AFFECTOR"}));

    // Name lists tie what they find and report the rest.
    const auto found = c.FindAllByName(RegistryKind::Entity, {"AFFECTOR", "Ghost", "AFFECTOR"},
                                       "Couldn't find '%s'");
    // The result follows the order of the names asked for and keeps repeats, so AFFECTOR comes
    // back twice; the unknown name is skipped without leaving a null in its place.
    EXPECT_EQ(found, (std::vector<RegistryItem*>{c.Affector(), c.Affector()}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Couldn't find 'Ghost'"});
    std::vector<RegistryItem*> list = found;
    list.push_back(c.Affected());
    // The return value is the number of entries taken out: two of the three go and the rest keep
    // their place.
    EXPECT_EQ(RemoveEvery(list, c.Affector()), 2u);
    EXPECT_EQ(list, std::vector<RegistryItem*>{c.Affected()});

    // Without the placeholder types there is no container.
    DestroyScriptContainer();
    // The container goes before the database because its placeholder entities refer to entity
    // types that the database holds.
    DestroyDatabase();
    CreateDatabase();
    EXPECT_FALSE(CreateScriptContainer());
    EXPECT_EQ(CurrentScriptContainer(), nullptr);
}

// Entities leave in every order (a mission closed from its last script back, a script deleted
// from its first action on, single deletions while editing): the registry keeps the others in
// the order they came, finds the first entity of a name and knows where each one stands.
TEST_F(Scripts, RegistriesKeepTheirOrderAsItemsComeAndGo) {
    ScriptContainer& c = Container();
    constexpr int kEntities = 400;
    struct Order {
        const char* label;
        // Must yield each index from 0 to 399 exactly once, or an entity already gone would be
        // looked for again. The scattered order does so because 151 and 400 share no factor: it
        // runs 0, 151, 302, 53 and so on.
        int (*nth)(int step); // the entity destroyed at each step
    };
    const Order orders[] = {
        {"back to front", [](int step) { return kEntities - 1 - step; }},
        {"front to back", [](int step) { return step; }},
        {"scattered", [](int step) { return (step * 151) % kEntities; }},
    };
    for (const Order& order : orders) {
        std::vector<std::unique_ptr<EntityObject>> entities;
        // The model starts with what is already registered, the two placeholders, so that it can
        // be compared with the whole registry and not just with the entities added here.
        std::vector<const RegistryItem*> model(c.Registry(RegistryKind::Entity).begin(),
                                               c.Registry(RegistryKind::Entity).end());
        // With names taken modulo 150, E0 to E99 occur three times and E100 to E149 twice, for
        // example E0 at 0, 150 and 300. Removing the first holder of a name must therefore bring
        // the next one forward in look-ups.
        for (int i = 0; i < kEntities; ++i) {
            // Names repeat: a look-up takes the first of them.
            entities.push_back(std::make_unique<EntityObject>(
                "E" + std::to_string(i % 150), Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr));
            // The constructor has already registered the entity with the current container; only
            // the model needs telling.
            model.push_back(entities.back().get());
        }
        for (int step = 0; step < kEntities; ++step) {
            auto& leaving = entities[std::size_t(order.nth(step))];
            // The model lets go first, while the pointer still holds the entity's address; after
            // the reset it would be null and the search would find nothing to erase.
            model.erase(std::find(model.begin(), model.end(), leaving.get()));
            leaving.reset();
            // Comparing the whole registry after every removal would be slow, so it happens at
            // steps 0, 23, 46 up to 391 and once more at the last step, when only the placeholders
            // are left.
            if (step % 23 != 0 && step != kEntities - 1)
                continue;
            const auto& registry = c.Registry(RegistryKind::Entity);
            ASSERT_EQ(std::vector<const RegistryItem*>(registry.begin(), registry.end()), model)
                << order.label << " step " << step;
            EXPECT_EQ(c.FirstOf(RegistryKind::Entity), model.front());
            for (std::size_t i = 0; i < model.size(); i += 13) {
                EXPECT_EQ(c.IndexOf(RegistryKind::Entity, model[i]), int(i)) << order.label;
                // The expected entity comes from a plain search from the front of the model, so it
                // may stand before position i when the name repeats.
                const auto first = std::find_if(model.begin(), model.end(), [&](const auto* e) {
                    return e->GetName() == model[i]->GetName();
                });
                EXPECT_EQ(c.FindByName(RegistryKind::Entity, model[i]->GetName()), *first);
            }
        }
    }
    // An item registered twice leaves with all its entries.
    NamedItem trigger("T");
    // Entries at 0 and 2 are the same item with another between them, so a removal that stopped at
    // the first match, or shifted the rest wrongly, would show.
    c.Register(RegistryKind::Trigger, &trigger);
    c.Register(RegistryKind::Trigger, c.Affected());
    c.Register(RegistryKind::Trigger, &trigger);
    EXPECT_EQ(c.IndexOf(RegistryKind::Trigger, c.Affected()), 1);
    c.Unregister(RegistryKind::Trigger, &trigger);
    EXPECT_EQ(c.Registry(RegistryKind::Trigger), std::vector<RegistryItem*>{c.Affected()});
    EXPECT_EQ(c.FindByName(RegistryKind::Trigger, "T"), nullptr);
    EXPECT_EQ(c.IndexOf(RegistryKind::Trigger, &trigger), -1);
    // The placeholder was put among the triggers by hand and has to be taken out by hand; its
    // entry among the entities is a separate one.
    c.Unregister(RegistryKind::Trigger, c.Affected());
    EXPECT_EQ(c.FirstOf(RegistryKind::Trigger), nullptr);
}

TEST_F(Scripts, ScriptNamesThatCannotBeReadBackAreRefused) {
    ScriptContainer& c = Container();
    // A script name stands on a line of its own in the file, where surrounding blanks are dropped,
    // "//" starts a comment and a line break ends the name. START is refused for another reason:
    // the container already has a script of that name.
    for (const char* bad : {"", " Lead", "Trail\t", "a//b", "/slash", "two\nlines", "START"})
        EXPECT_EQ(c.CreateScript(bad), nullptr) << bad;
    Script* s = c.CreateScript("Reinforce");
    ASSERT_TRUE(s);
    EXPECT_EQ(c.FindScript("Reinforce"), s);
    // Script names are matched with regard to case, as entity names are.
    EXPECT_EQ(c.FindScript("reinforce"), nullptr);
    EXPECT_EQ(c.FindScript(""), nullptr);
    EXPECT_EQ(c.IndexOfScript(s), 1);
    EXPECT_EQ(c.FindByName(RegistryKind::Script, "Reinforce"), s);
    VectorTextList list;
    c.FillScriptList(list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"START", "Reinforce"}));
}

TEST_F(Scripts, UniqueEntityNames) {
    EntityObject t5("Tank 5", Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr);
    EntityObject t6("Tank 6", Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr);
    EntityObject rock("Rock", Type("BUNKER"), GroundPoint{}, 0, -1, 0, nullptr);
    // The expected numbers fit a count that starts at the registry's size and moves up while the
    // name is taken. Two placeholders and three entities make 5, so the bunker gets 5 at once,
    // while Tank 5 and Tank 6 are in use and the tank gets 7.
    EXPECT_EQ(Container().UniqueEntityName(Type("Tank")), "Tank 7");
    EXPECT_EQ(Container().UniqueEntityName(Type("BUNKER")), "BUNKER 5");
    // The second argument is the entity that may hold the name itself, so an edited entity can
    // keep its own name; with null the same name counts as taken.
    EXPECT_TRUE(Container().IsEntityNameFree("Tank 5", &t5));
    EXPECT_FALSE(Container().IsEntityNameFree("Tank 5", nullptr));
    EXPECT_TRUE(Container().IsEntityNameFree("tank 5", nullptr));
}

TEST_F(Scripts, LoadReplacesStartAndKeepsTheLastOfTwoNames) {
    dir.WriteFile("m.mbx", "");
    dir.WriteFile("m.obn", "Bridge\n");
    dir.WriteFile("m.obd", "");
    // The text mixes CRLF and LF ends, indented and plain lines, a record ahead of the first
    // SCRIPT and a stray line between two scripts; neither of those last two adds an action or a
    // message.
    dir.WriteFile("m.sct",
                  kHeader + "AddDropzone\nBefore\n-1\n-1\n0\n0\n0\n0\n"
                            "SCRIPT\r\nSTART\r\n\r\n\tAddDropzone\r\n\t\tBeach\r\n\t\t1\r\n"
                            "\t\t2\r\n\t\t10\r\n\t\t0\r\n\t\t20\r\n\t\t0\r\nENDSCRIPT\r\n"
                            "stray line\n"
                            "SCRIPT\nReinforce\nAddDropzone\nFirst\n1\n2\n0\n0\n0\n0\nENDSCRIPT\n"
                            "SCRIPT\nReinforce\nAddPointObjective\n2\n0\n5\n6\n-1\nfalse\n"
                            "endscript\nAddDropzone\nLast\n1\n2\n0\n0\n0\n0\n");
    ScriptContainer& c = Container();
    ASSERT_TRUE(LoadMission(c));
    ASSERT_EQ(c.Scripts().size(), 2u);
    Script& start = *c.Scripts()[0];
    EXPECT_EQ(start.GetName(), "START");
    ASSERT_EQ(start.ActionCount(), 1u);
    EXPECT_EQ(start.ActionAt(0)->GetDescription(), "AddDropzone (Beach)");
    // The second Reinforce replaced the first; "endscript" in small letters is no end, so
    // the last drop zone belongs to it as well (the file ends the script).
    Script& reinforce = *c.Scripts()[1];
    ASSERT_EQ(reinforce.ActionCount(), 2u);
    // The record's second value, 0, is an index into m.obn and picks "Bridge"; the final false
    // gives "Invisible". Its description index of -1 asks for no text, so the empty m.obd causes
    // no complaint.
    EXPECT_EQ(reinforce.ActionAt(0)->GetDescription(), "AddPointObjective (Bridge, Invisible)");
    EXPECT_EQ(reinforce.ActionAt(1)->GetDescription(), "AddDropzone (Last)");
    // Being absent from the script is not enough: the drop zones of the replaced script and of the
    // record before the first SCRIPT must not be left in the registry either.
    EXPECT_EQ(c.FindDropZone("First"), nullptr);
    EXPECT_EQ(c.FindDropZone("Before"), nullptr);
    EXPECT_EQ(c.Registry(RegistryKind::Script).size(), 2u);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Invalid actiontype encountered: 'endscript'"});
}

TEST_F(Scripts, TextFilesNeededByTheLoadedVersion) {
    dir.WriteFile("m.sct", kHeader + "SCRIPT\nSTART\nENDSCRIPT\n");
    // 3.223 and later need the message box texts, 3.300 and later the objective files.
    EXPECT_FALSE(LoadMission(Container()));
    // LoadedFileVersion decides, not the header: the file still says 3.601, yet it loads without
    // any text file once the variable names an older version.
    LoadedFileVersion = "Moxel Version 3.222";
    EXPECT_TRUE(LoadMission(Container()));
    LoadedFileVersion = "Moxel Version 3.250";
    dir.WriteFile("m.mbx", "");
    EXPECT_TRUE(LoadMission(Container()));
    ResetLoadedFileVersion();
    // m.mbx exists by now, so this load fails for want of the two objective files alone.
    EXPECT_FALSE(LoadMission(Container()));
    dir.WriteFile("m.obn", "");
    dir.WriteFile("m.obd", "");
    EXPECT_TRUE(LoadMission(Container()));
    EXPECT_FALSE(Container().Load("none.sct", "m.mbx", "m.obn", "m.obd"));
}

TEST_F(Scripts, SaveWritesTheScriptFileAndItsTexts) {
    ScriptContainer& c = Container();
    Script& start = Start();
    Script* second = c.CreateScript("Reinforce");
    start.AppendAction(std::make_unique<ActionAddDropzone>(
        std::make_unique<DropZoneObject>("Beach", 1, 2, GroundPoint{10, 0, 20}, 0)));
    // Two objectives share one name and one description on purpose: the text tables do not merge
    // equal texts, so the second record has to refer to index 1 in both.
    for (const char* name : {"Bridge", "Bridge"}) {
        ActionValues values;
        values.SetName(name);
        values.SetText("Take it");
        values.SetPosition(GroundPoint{5, 0, 6});
        values.SetState(true);
        ASSERT_TRUE(second->NewAction(ActionType::AddPointObjective, values));
    }
    ASSERT_TRUE(c.Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    // An objective's point is written as x and z only, so the position (5, 0, 6) becomes two
    // lines, while a drop zone writes all three coordinates.
    EXPECT_EQ(Lf(dir.ReadFile("m.sct")),
              kHeader +
                  "SCRIPT\nSTART\n\n\tAddDropzone\n\t\t//name\n\t\tBeach\n\t\t//team\n\t\t1\n"
                  "\t\t//uses\n\t\t2\n\t\t//position (x,y,z)\n\t\t10.000000\n\t\t0.000000\n"
                  "\t\t20.000000\n\t\t//rotation\n\t\t0.000000\n\nENDSCRIPT\n\n"
                  "SCRIPT\nReinforce\n\n"
                  "\tAddPointObjective\n\t\t//team\n\t\t0\n\t\t//name index (in .obn file)\n\t\t0\n"
                  "\t\t//point\n\t\t5.000000\n\t\t6.000000\n"
                  "\t\t//description index (in .obd file)\n\t\t0\n\t\t//visible\n\t\ttrue\n"
                  "\tAddPointObjective\n\t\t//team\n\t\t0\n\t\t//name index (in .obn file)\n\t\t1\n"
                  "\t\t//point\n\t\t5.000000\n\t\t6.000000\n"
                  "\t\t//description index (in .obd file)\n\t\t1\n\t\t//visible\n\t\ttrue\n"
                  "ENDSCRIPT\n\n");
    EXPECT_EQ(c.ObjectiveNames().Texts(), (std::vector<std::string>{"Bridge", "Bridge"}));
    EXPECT_EQ(c.ObjectiveNameAt(1), "Bridge");
    EXPECT_EQ(c.ObjectiveNameAt(2), std::nullopt);
    EXPECT_NE(dir.ReadFile("m.obd").find("//BEGIN TEXT 1\r\nTake it\r\n"), std::string::npos);

    // Read back into a new container and written again: the same bytes.
    const std::string first = dir.ReadFile("m.sct");
    // The references and pointers taken above belong to the previous container and must not be
    // used from here on; that is why Container() is called afresh.
    ASSERT_TRUE(CreateScriptContainer());
    ASSERT_TRUE(LoadMission(Container()));
    ASSERT_TRUE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    // Compared without Lf, so the line ends have to match too.
    EXPECT_EQ(dir.ReadFile("m.sct"), first);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(Scripts, AFailedSaveReplacesNoFile) {
    dir.WriteFile("m.sct", "old");
    dir.WriteFile("m.mbx", "old");
    // The unwritable path is the last of the four, so the files named before it would already be
    // lost if each were replaced as soon as it was written.
    EXPECT_FALSE(Container().Save("m.sct", "m.mbx", "m.obn", "missing/m.obd"));
    EXPECT_EQ(dir.ReadFile("m.sct"), "old");
    EXPECT_EQ(dir.ReadFile("m.mbx"), "old");
}

// A text index has 16 bits: 65536 message box texts are stored, one more would be lost, so
// such a save fails with the table's limit before it replaces any file.
TEST_F(Scripts, TextsBeyondTheTableLimitFailTheSave) {
    ActionValues values;
    values.SetText("Hold");
    // The loop includes the limit itself, which makes 65537 actions, one text too many. Equal
    // texts still take an entry each, so repeating "Hold" is enough to fill the table.
    for (std::size_t i = 0; i <= TextTable::kMaxTexts; ++i)
        ASSERT_TRUE(Start().NewAction(ActionType::MessageBox, values));
    for (const char* file : {"m.sct", "m.mbx", "m.obn", "m.obd"})
        dir.WriteFile(file, "old");
    EXPECT_FALSE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Cannot save 65537 message box texts: a text table holds at most 65536 texts"});
    for (const char* file : {"m.sct", "m.mbx", "m.obn", "m.obd"})
        EXPECT_EQ(dir.ReadFile(file), "old") << file;

    messages.Clear();
    // One action less leaves 65536 texts, the most a table holds, with 65535 as the last index.
    ASSERT_TRUE(Start().DeleteActionAt(0));
    ASSERT_TRUE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_NE(dir.ReadFile("m.mbx").find("//BEGIN TEXT 65535\r\nHold\r\n"), std::string::npos);
    const std::string script = dir.ReadFile("m.sct");
    EXPECT_NE(script.find("//text message index\r\n\t\t65535\r\n"), std::string::npos);
    // 65535 held in a signed 16-bit number would come out as -1, the value that stands for no
    // text.
    EXPECT_EQ(script.find("\t\t-1\r\n"), std::string::npos);
}

TEST_F(Scripts, AReferenceToNothingLeavesTheActionOut) {
    auto lost = std::make_unique<RefersToEntity>("");
    auto named = std::make_unique<RefersToEntity>("Ghost");
    // An unknown name fails to tie but is remembered, and the save below writes it back; only the
    // action with an empty name is left out.
    EXPECT_FALSE(named->TiePointers());
    Start().AppendAction(std::move(lost));
    Start().AppendAction(std::move(named));
    Container().CreateScript("Fine");
    Container().TiePointers();
    // Two actions in START failed, yet the warning comes once for the script; "Fine" has nothing
    // to tie and is not mentioned.
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Warning! Failed to tie pointers in script named 'START'"});
    messages.Clear();
    // Position 1 is "Fine"; without it the expected file holds START alone.
    Container().DeleteScriptAt(1);
    ASSERT_TRUE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
    EXPECT_EQ(Lf(dir.ReadFile("m.sct")),
              kHeader + "SCRIPT\nSTART\n\n\tKillEntity\n\t\t//entity\n\t\tGhost\nENDSCRIPT\n\n");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"KillEntity (): action left out because it refers to "
                                       "nothing"});
}

// The tie pass finds each name as a look-up at any other time does: the first entity of that
// name, none for an empty or unknown name; and renames after the pass are seen.
TEST_F(Scripts, TheTiePassFindsTheFirstEntityOfEachName) {
    std::vector<std::unique_ptr<EntityObject>> entities;
    // Names repeat after 25 entities, so E3 stands at 3, 28 and 53 and E7 at 7, 32 and 57.
    for (int i = 0; i < 60; ++i)
        entities.push_back(std::make_unique<EntityObject>(
            "E" + std::to_string(i % 25), Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr));
    entities[3].reset(); // the first "E3" is gone, the second counts
    // E25 is one past the last name in use, and "e7" differs from an existing name only in case;
    // both must stay untied, like the empty name.
    const char* names[] = {"E3", "E7", "E24", "E25", "", "AFFECTOR", "e7"};
    std::vector<RefersToEntity*> actions;
    for (const char* name : names) {
        auto action = std::make_unique<RefersToEntity>(name);
        actions.push_back(action.get());
        Start().AppendAction(std::move(action));
    }
    // Nothing was tied when the actions were appended, so the pointers checked below come from
    // this pass.
    Container().TiePointers();
    for (std::size_t i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i]->entity, Container().FindEntity(names[i])) << names[i];
    EXPECT_EQ(actions[0]->entity, entities[28].get());
    EXPECT_EQ(actions[1]->entity, entities[7].get());
    EXPECT_EQ(actions[3]->entity, nullptr);
    EXPECT_EQ(actions[5]->entity, Container().Affector());
    entities[7]->SetName("Renamed");
    EXPECT_EQ(Container().FindEntity("Renamed"), entities[7].get());
    // The rename frees the name at position 7, so the look-up moves on to the next holder, 25
    // places later.
    EXPECT_EQ(Container().FindEntity("E7"), entities[32].get());
}

TEST_F(Scripts, DeletingReleasesAcrossScripts) {
    ScriptContainer& c = Container();
    Script* other = c.CreateScript("Other");
    ASSERT_TRUE(other->AddEntityAt(Type("Tank"), MapPoint{0.5f, 0.5f}));
    // The entity belongs to the action in "Other", so this pointer is dead once that script is
    // deleted.
    EntityObject* tank = static_cast<ActionAddEntity*>(other->ActionAt(0))->GetEntity();
    auto kill = std::make_unique<RefersToEntity>(tank->GetName());
    ASSERT_TRUE(kill->TiePointers());
    RefersToEntity* killPtr = kill.get();
    Start().AppendAction(std::move(kill));
    // AFFECTED belongs to no script, so this action has to outlive the deletion; it also records
    // whether the survivors are told about the deleted script.
    auto keep = std::make_unique<RefersToEntity>("AFFECTED");
    keep->TiePointers();
    Start().AppendAction(std::move(keep));

    // START cannot go, nor a position outside the list.
    EXPECT_FALSE(c.DeleteScriptAt(0));
    // There are two scripts, so 2 is the first position past the end.
    EXPECT_FALSE(c.DeleteScriptAt(2));
    EXPECT_FALSE(c.DeleteScriptAt(-1));
    EXPECT_EQ(c.Scripts().size(), 2u);

    ASSERT_TRUE(c.DeleteScriptAt(1));
    EXPECT_EQ(c.Scripts().size(), 1u);
    EXPECT_EQ(c.FindScript("Other"), nullptr);
    EXPECT_EQ(c.FindEntity("Tank 2"), nullptr);
    // The action that killed the deleted script's entity went with it.
    ASSERT_EQ(Start().ActionCount(), 1u);
    // The address of the deleted action is only compared, never followed.
    EXPECT_NE(Start().ActionAt(0), killPtr);
    EXPECT_EQ(static_cast<RefersToEntity*>(Start().ActionAt(0))->forgotten.size(), 1u);
}

TEST_F(Scripts, MapInsertion) {
    ScriptedUserInterface ui;
    Script& s = Start();
    ASSERT_TRUE(s.AddEntityAt(Type("Tank"), WorldToMap(1000, 2000)));
    ASSERT_TRUE(s.AddEntityAt(Type("BUNKER"), WorldToMap(103, 50)));
    // Placeholder types cannot be placed on the map, and the refused call adds no action: the next
    // tank still lands at position 2.
    EXPECT_FALSE(s.AddEntityAt(Type("AFFECTED"), WorldToMap(0, 0)));
    auto* squad = static_cast<ActionAddEntity*>(s.ActionAt(0))->GetEntity();
    auto* bunker = static_cast<ActionAddEntity*>(s.ActionAt(1))->GetEntity();
    ASSERT_TRUE(squad->IsSquad());
    EXPECT_EQ(static_cast<SquadObject*>(squad)->GetUnits(), 1);
    EXPECT_EQ(squad->GetName(), "Tank 2");
    EXPECT_EQ(squad->GetTeam(), 2);
    EXPECT_EQ(squad->GetRotation(), 0);
    EXPECT_EQ(bunker->GetName(), "BUNKER 3");
    EXPECT_FALSE(bunker->IsSquad());
    // The bunker was put down at x = 103 and ends up at 97.5, so a building's position is adjusted
    // on insertion.
    EXPECT_EQ(bunker->GetWorldPosition().x, 97.5f);
    EXPECT_EQ(s.CurrentPointList(), nullptr);

    ui.randomRotation = true;
    // Seeding twice with the same number lets the test draw the angle first and the insertion draw
    // the same one again. This holds only while the insertion takes its angle from the first
    // rand() after the seed.
    std::srand(7);
    const int degrees = std::rand() % 360;
    std::srand(7);
    ASSERT_TRUE(s.AddEntityAt(Type("Tank"), WorldToMap(10, 10)));
    EXPECT_EQ(static_cast<ActionAddEntity*>(s.ActionAt(2))->GetEntity()->GetRotation(),
              DegreesToRadians(float(degrees)));

    ASSERT_TRUE(s.AddDropZoneAt(WorldToMap(50, 50)));
    ASSERT_TRUE(s.AddDropZoneAt(WorldToMap(60, 60)));
    EXPECT_EQ(s.ActionAt(3)->GetDescription(), "AddDropzone (DROPZONE 0)");
    EXPECT_EQ(s.ActionAt(4)->GetDescription(), "AddDropzone (DROPZONE 1)");
    EXPECT_EQ(Container().Registry(RegistryKind::DropZone).size(), 2u);
    VectorTextList list;
    s.FillActionList(list);
    EXPECT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[0], "AddEntity (Tank 2)");
}

TEST_F(Scripts, PickingDeletingAndEditingObjects) {
    ScriptedUserInterface ui;
    Script& s = Start();
    s.AddEntityAt(Type("Tank"), WorldToMap(1000, 1000));
    ActionValues values;
    values.SetPosition(GroundPoint{2000, 0, 2000});
    ASSERT_TRUE(s.NewAction(ActionType::Dropship, values));
    EXPECT_EQ(s.CurrentPointList(), nullptr);
    // The click is 10 units beside the tank's centre and still has to pick it.
    MissionObject* tank = s.ObjectAt(WorldToMap(1010, 1000));
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->GetName(), "Tank 2");
    // The landing point's marker is small; a click 6.3 m off still picks it.
    MissionObject* landing = s.ObjectAt(WorldToMap(2006.3f, 2000));
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->GetName(), "DROPSHIP");
    EXPECT_EQ(s.ObjectAt(WorldToMap(3000, 3000)), nullptr);

    // Edit: the editor sees the entity as the one being edited; OK puts the values back.
    ui.onEdit = [](ActionValues& v) {
        EXPECT_NE(v.GetEditedEntity(), nullptr);
        v.SetName("Renamed");
        return true;
    };
    EXPECT_TRUE(s.EditObjectAt(WorldToMap(1000, 1000)));
    // The edit changes the existing entity and does not replace it, so the pointer fetched before
    // is still good.
    EXPECT_EQ(tank->GetName(), "Renamed");
    EXPECT_EQ(ui.editedTypes, std::vector<int>{ActionType::AddEntity});
    EXPECT_FALSE(s.EditObjectAt(WorldToMap(3000, 3000)));

    auto killer = std::make_unique<RefersToEntity>("Renamed");
    killer->TiePointers();
    s.AppendAction(std::move(killer));
    // Passed by reference so that the deletion can set it to null when it points at the deleted
    // object; otherwise the caller would keep a dangling selection.
    MissionObject* selection = tank;
    EXPECT_TRUE(s.DeleteObjectAt(WorldToMap(1000, 1000), selection));
    EXPECT_EQ(selection, nullptr);
    // Of the three actions the tank's went with its object and the killer went because it referred
    // to that object.
    ASSERT_EQ(s.ActionCount(), 1u); // the dropship is left
    EXPECT_EQ(s.ActionAt(0)->GetType(), ActionType::Dropship);
    EXPECT_FALSE(s.DeleteObjectAt(WorldToMap(1000, 1000), selection));
}

TEST_F(Scripts, CloningEntities) {
    ScriptedUserInterface ui;
    Script& s = Start();
    s.AddEntityAt(Type("Tank"), WorldToMap(1000, 1000));
    auto* source = static_cast<ActionAddEntity*>(s.ActionAt(0))->GetEntity();
    // A height of 33 cannot be mistaken for a default of 0, so the copy's height below shows where
    // it came from.
    source->SetWorldPosition(1000, 33, 1000);
    source->SetRotationDegrees(10);

    EXPECT_FALSE(s.CloneObjectAt(WorldToMap(1000, 1000))); // cancelled
    ASSERT_EQ(ui.cloneRequests.size(), 1u);
    // A new name is proposed before the user answers: the two placeholders and the source tank
    // make three entities, hence "Tank 3".
    EXPECT_EQ(ui.cloneRequests[0].name, "Tank 3");
    EXPECT_TRUE(ui.cloneRequests[0].settings.getY);
    EXPECT_EQ(s.ActionCount(), 1u);

    ui.onClone = [](CloneRequest& r) {
        r.name = "Copy";
        r.settings.offsetX = 100;
        r.settings.offsetZ = 50;
        r.settings.rotationDelta = 20;
        r.settings.getY = false;
        return true;
    };
    ASSERT_TRUE(s.CloneObjectAt(WorldToMap(1000, 1000)));
    auto* copy = static_cast<ActionAddEntity*>(s.ActionAt(1))->GetEntity();
    EXPECT_EQ(copy->GetName(), "Copy");
    EXPECT_TRUE(copy->IsSquad());
    EXPECT_FLOAT_EQ(copy->GetWorldPosition().x, 1100);
    EXPECT_FLOAT_EQ(copy->GetWorldPosition().z, 1050);
    // With getY off the copy keeps the source's height. The other values are sums: 1000 + 100 and
    // 1000 + 50 for the position, 10 + 20 for the rotation.
    EXPECT_EQ(copy->GetWorldPosition().y, 33);
    EXPECT_FLOAT_EQ(copy->GetRotationDegrees(), 30);
    EXPECT_EQ(RememberedCloneSettings().offsetX, 100);

    // With no handler the next request is cancelled, but it is still recorded and shows that the
    // settings confirmed last time are offered again.
    ui.onClone = nullptr;
    s.CloneObjectAt(WorldToMap(1000, 1000));
    EXPECT_EQ(ui.cloneRequests.back().settings.offsetZ, 50);
    s.AddDropZoneAt(WorldToMap(3000, 3000));
    EXPECT_FALSE(s.CloneObjectAt(WorldToMap(3000, 3000)));
}

TEST_F(Scripts, NewAndEditedActionsMakeTheirPointListCurrent) {
    ScriptedUserInterface ui;
    Script& s = Start();
    ActionValues values;
    values.SetName("Bridge");
    ASSERT_TRUE(s.NewAction(ActionType::AddPointObjective, values));
    EXPECT_EQ(s.CurrentPointList(), s.ActionAt(0)->GetPointList());
    // AddProp is a named type and 99 an unknown number; neither can be created this way, and each
    // attempt shows its own message.
    EXPECT_FALSE(s.NewAction(ActionType::AddProp, values));
    EXPECT_FALSE(s.NewAction(99, values));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Illegal action!", "Illegal action!"}));

    ASSERT_TRUE(s.NewAction(ActionType::AddDropzone, values));
    // A drop zone action has no points to edit, so creating it also drops the list of the
    // objective made before.
    EXPECT_EQ(s.CurrentPointList(), nullptr);
    EXPECT_TRUE(s.EditActionAt(0)); // cancelled, the list still becomes current
    EXPECT_EQ(s.CurrentPointList(), s.ActionAt(0)->GetPointList());
    EXPECT_FALSE(s.EditActionAt(5));
    // Deleting the action forgets its point list.
    EXPECT_TRUE(s.DeleteActionAt(0));
    EXPECT_EQ(s.CurrentPointList(), nullptr);
    EXPECT_FALSE(s.DeleteActionAt(3));
    // The objective leaves the registry together with its action.
    EXPECT_EQ(Container().FindPointObjective("Bridge"), nullptr);
}

TEST_F(Scripts, ObjectsFollowTheHeightMap) {
    // An 18-byte TGA header: type 3 is uncompressed greyscale, bytes 13 and 15 are the high bytes
    // of width and height, so 2 means 2 * 256 = 512, and byte 16 gives 8 bits a pixel. The 512 *
    // 512 bytes appended below must match that size.
    std::string tga(18, '\0');
    tga[2] = 3;
    tga[13] = 2;
    tga[15] = 2;
    tga[16] = 8;
    dir.WriteFile("h.tga", tga + std::string(512 * 512, char(40)));
    TerrainLayers terrain;
    ASSERT_TRUE(terrain.ImportHeightMap("h.tga"));
    Start().AddEntityAt(Type("Tank"), WorldToMap(1000, 1000));
    Start().AddDropZoneAt(WorldToMap(2000, 1000));
    auto* tank = static_cast<ActionAddEntity*>(Start().ActionAt(0))->GetEntity();
    // No terrain is set yet, so objects are placed at height 0 and only the refresh further down
    // lifts them to the map's 40.
    EXPECT_EQ(tank->GetWorldPosition().y, 0);
    SetObjectWorld(&terrain, nullptr);
    Start().RefreshObjectPositions();
    EXPECT_EQ(tank->GetWorldPosition().y, 40);
    EXPECT_EQ(
        static_cast<ActionAddDropzone*>(Start().ActionAt(1))->GetDropZone()->GetWorldPosition().y,
        40);
    // The object world holds a pointer to the local terrain, so it has to be cleared before the
    // test returns.
    ClearObjectWorld();
}

TEST_F(Scripts, DrawAllPutsTheCurrentScriptOnTop) {
    HeadlessDisplay display(64, 64);
    ObjectView view;
    view.target = &display.Screen();
    view.display = nullptr;
    view.showObjectRotations = false;
    view.scale = 4096;
    view.width = view.height = 64;
    // Turns a screen pixel into a map point: at a scale of 4096 the pixel 16 lies at 16 / 4096 of
    // the map.
    auto at = [](float x, float y) { return MapPoint{x / 4096, y / 4096}; };
    Script* other = Container().CreateScript("Other");
    Script* hidden = Container().CreateScript("Hidden");
    Start().AddDropZoneAt(at(16, 16));
    other->AddDropZoneAt(at(48, 16));
    // Lies exactly over START's drop zone and comes from a later script, so drawing in plain list
    // order would leave this one on top.
    other->AddDropZoneAt(at(16, 16));
    hidden->AddDropZoneAt(at(48, 48));
    hidden->SetShown(false);
    Container().DrawAll(&Start(), view);
    const Bitmap16& s = display.Screen();
    // The current script's colour wins at the shared spot; the other shown script is grey, and the
    // hidden one leaves its pixel at 0.
    EXPECT_EQ(s.GetPixel(16, 16), Display::Pack(0, 128, 255));
    EXPECT_EQ(s.GetPixel(48, 16), Display::Pack(128, 128, 128));
    EXPECT_EQ(s.GetPixel(48, 48), 0);
}

} // namespace
} // namespace moxel::test
