// The action editor without windows: which pages each action type shows, the data exchange
// of the edit fields, the wiring between pages, the nested Properties dialog and the endings
// through "Graphic".

#include "editor/ActionEditor.h"

#include "editor/AppState.h"
#include "editor/EditorTestSupport.h"
#include "refdata/Database.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/ObjectWorld.h"
#include "scripting/ScriptContainer.h"
#include "scripting/actions/ActionCamera.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace moxel::test {
namespace {

std::vector<std::string> Titles(const std::vector<ParamPage*>& pages) {
    std::vector<std::string> titles;
    for (const ParamPage* p : pages)
        titles.push_back(p->Title());
    return titles;
}

// Runs each sheet with the next scripted step; a sheet without a step is cancelled.
class ScriptedRunner : public SheetRunner {
public:
    // The sheet is begun and recorded before its step acts on it, so captions and titles list the
    // runs in the order they started, even if a run is cancelled. A step that ends without OK
    // counts as not accepted.
    bool Run(PageSheet& sheet) override {
        sheet.Begin();
        captions.push_back(sheet.Caption());
        titles.push_back(Titles(sheet.Pages()));
        if (steps.empty()) {
            sheet.Cancel();
            return false;
        }
        auto step = steps.front();
        // The step is copied and removed before it runs, because it may press a button that runs a
        // nested sheet through this same runner. That inner run must find the next step at the
        // front, not the one still in progress.
        steps.pop_front();
        step(sheet);
        return sheet.GetOutcome() == PageSheet::Outcome::Ok;
    }
    // Steps are taken in the order the sheets open: the step of an outer sheet first, then those
    // of the nested sheets it opens.
    std::deque<std::function<void(PageSheet&)>> steps;
    // Entry i of captions and entry i of titles belong to the same run.
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> titles;
};

// Makes the page of that title current and returns it.
ParamPage& Go(PageSheet& sheet, const std::string& title) {
    for (std::size_t i = 0; i < sheet.Pages().size(); ++i) {
        if (sheet.Pages()[i]->Title() == title) {
            // Selecting can be refused while the current page holds a bad value, so a test has to
            // correct that value before it moves on.
            EXPECT_TRUE(sheet.SelectPage(int(i))) << title;
            return *sheet.Pages()[i];
        }
    }
    // A missing title fails the test but does not stop it. The first page is returned so that the
    // caller still has a valid reference, which requires a sheet with at least one page.
    ADD_FAILURE() << "no page " << title;
    return *sheet.Pages().front();
}

// Sets up the database and the script container that the editor reaches through global accessors,
// and resets the editor's own global state so that one test's choices do not reach the next.
class ActionEditorTest : public EditorTest {
protected:
    ActionEditorTest() {
        ResetActionEditorWide();
        ResetCameraPositionTwoRequest();
        ClearObjectWorld();
        CreateDatabase();
        EXPECT_TRUE(CurrentDatabase()->Load());
        EXPECT_TRUE(CreateScriptContainer());
        // Messages raised during the setup are dropped, so that tests comparing the whole message
        // list see only their own.
        ui.Clear();
    }
    // Takes things down in the reverse order of their creation: the registered triggers leave
    // while the container still exists, then the container goes, then the database.
    ~ActionEditorTest() override {
        for (NamedItem& item : triggers)
            Container().Unregister(RegistryKind::Trigger, &item);
        DestroyScriptContainer();
        DestroyDatabase();
        ResetCameraPositionTwoRequest();
    }
    ScriptContainer& Container() { return *CurrentScriptContainer(); }
    const Database& Db() { return *CurrentDatabase(); }
    // A new entity of the type, placed through the START script.
    EntityObject* AddEntity(const EntityType* type) {
        Script& start = *Container().FindScript(kStartScriptName);
        EXPECT_TRUE(start.AddEntityAt(type, MapPoint{0.25f, 0.5f}));
        // The new entity is the last one in the registry. Its name, read from there, leads to the
        // object itself.
        return Container().FindEntity(Container().Registry(RegistryKind::Entity).back()->GetName());
    }
    // Returns the first type in database order that has legal weapons, or has none, as asked, and
    // null if there is no such type. Callers that go on to use the type rely on the database
    // holding both sorts.
    const EntityType* TypeWithWeapons(bool withWeapons) {
        for (const auto& t : Db().EntityTypes()) {
            VectorTextList list;
            if (Db().FillWeaponList(list, t.get()) == withWeapons)
                return t.get();
        }
        return nullptr;
    }
    std::vector<std::string> Messages() { return ui.TextsOf(ScriptedUserInterface::Kind::Message); }

    ScriptedRunner runner;
    // The container keeps the address of each registered item. A deque does not move its elements
    // when more are added at the end, as a vector might, so these addresses stay valid.
    std::deque<NamedItem> triggers;
};

TEST_F(ActionEditorTest, EveryTypeShowsItsPagesInOrderUnderItsName) {
    // One row for each action type. The button flags default to true, which is also what the
    // hidden Position page reports for types that do not show it.
    struct Case {
        int type;
        std::vector<std::string> titles;
        // The Position page's Graphic and From Self, where it is shown.
        bool graphic = true, fromSelf = true;
    };
    const std::vector<std::string> team{"Team"}, named{"Named Objects"};
    const std::vector<Case> cases = {
        {0, {"Name", "Team", "Number", "Position", "Rotation"}, false, false},
        {1,
         {"Name", "Entity Type", "Number", "Team", "Position", "Rotation", "Spawn Type", "Weapon"},
         false,
         false},
        {2, {"Team", "Name", "Position", "Text Message", "State"}, true, false},
        {3, {"Prop Type", "Position", "Rotation"}, false, false},
        {4, {"Camera"}},
        {5, named},
        {6, {"Team", "Timer"}},
        {7, {"Name", "Trigger Type", "Properties"}},
        {8, named},
        {9, {"Force", "Position", "Rotation"}, true, false},
        {10, {"Number", "State"}},
        {11, {"State", "Entity Instance"}},
        {12, team},
        {13, team},
        {14, {"Entity Instance"}},
        {15, {"Team", "Text Message", "Audio", "Movie", "Timer"}},
        {16, {"Team", "State", "Entity Instance"}},
        {17, named},
        {18, {"Entity Instance"}},
        {19, named},
        {20, {"Target Script"}},
        {21, {"Entity Instance", "Behaviour"}},
        {22, {"Name"}},
        {23, {"Entity Instance", "Direct Order", "Properties"}},
        {24, {"Entity Instance", "Fallback Order", "Properties"}},
        {25, {"SoundTrack"}},
        {26, team},
        {27, {"Parameters"}},
        {28, {"Name"}},
        {29, {"Entity Instance", "Special Equipment (Self-Affecting)"}},
        {30, {"Position", "Special Equipment (Positional)", "Force", "Team"}, true, false},
        {31, {"Team", "Number"}},
        {32, {"Name", "Range", "Position"}, true, false},
        {33, {"Name", "Range", "Position"}, true, false},
    };
    // The table has to cover each type: a newly added one fails here until it gets its row.
    ASSERT_EQ(cases.size(), std::size_t(kActionTypeCount));
    for (const Case& c : cases) {
        ActionValues values;
        ActionEditor editor(values, c.type);
        EXPECT_EQ(editor.Sheet().Caption(), Types::NameForActionType(c.type));
        EXPECT_EQ(Titles(editor.Sheet().Pages()), c.titles) << c.type;
        // The editor owns a Position page whatever the type shows, so its buttons can be checked
        // in each round.
        PositionPage& position = editor.Position();
        EXPECT_EQ(position.Button(PositionPage::kGraphic)->enabled, c.graphic) << c.type;
        EXPECT_EQ(position.Button(PositionPage::kFromSelf)->enabled, c.fromSelf) << c.type;
    }
    // The kinds and titles of the Named Objects pages.
    const std::vector<std::pair<int, std::string>> kinds = {
        {5, "Point Objectives"}, {8, "Triggers"}, {17, "Dropzones"}, {19, "Point Objectives"}};
    // The same page serves several kinds of objects and takes its title from the action type.
    // Types 5 and 19 share one kind.
    for (const auto& [type, title] : kinds) {
        ActionValues values;
        ActionEditor editor(values, type);
        EXPECT_EQ(editor.NamedObjects().GroupTitle(), title);
    }
}

TEST_F(ActionEditorTest, ATypeBeyondTheTableIsRefused) {
    // The valid types run from 0 to 33, so 34 is the first number past the table, 35 lies beyond
    // it and -1 below it.
    for (int type : {34, 35, -1}) {
        ActionValues values;
        ui.Clear();
        const ActionEditResult result = ActionEditor::Edit(values, type, runner);
        EXPECT_FALSE(result.accepted);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].text, "Invalid actiontype for editing");
        EXPECT_EQ(ui.asked[0].caption, "ActionEditor::Edit()");
    }
    // The refusal comes before a sheet is run, so the runner has recorded nothing.
    EXPECT_TRUE(runner.captions.empty());
}

TEST(ActionEditorFields, ExchangeChecksFormatAndRange) {
    // The limits count only when ranged is set; the rows without a range fill them with zeros.
    struct Case {
        FieldFormat format;
        bool ranged;
        double minimum, maximum;
        const char* text;
        const char* message; // null: accepted
    };
    // The format is checked before the range: "12,5" gets the plain message although its field has
    // limits. Both limits belong to the range, as 6400 and -1 show. Blanks around a number are
    // allowed, but trailing letters are not. 2147483648 is one more than a signed 32 bit integer
    // can hold, while -2147483648 just fits.
    const Case cases[] = {
        {FieldFormat::Float, true, 0, 6400, "7000", "Please enter a number between 0 and 6400."},
        {FieldFormat::Float, true, 0, 6400, " 6400 ", nullptr},
        {FieldFormat::Float, true, 0, 6400, "-0.5", "Please enter a number between 0 and 6400."},
        {FieldFormat::Float, true, 0, 360, "12,5", "Please enter a number."},
        {FieldFormat::Float, false, 0, 0, "", "Please enter a number."},
        {FieldFormat::Float, false, 0, 0, "-2.5e1", nullptr},
        {FieldFormat::Float, false, 0, 0, "nan", "Please enter a number."},
        {FieldFormat::SignedInteger, true, -1, 9, "10",
         "Please enter an integer between -1 and 9."},
        {FieldFormat::SignedInteger, true, -1, 9, "-1", nullptr},
        {FieldFormat::SignedInteger, false, 0, 0, "12abc", "Please enter an integer."},
        {FieldFormat::SignedInteger, false, 0, 0, "2147483648", "Please enter an integer."},
        {FieldFormat::SignedInteger, false, 0, 0, "-2147483648", nullptr},
        {FieldFormat::UnsignedInteger, false, 0, 0, "-1", "Please enter a positive integer."},
        {FieldFormat::UnsignedInteger, false, 0, 0, "3", nullptr},
        {FieldFormat::Text, false, 0, 0, "anything", nullptr},
    };
    for (const Case& c : cases) {
        EditField f;
        f.format = c.format;
        f.ranged = c.ranged;
        f.minimum = c.minimum;
        f.maximum = c.maximum;
        f.text = c.text;
        // An empty result means that the text was accepted. Otherwise it holds the message for the
        // person.
        const std::optional<std::string> message = CheckField(f);
        if (c.message)
            EXPECT_EQ(message.value_or("<accepted>"), c.message) << c.text;
        else
            EXPECT_FALSE(message) << c.text << ": " << *message;
    }
    // Values are shown so that they read back the same.
    EXPECT_EQ(FormatFieldFloat(3200.0f), "3200");
    EXPECT_EQ(FormatFieldFloat(12.5f), "12.5");
    EXPECT_EQ(FormatFieldFloat(1234.567f), "1234.567");
    EditField f;
    f.format = FieldFormat::Float;
    // 0.1 has no exact binary form, so this checks that the shown text carries enough digits to
    // give the identical float again.
    f.text = FormatFieldFloat(0.1f);
    EXPECT_EQ(FieldFloat(f), 0.1f);
}

// Typing a value does not check it. The check comes when the page is left or OK is pressed, and
// both are refused until the value is right.
TEST_F(ActionEditorTest, ABadValueKeepsThePersonOnThePageAndRefusesOk) {
    ActionValues values;
    runner.steps.push_back([&](PageSheet& sheet) {
        ParamPage& position = Go(sheet, "Position");
        position.TextEdited(PositionPage::kX, "7000");
        // Position stays the current page after the refusal, so the person sees the field that has
        // to be corrected.
        EXPECT_FALSE(sheet.SelectPage(4));
        EXPECT_EQ(sheet.CurrentPage(), &position);
        EXPECT_FALSE(sheet.Ok());
        position.TextEdited(PositionPage::kX, "6400");
        position.TextEdited(PositionPage::kZ, "12.5");
        EXPECT_TRUE(sheet.Ok());
    });
    const ActionEditResult result = ActionEditor::Edit(values, ActionType::AddDropzone, runner);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.endedByGraphic);
    // The message appears twice, once for the attempt to change the page and once for OK. The
    // corrected values add none.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter a number between 0 and 6400.",
                                                    "Please enter a number between 0 and 6400."}));
    EXPECT_EQ(values.GetPosition().x, 6400.0f);
    EXPECT_EQ(values.GetPosition().z, 12.5f);
    // Accepting the sheet with its Position page shown marks the position as given.
    EXPECT_TRUE(values.GetPositionGiven());
}

TEST_F(ActionEditorTest, ATakenNameBecomesAGeneratedNameOfTheChosenType) {
    const EntityType* tank = TypeWithWeapons(true);
    EntityObject* other = AddEntity(tank);
    EntityObject* edited = AddEntity(tank);
    ActionValues values;
    // Tells the editor which entity is being edited, so that this entity's own name does not count
    // as taken.
    values.SetEditedEntity(edited);
    ActionEditor editor(values, ActionType::AddEntity);
    PageSheet& sheet = editor.Sheet();
    sheet.Begin();
    ParamPage& name = Go(sheet, "Name");
    name.TextEdited(NamePage::kEdit, edited->GetName());
    EXPECT_EQ(name.Field(NamePage::kEdit)->text, edited->GetName()); // its own name is free
    // Another type chosen first: the generated name follows it.
    ParamPage& type = Go(sheet, "Entity Type");
    const EntityType* other_type = Db().EntityTypes().back().get();
    // The list follows the database's order of types, so the index of a type there is also its row
    // in the list.
    type.Selected(EntityTypeListPage::kList, Db().IndexOfEntityType(other_type));
    // The name belongs to another entity, so the field replaces it at once with a generated one,
    // made from the type just chosen and not from that of the edited entity.
    Go(sheet, "Name").TextEdited(NamePage::kEdit, other->GetName());
    EXPECT_EQ(name.Field(NamePage::kEdit)->text, Container().UniqueEntityName(other_type));
    EXPECT_TRUE(sheet.Ok());
    // Nothing was registered in the meantime, so asking for a unique name again yields the same
    // one and can serve as the expected value.
    EXPECT_EQ(values.GetName(), Container().UniqueEntityName(other_type));
    EXPECT_EQ(values.GetEntityType(), other_type);

    // The second Name page (campaign flags of triggers) takes the text as typed.
    ActionValues flag;
    flag.SetTriggerType(TriggerType::CheckCampaignFlagSet);
    ActionEditor trigger(flag, ActionType::CreateTrigger);
    ASSERT_EQ(Titles(trigger.Properties().NestedPages()),
              (std::vector<std::string>{"Name", "Target Script"}));
    // The nested sheet is built by hand from the caption and pages of the Properties page, so this
    // part needs no runner and no press of its button.
    PageSheet nested(trigger.Properties().Caption());
    nested.SetPages(trigger.Properties().NestedPages());
    nested.Begin();
    // Name is the first nested page and therefore current after Begin. The name typed is the one
    // that was replaced above, yet here it must stay as it is.
    nested.CurrentPage()->TextEdited(NamePage::kEdit, other->GetName());
    EXPECT_TRUE(nested.Ok());
    EXPECT_EQ(flag.GetSecondName(), other->GetName());
}

TEST_F(ActionEditorTest, TheWeaponListFollowsTheChosenType) {
    const EntityType* armed = TypeWithWeapons(true);
    const EntityType* unarmed = TypeWithWeapons(false);
    ASSERT_TRUE(armed && unarmed);
    // The registry's first entity is unarmed; AddEntity lists the weapons of its own type.
    AddEntity(unarmed);
    ActionValues values;
    values.SetEntityType(armed);
    ActionEditor editor(values, ActionType::AddEntity);
    PageSheet& sheet = editor.Sheet();
    sheet.Begin();
    ParamPage& weapon = Go(sheet, "Weapon");
    VectorTextList legal;
    Db().FillWeaponList(legal, armed);
    // The expected list comes straight from the database for the armed type, so the comparison
    // covers the order of the entries as well.
    EXPECT_EQ(weapon.List(WeaponListPage::kList)->items, legal.items);
    EXPECT_TRUE(weapon.List(WeaponListPage::kList)->enabled);
    weapon.Selected(WeaponListPage::kList, 0);
    EXPECT_TRUE(sheet.Ok());
    // The list shows display names, while the values store the weapon itself, which is looked up
    // by the selected name.
    EXPECT_EQ(values.GetWeapon(), Db().FindWeaponByDisplayName(legal.items[0]));

    // No legal weapon: one disabled entry, no weapon stored.
    ActionValues none;
    none.SetEntityType(unarmed);
    // A weapon is set beforehand so that the null at the end shows that OK cleared it, not merely
    // that there was none.
    none.SetWeapon(values.GetWeapon());
    ActionEditor unarmedEditor(none, ActionType::AddEntity);
    unarmedEditor.Sheet().Begin();
    ParamPage& empty = Go(unarmedEditor.Sheet(), "Weapon");
    EXPECT_EQ(empty.List(WeaponListPage::kList)->items,
              std::vector<std::string>{"no weapons available"});
    EXPECT_FALSE(empty.List(WeaponListPage::kList)->enabled);
    EXPECT_TRUE(unarmedEditor.Sheet().Ok());
    EXPECT_EQ(none.GetWeapon(), nullptr);
    // Having no legal weapon is a normal state shown in the list, not an error, so no message has
    // come up so far.
    EXPECT_TRUE(Messages().empty());

    // Neither an entity nor a type to ask.
    ActionValues nothing;
    // With the type set to null and no edited entity, the page has nothing to ask. The entity in
    // the registry does not help out, and the message comes as soon as the page is shown.
    nothing.SetEntityType(nullptr);
    ActionEditor lost(nothing, ActionType::AddEntity);
    lost.Sheet().Begin();
    Go(lost.Sheet(), "Weapon");
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "No EntityData object available to determine legal weapons!"});
}

TEST_F(ActionEditorTest, TheTriggerTypeRebuildsTheNestedDialogWhoseOkEndsTheEditor) {
    AddEntity(TypeWithWeapons(true));
    ActionValues values;
    values.SetTriggerType(TriggerType::EntityEnterArea);
    // An entity is registered that an Entity Instance page could pick. Starting from null shows at
    // the end whether a page that was not shown stored a choice anyway.
    values.SetEntity(nullptr);
    // This step drives the outer sheet. Each press of the edit button below runs a nested sheet
    // through the same runner and so uses up one of the two steps queued after it.
    runner.steps.push_back([&](PageSheet& sheet) {
        ParamPage& type = Go(sheet, "Trigger Type");
        ParamPage& properties = Go(sheet, "Properties");
        auto& props = static_cast<PropertiesPage&>(properties);
        EXPECT_EQ(props.Caption(), "CreateTrigger - EntityEnterArea");
        EXPECT_EQ(
            Titles(props.NestedPages()),
            (std::vector<std::string>{"Entity Instance", "Position", "Range", "Target Script"}));
        Go(sheet, "Trigger Type");
        // Choosing another trigger type changes the caption and nested pages of Properties at
        // once, before the page is left.
        type.Selected(EnumerationPage::kTriggerTypeList, TriggerType::Timer);
        EXPECT_EQ(props.Caption(), "CreateTrigger - Timer");
        Go(sheet, "Properties");
        // Cancelled nested dialog: the editor stays open.
        EXPECT_FALSE(sheet.Press(PropertiesPage::kEdit, runner));
        EXPECT_EQ(sheet.GetOutcome(), PageSheet::Outcome::Running);
        // Press returns true when it ends the sheet. OK in the nested dialog is enough for that,
        // so this step does not call Ok on the outer sheet itself.
        EXPECT_TRUE(sheet.Press(PropertiesPage::kEdit, runner));
    });
    // The nested runs: first cancelled, then a timer of 30 s and OK.
    runner.steps.push_back([](PageSheet& nested) { nested.Cancel(); });
    runner.steps.push_back([](PageSheet& nested) {
        // Timer is the first nested page for this trigger type, so it is current without being
        // selected.
        nested.CurrentPage()->TextEdited(TimerPage::kEdit, "30");
        EXPECT_TRUE(nested.Ok());
    });
    const ActionEditResult result = ActionEditor::Edit(values, ActionType::CreateTrigger, runner);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.endedByGraphic);
    // Three runs are recorded: the editor, the cancelled nested dialog and the accepted one.
    EXPECT_EQ(runner.captions, (std::vector<std::string>{"CreateTrigger", "CreateTrigger - Timer",
                                                         "CreateTrigger - Timer"}));
    // Entry 1 is the first nested run, which already shows the pages of the new trigger type.
    EXPECT_EQ(runner.titles[1], (std::vector<std::string>{"Timer", "Target Script"}));
    EXPECT_EQ(values.GetTriggerType(), TriggerType::Timer);
    EXPECT_EQ(values.GetTimer(), 30.0f);
    // The Entity Instance page of the first trigger type was never shown.
    EXPECT_EQ(values.GetEntity(), nullptr);
}

// The press travels outwards: Graphic ends the nested sheet, that ends the editor, and both count
// as accepted, so values entered before are kept.
TEST_F(ActionEditorTest, GraphicInANestedDialogEndsBothAndAsksForPointEdit) {
    state.editMode = EditMode::ObjectEdit; // a map is open
    ActionValues values;
    values.SetTriggerType(TriggerType::AnyEntityEnterArea);
    runner.steps.push_back([&](PageSheet& sheet) {
        Go(sheet, "Properties");
        // The outer button returns true because the nested dialog ended through Graphic, although
        // neither sheet was closed with OK.
        EXPECT_TRUE(sheet.Press(PropertiesPage::kEdit, runner));
    });
    runner.steps.push_back([&](PageSheet& nested) {
        // The range is typed before the move to Position, so that its arrival in the values shows
        // that Graphic stores the other pages too.
        Go(nested, "Range").TextEdited(RangePage::kEdit, "50");
        Go(nested, "Position");
        EXPECT_TRUE(nested.Press(PositionPage::kGraphic, runner));
    });
    const ActionEditResult result = ActionEditor::Edit(values, ActionType::CreateTrigger, runner);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.endedByGraphic);
    // The ending is also kept in the editor's global state, so code without the result object can
    // ask for it.
    EXPECT_TRUE(ActionEditorWide().lastEditEndedByGraphic);
    EXPECT_EQ(state.editMode, EditMode::PointEdit);
    // Unlike after OK, the position is not marked as given, because the point is still to be
    // picked in point edit mode.
    EXPECT_FALSE(values.GetPositionGiven());
    EXPECT_EQ(values.GetRange(), 50.0f);

    // The Camera page's second button asks for the second setting's point list.
    ActionValues camera;
    runner.steps.push_back(
        [&](PageSheet& sheet) { EXPECT_TRUE(sheet.Press(CameraPage::kGraphicTwo, runner)); });
    EXPECT_TRUE(ActionEditor::Edit(camera, ActionType::Camera, runner).endedByGraphic);
    // This request is global and survives the edit, which is why the fixture resets it before and
    // after each test.
    EXPECT_TRUE(IsCameraPositionTwoRequested());
    EXPECT_EQ(camera.GetCamera().positionTwo.x, 4800.0f);
}

TEST_F(ActionEditorTest, NamedObjectsAddRemoveAndRememberTheLastAdded) {
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        triggers.emplace_back(name);
        // The item is registered only once it sits in the deque, since the registry holds its
        // address.
        Container().Register(RegistryKind::Trigger, &triggers.back());
    }
    ActionValues values;
    runner.steps.push_back([&](PageSheet& sheet) {
        ParamPage& page = *sheet.CurrentPage();
        EXPECT_EQ(page.List(NamedObjectListPage::kChoice)->items,
                  (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
        // Choice index 2 is Charlie and 0 is Alpha, so the chosen list grows to Charlie, Charlie,
        // Alpha. Removing its entry 1 takes out the second Charlie and leaves Charlie, Alpha.
        page.Selected(NamedObjectListPage::kChoice, 2);
        page.Pressed(NamedObjectListPage::kAdd);
        page.Pressed(NamedObjectListPage::kAdd); // twice is allowed
        page.Selected(NamedObjectListPage::kChoice, 0);
        page.Pressed(NamedObjectListPage::kAdd);
        page.Selected(NamedObjectListPage::kChosen, 1);
        page.Pressed(NamedObjectListPage::kRemove);
        EXPECT_EQ(page.List(NamedObjectListPage::kChosen)->items,
                  (std::vector<std::string>{"Charlie", "Alpha"}));
        EXPECT_TRUE(sheet.Ok());
    });
    ASSERT_TRUE(ActionEditor::Edit(values, ActionType::DestroyTrigger, runner).accepted);
    // The values refer to the registered items themselves, in the order in which they were added,
    // not in the order of the registry.
    EXPECT_EQ(values.GetNamedObjects(), (std::vector<RegistryItem*>{&triggers[2], &triggers[0]}));
    EXPECT_EQ(values.GetNamedObjectKind(), RegistryKind::Trigger);

    // The next edit selects the last added trigger; a list of another kind starts empty.
    ActionValues next = values;
    // This trigger type works with scripts, while the copied values still hold a list of triggers.
    // The kind stored with the list tells the page not to show it here.
    next.SetTriggerType(TriggerType::Random);
    ActionEditor trigger(next, ActionType::CreateTrigger);
    NamedObjectListPage& scripts = trigger.NamedObjects();
    EXPECT_EQ(scripts.GroupTitle(), "Scripts");
    // The page is loaded directly, without a sheet around it, since only its initial contents
    // matter here.
    scripts.Load();
    EXPECT_TRUE(scripts.List(NamedObjectListPage::kChosen)->items.empty());
    // The original values were not touched by the copy above, so both chosen triggers are still
    // there. The selection comes from the earlier edit: Alpha was added last, although Charlie
    // stands first in the chosen list.
    ActionEditor destroy(values, ActionType::DestroyTrigger);
    destroy.NamedObjects().Load();
    EXPECT_EQ(destroy.NamedObjects().List(NamedObjectListPage::kChoice)->SelectedText(), "Alpha");
    EXPECT_EQ(destroy.NamedObjects().List(NamedObjectListPage::kChosen)->items.size(), 2u);
}

TEST_F(ActionEditorTest, ListPagesStoreOnlyWhenShownAndKeepUnlistedNames) {
    ActionValues values;
    // This name is missing from the speaker list on purpose, and the sound is set so that a page
    // that is not shown has something to lose.
    values.SetSpeaker("NOT_IN_THIS_GAME.CUT");
    values.SetSound("HELLO");
    runner.steps.push_back([&](PageSheet& sheet) {
        // The Audio page is never shown; the Movie page cannot select the unknown speaker.
        ParamPage& movie = Go(sheet, "Movie");
        // An unknown name leaves the list without a selection instead of falling back to some
        // entry, so that OK cannot overwrite the name.
        EXPECT_FALSE(movie.List(NameListPage::kSpeakerList)->HasSelection());
        EXPECT_EQ(movie.List(NameListPage::kSpeakerList)->items.back(), "<none>");
        ParamPage& text = Go(sheet, "Text Message");
        text.TextEdited(TextMessagePage::kEdit, "first line\nsecond line");
        EXPECT_TRUE(sheet.Ok());
    });
    ASSERT_TRUE(ActionEditor::Edit(values, ActionType::MessageBox, runner).accepted);
    // The Movie page was shown but had no selection, so the old speaker stays. The sound stays
    // because its page was not visited.
    EXPECT_EQ(values.GetSpeaker(), "NOT_IN_THIS_GAME.CUT");
    EXPECT_EQ(values.GetSound(), "HELLO");
    // A line break is stored as the pair "~|", which keeps the text on one line.
    EXPECT_EQ(values.GetText(), "first line~|second line");
    // Only the complete pair turns back into a line break; a single "~" or "|" remains ordinary
    // text.
    EXPECT_EQ(TextMessagePage::ShownText("a~|b~c|d"), "a\nb~c|d");
    // A CR LF pair becomes "~|" just as a lone LF does, but a lone CR becomes "~", which is not
    // turned back into a break when shown.
    EXPECT_EQ(TextMessagePage::StoredText("a\r\nb\rc"), "a~|b~c");

    // "<none>" stands for an empty speaker both ways.
    runner.steps.push_back([&](PageSheet& sheet) {
        ParamPage& movie = Go(sheet, "Movie");
        EXPECT_EQ(movie.List(NameListPage::kSpeakerList)->SelectedText(), "<none>");
        movie.Selected(NameListPage::kSpeakerList, 0);
        EXPECT_TRUE(sheet.Ok());
    });
    ActionValues fresh;
    ASSERT_TRUE(ActionEditor::Edit(fresh, ActionType::MessageBox, runner).accepted);
    EXPECT_EQ(fresh.GetSpeaker(), Db().SpeakerMovies().front());
}

} // namespace
} // namespace moxel::test
