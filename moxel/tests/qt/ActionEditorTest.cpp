// The action editor's real windows, driven as a person would: one round trip per action
// type (a fresh record, values set on every page, OK, the record the new action writes) and
// the cases where pages change each other, refuse a value or end the editor early.

#include "editor/ActionEditor.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "document/PropContainer.h"
#include "editor/AppState.h"
#include "editor/EditorTestSupport.h"
#include "qt/ActionEditorDialog.h"
#include "qt/QtUserInterface.h"
#include "qt/pages/ParamPageWidget.h"
#include "refdata/Database.h"
#include "refdata/GameArchives.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/ObjectWorld.h"
#include "scripting/PropObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "scripting/TextTable.h"
#include "scripting/actions/ActionCamera.h"
#include "scripting/actions/ActionFactory.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "vocabulary/Types.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace moxel::test {
namespace {

using Driver = std::function<void(ActionEditorDialog&)>;

// Runs `driver` on the editor's dialog once it is shown; a dialog the driver left open is
// cancelled, so that a failing test never hangs in the dialog's loop.
void WhenShown(Driver driver) {
    // A zero timer fires once an event loop runs, which here is the loop of the dialog about to
    // open. WhenShown must therefore be called before the call that opens the dialog, as that call
    // does not return until the dialog closes. The driver is captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [driver] {
        auto* dialog = dynamic_cast<ActionEditorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no action editor is shown";
            // Some other modal window is in front. It is closed so that its loop ends and the test
            // can go on to fail.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        // The driver may end the dialog, and its owner may destroy it meanwhile. The QPointer
        // turns null in that case, so the check below does not touch a dead object.
        QPointer<ActionEditorDialog> guard(dialog);
        driver(*dialog);
        if (guard && guard->isVisible())
            guard->reject();
    });
}

// Makes the tab of that title current; its page window.
QWidget& Tab(ActionEditorDialog& d, const char* title) {
    // Going through the tab widget, and not straight to the page, makes the editor run what it
    // does when a page is left or entered. Some tests call this just to visit a page.
    QTabWidget* tabs = d.Tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QString::fromLatin1(title)) {
            tabs->setCurrentIndex(i);
            // A page holding a refused value can keep the editor where it is, so the switch is
            // confirmed afterwards.
            EXPECT_EQ(tabs->currentIndex(), i) << title;
            return *tabs->widget(i);
        }
    }
    // The caller needs a reference, so the first page stands in after the failure is recorded.
    // This relies on the dialog having at least one tab.
    ADD_FAILURE() << "no tab " << title;
    return *tabs->widget(0);
}

// Titles in tab order, so a test can compare both which pages an action has and how they are
// arranged.
std::vector<std::string> TabTitles(ActionEditorDialog& d) {
    std::vector<std::string> titles;
    for (int i = 0; i < d.Tabs()->count(); ++i)
        titles.push_back(d.Tabs()->tabText(i).toStdString());
    return titles;
}

// Controls carry their numeric id as object name, so id 12 is found as "12". The search is also by
// widget type: the right id on another kind of widget counts as missing.
template <class W> W& Control(QWidget& page, int id) {
    W* w = page.findChild<W*>(QString::number(id));
    if (!w) {
        ADD_FAILURE() << "no control " << id << " on " << page.objectName().toStdString();
        // Gives the caller something valid to act on after the failure, one shared widget for each
        // type W. What is done to it reaches no page.
        static W dummy;
        return dummy;
    }
    return *w;
}

// Replaces the whole text in one step. Qt reports this as a text change but not as an edit by the
// user, so a test of what happens during typing has to send key presses instead.
void Type(QWidget& page, int id, const char* text) {
    Control<QLineEdit>(page, id).setText(QString::fromLatin1(text));
}
// An unknown text gives index -1, which fails the expectation and then clears the selection.
void Choose(QWidget& page, int id, const std::string& text) {
    QComboBox& combo = Control<QComboBox>(page, id);
    const int index = combo.findText(ToQt(text));
    EXPECT_GE(index, 0) << text;
    combo.setCurrentIndex(index);
}
void ChooseIndex(QWidget& page, int id, int index) {
    Control<QComboBox>(page, id).setCurrentIndex(index);
}
// A click on a disabled button does nothing. When the button opens a nested dialog, this call
// returns after that dialog has closed, so the nested driver has to be set up with WhenShown
// first.
void Press(QWidget& page, int id) {
    Control<QPushButton>(page, id).click();
}
// Toggles the box and does not force it on: a box that is already ticked ends up cleared.
void Tick(QWidget& page, int id) {
    Control<QCheckBox>(page, id).click();
}
// The dialog may stay open after this if a page refuses its value.
void Ok(ActionEditorDialog& d) {
    d.ButtonBox()->button(QDialogButtonBox::Ok)->click();
}

// Gives each test a loaded database and a small mission to pick from: two entities, a drop zone, a
// second script, a trigger and an objective. Edit runs the editor on a record, and Written turns
// that record into the text the script file would hold. The names used in the set-up are the ones
// the tests choose from the lists, so renaming one here breaks them.
class ActionEditorWindowTest : public ::testing::Test {
protected:
    // Global state left by earlier tests is cleared first. The order after that matters: the base
    // directory has to be set before the archives are mounted, the archives before the database
    // loads, and the database before entities can be created from its types.
    ActionEditorWindowTest() {
        ResetAppState();
        ResetActionEditorWide();
        ResetCameraPositionTwoRequest();
        ResetDropZoneCounter();
        ClearObjectWorld();
        UnmountAllArchives();
        SetBaseDirectory(DemoDataDirectory());
        ChangeToBaseDirectory();
        EXPECT_TRUE(MountGameArchives());
        CreateDatabase();
        EXPECT_TRUE(CurrentDatabase()->Load());
        EXPECT_TRUE(CreateScriptContainer());
        armed = TypeWithWeapons(true);
        unarmed = TypeWithWeapons(false);
        scout = AddEntity(armed, "Scout 1");
        guard = AddEntity(unarmed, "Guard 2");
        // The zone counter was reset above, so this one is named "DROPZONE 0", the name the
        // RemoveDropzone case looks for.
        Start().AddDropZoneAt(MapPoint{0.5f, 0.5f});
        reinforce = Container().CreateScript("Reinforce");
        ActionValues trigger;
        trigger.SetName("Alarm");
        trigger.SetTriggerType(TriggerType::NextButton);
        // The new trigger is what the DestroyTrigger case finds under "Alarm". The objective below
        // serves in the same way as "Depot" and takes objective name index 0.
        Start().NewAction(ActionType::CreateTrigger, trigger);
        ActionValues objective;
        objective.SetName("Depot");
        Start().NewAction(ActionType::AddPointObjective, objective);
        // Drops whatever the set-up asked or reported, so that a test can expect an empty message
        // list.
        ui.Clear();
    }
    // The script container goes before the database because its entities were created from the
    // database's types.
    ~ActionEditorWindowTest() override {
        DestroyScriptContainer();
        DestroyDatabase();
        UnmountAllArchives();
        ResetAppState();
        ResetCameraPositionTwoRequest();
    }

    ScriptContainer& Container() { return *CurrentScriptContainer(); }
    Script& Start() { return *Container().FindScript(kStartScriptName); }
    const Database& Db() { return *CurrentDatabase(); }
    // Returns the first type of force 0 or 1 that has, or lacks, usable weapons; FillWeaponList
    // reports which by its result, and the filled list is thrown away. Null means that no type
    // fits.
    const EntityType* TypeWithWeapons(bool withWeapons) {
        for (const auto& t : Db().EntityTypes()) {
            VectorTextList list;
            if (t->force <= 1 && Db().FillWeaponList(list, t.get()) == withWeapons)
                return t.get();
        }
        return nullptr;
    }
    // The new entity is the last one in the registry, so nothing may be added between the two
    // steps. The registry hands out const items, hence the cast before the name is set. The
    // pointer is borrowed; nothing here deletes it.
    EntityObject* AddEntity(const EntityType* type, const char* name) {
        EXPECT_TRUE(Start().AddEntityAt(type, MapPoint{0.25f, 0.75f}));
        auto* entity = static_cast<EntityObject*>(
            const_cast<RegistryItem*>(Container().Registry(RegistryKind::Entity).back()));
        entity->SetName(name);
        return entity;
    }
    // The driver is queued first because RunActionEditor blocks until the dialog is closed. The
    // record goes in with the starting values and comes back with what the pages stored.
    ActionEditResult Edit(ActionValues& values, int type, Driver driver) {
        WhenShown(std::move(driver));
        return RunActionEditor(values, type, nullptr);
    }
    // What a new action of the type made from the record writes, its texts numbered first as
    // saving does.
    std::string Written(int type, const ActionValues& values) {
        // A failed creation returns a text that matches no record, so the comparison in the test
        // fails with a readable reason.
        std::unique_ptr<Action> action = CreateActionFromValues(type, values);
        if (!action)
            return "<no action>";
        // The tables are members and keep the texts of the previous call. Without clearing them,
        // the indices would grow from case to case.
        messageTexts.Clear();
        objectiveNames.Clear();
        objectiveDescriptions.Clear();
        // The mission's own texts come first, as the script file's order has them.
        for (const auto& existing : Start().Actions())
            existing->CollectTexts(messageTexts, objectiveNames, objectiveDescriptions);
        action->CollectTexts(messageTexts, objectiveNames, objectiveDescriptions);
        // Objective names become table indices, which needs the names table to be complete. With
        // "Depot" from the mission at 0, a new "Bridge" gets 1.
        action->TranslateObjectives(objectiveNames);
        RecordWriter out;
        EXPECT_TRUE(action->SaveSelf(out));
        return out.Contents();
    }
    // Leaves out the other kinds of question the scripted interface records.
    std::vector<std::string> Messages() { return ui.TextsOf(ScriptedUserInterface::Kind::Message); }

    TempDir dir; // restores the base directory last
    ScriptedUserInterface ui;
    const EntityType* armed = nullptr;
    const EntityType* unarmed = nullptr;
    EntityObject* scout = nullptr;
    EntityObject* guard = nullptr;
    Script* reinforce = nullptr;
    // Filled by Written and kept afterwards, so a test can check the texts behind the indices in a
    // record.
    TextTable messageTexts, objectiveNames, objectiveDescriptions;
};

// One action type with the steps that fill in its pages and the exact text its record must have.
// The steps must close the dialog themselves; if they leave it open it is cancelled, and the case
// fails as not accepted.
struct RoundTrip {
    int type;
    // Sets the values on the pages and ends the dialog.
    std::function<void(ActionEditorWindowTest&, ActionEditorDialog&)> drive;
    std::string record;
};

// Lines of a record: each value with two tabs before it.
std::string Lines(std::initializer_list<const char*> lines) {
    // Lines({"//team", "2"}) gives "\t\t//team\n\t\t2\n". The pointers are read before this
    // returns, so they need to live no longer than the call.
    std::string text;
    for (const char* line : lines)
        text += std::string("\t\t") + line + "\n";
    return text;
}

// Some records end with an empty line after their values: the triggers, the orders with properties
// and RunScript.
std::string Trail(std::string record) {
    return record + "\n";
}

// Every page kind, whether laid out from its description or by hand, shows each control and
// text its description names.
TEST_F(ActionEditorWindowTest, EveryPageShowsWhatItsDescriptionNames) {
    // The editor is opened for one action type, but its Page function supplies pages of every
    // kind, so a single dialog can hold them all.
    ActionValues values;
    ActionEditor editor(values, ActionType::CreateTrigger);
    std::vector<ParamPage*> pages;
    for (int k = 0; k < kParamPageKindCount; ++k) {
        const auto kind = static_cast<ParamPageKind>(k);
        const PageDescription& description = DescriptionOf(kind);
        // The descriptions are looked up by kind, so an entry in the wrong place would give a page
        // another page's controls.
        EXPECT_EQ(description.kind, kind) << k;
        // A match at position 0 when searching from 0 is a test for the prefix.
        EXPECT_EQ(description.className.rfind("CParam_", 0), 0u) << k;
        pages.push_back(&editor.Page(kind));
    }
    PageSheet sheet("All pages");
    sheet.SetPages(pages);
    ActionEditorDialog dialog(sheet, nullptr);
    // The pages were added in kind order, so i is both the position in the list and the index of
    // the page in the dialog.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageDescription& description = pages[i]->Description();
        SCOPED_TRACE(description.className);
        QWidget* window = dialog.PageWidget(static_cast<int>(i));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), ToQt(description.title));
        // Label texts and group box titles are pooled, because a text the description calls a
        // label may appear on the window as either.
        std::vector<QString> texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts.push_back(label->text());
        for (const QGroupBox* group : window->findChildren<QGroupBox*>())
            texts.push_back(group->title());
        const auto shown = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), ToQt(text)) != texts.end();
        };
        for (const PageControl& control : description.controls) {
            if (control.kind == ControlKind::Label) {
                EXPECT_TRUE(shown(control.text)) << control.text;
            } else if (control.kind == ControlKind::Notes) {
                for (const auto& row : control.rows)
                    for (const std::string& cell : row)
                        EXPECT_TRUE(shown(cell)) << cell;
            } else {
                // Any other kind of control must exist under its id. The widget type is not
                // checked here.
                EXPECT_NE(window->findChild<QWidget*>(QString::number(control.id)), nullptr)
                    << control.id;
            }
        }
    }
}

TEST_F(ActionEditorWindowTest, EveryActionTypeRoundTripsThroughItsPages) {
    // Takes the first squad of force 0 or 1 with usable weapons. A squad is needed because its
    // record has an extra part with the number of units.
    const EntityType* squad = nullptr;
    for (const auto& t : Db().EntityTypes()) {
        VectorTextList list;
        if (!squad && t->entityClass == EntityClassType::Squad && t->force <= 1 &&
            Db().FillWeaponList(list, t.get()))
            squad = t.get();
    }
    ASSERT_NE(squad, nullptr);
    const std::string squadDescription = squad->Description();
    VectorTextList squadWeapons;
    Db().FillWeaponList(squadWeapons, squad);
    const std::string voice = Db().VoiceFiles().front();
    const std::string speaker = Db().SpeakerMovies().front();
    const std::string soundtrack = Db().Soundtracks().front();
    // The page lists weapons by display name while the record holds the internal name, so the
    // expected text needs this lookup.
    const std::string weaponName = Db().FindWeaponByDisplayName(squadWeapons.items[0])->name;
    using T = ActionEditorWindowTest;
    using D = ActionEditorDialog;

    // Each case fills in the pages as a person would and states the whole record. Angles are typed
    // in degrees and written in radians, with pi taken as 3.14159: 180 gives 3.141590 and 90 gives
    // 1.570795. The camera is the exception and writes its angles as typed. Positions with three
    // parts get a height of 0 where the page has no field for it.
    const std::vector<RoundTrip> cases = {
        {ActionType::AddDropzone,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "LZ North");
             Type(Tab(d, "Team"), TeamPage::kEdit, "2");
             Type(Tab(d, "Number"), NumberPage::kEdit, "3");
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "100");
             Type(p, PositionPage::kZ, "200");
             Type(Tab(d, "Rotation"), RotationPage::kEdit, "90");
             Ok(d);
         },
         Lines({"//name", "LZ North", "//team", "2", "//uses", "3", "//position (x,y,z)",
                "100.000000", "0.000000", "200.000000", "//rotation", "1.570795"}) +
             "\n"},
        {ActionType::AddEntity,
         [&](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "Hunter 1");
             // The type has to be chosen before the weapon, because the weapon page offers what
             // the chosen type can use.
             Choose(Tab(d, "Entity Type"), EntityTypeListPage::kList, squadDescription);
             Type(Tab(d, "Number"), NumberPage::kEdit, "4");
             Type(Tab(d, "Team"), TeamPage::kEdit, "2");
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "1000");
             Type(p, PositionPage::kZ, "2000");
             Type(Tab(d, "Rotation"), RotationPage::kEdit, "45");
             ChooseIndex(Tab(d, "Spawn Type"), EnumerationPage::kSpawnTypeList, 1);
             ChooseIndex(Tab(d, "Weapon"), WeaponListPage::kList, 0);
             Ok(d);
         },
         Lines({"SQUAD", "//num units", "4", "ENTITY", "//name", "Hunter 1",
                "//entity id (.ent filename)", squad->name.c_str(), "//team", "2", "//weapontype",
                weaponName.c_str(), "//position (x,y,z)", "1000.000000", "0.000000", "2000.000000",
                "//rotation", "0.785398"}) +
             "\n"},
        {ActionType::AddPointObjective,
         [](T&, D& d) {
             // The name gets index 1 because "Depot" is already in the table. The description gets
             // index 0, as "Depot" has none that takes a place. The tick turns visibility on,
             // which is off in a fresh record.
             Type(Tab(d, "Team"), TeamPage::kEdit, "1");
             Type(Tab(d, "Name"), NamePage::kEdit, "Bridge");
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "300");
             Type(p, PositionPage::kZ, "400");
             Control<QPlainTextEdit>(Tab(d, "Text Message"), TextMessagePage::kEdit)
                 .setPlainText("Take it");
             Tick(Tab(d, "State"), StatePage::kCheck);
             Ok(d);
         },
         Lines({"//team", "1", "//name index (in .obn file)", "1", "//point", "300.000000",
                "400.000000", "//description index (in .obd file)", "0", "//visible", "true"})},
        {ActionType::Camera,
         [](T&, D& d) {
             // The box for reverting to the position is left alone, which gives the "false" in the
             // record. The two ticked boxes give "true", so a mix-up among the three would show.
             QWidget& c = Tab(d, "Camera");
             Type(c, CameraPage::kTime, "12.5");
             Tick(c, CameraPage::kLongWay);
             Tick(c, CameraPage::kSmooth);
             Type(c, CameraPage::kRotationOneX, "10");
             Type(c, CameraPage::kRotationOneY, "20");
             Type(c, CameraPage::kPositionOneX, "100");
             Type(c, CameraPage::kHeightOne, "50");
             Type(c, CameraPage::kPositionOneZ, "200");
             Type(c, CameraPage::kRotationTwoX, "30");
             Type(c, CameraPage::kRotationTwoY, "40");
             Type(c, CameraPage::kPositionTwoX, "300");
             Type(c, CameraPage::kHeightTwo, "60");
             Type(c, CameraPage::kPositionTwoZ, "400");
             Ok(d);
         },
         Lines({"//time",
                "12.500000",
                "//positive rotation",
                "true",
                "//smooth movement",
                "true",
                "//revert to position",
                "false",
                "//position one",
                "//point",
                "100.000000",
                "50.000000",
                "200.000000",
                "//position two",
                "//point",
                "300.000000",
                "60.000000",
                "400.000000",
                "//rotation one (x,y)",
                "10.000000",
                "20.000000",
                "//rotation two (x,y)",
                "30.000000",
                "40.000000"})},
        {ActionType::CompleteObjective,
         [](T&, D& d) {
             QWidget& n = Tab(d, "Named Objects");
             // Choosing a name does not select it for the action; the Add button puts it on the
             // list, and the record counts what is on that list.
             Choose(n, NamedObjectListPage::kChoice, "Depot");
             Press(n, NamedObjectListPage::kAdd);
             Ok(d);
         },
         Lines({"//number of objectives", "1", "//objective name index (in .obn file)", "0"})},
        {ActionType::CountDown,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "2");
             Type(Tab(d, "Timer"), TimerPage::kEdit, "90");
             Ok(d);
         },
         Lines({"//team", "2", "//time", "90.000000"})},
        {ActionType::CreateTrigger,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "Bridge Reached");
             Choose(Tab(d, "Trigger Type"), EnumerationPage::kTriggerTypeList, "Timer");
             QWidget& props = Tab(d, "Properties");
             // The driver for the nested dialog is queued before the button is pressed, since the
             // press blocks until that dialog is closed.
             WhenShown([](D& nested) {
                 Type(Tab(nested, "Timer"), TimerPage::kEdit, "30");
                 Choose(Tab(nested, "Target Script"), ScriptListPage::kList, "Reinforce");
                 Ok(nested);
             });
             // No OK follows on the outer dialog: accepting the nested one accepts the editor as
             // well. If it did not, WhenShown would cancel the editor and the case would fail.
             Press(props, PropertiesPage::kEdit);
         },
         Trail(Lines({"//trigger type", "Timer", "//trigger name", "Bridge Reached",
                      "//target script", "Reinforce", "//timer", "30.000000"}))},
        {ActionType::DestroyTrigger,
         [](T&, D& d) {
             QWidget& n = Tab(d, "Named Objects");
             Choose(n, NamedObjectListPage::kChoice, "Alarm");
             Press(n, NamedObjectListPage::kAdd);
             Ok(d);
         },
         Lines({"//number of triggers", "1", "//triggers", "Alarm"})},
        {ActionType::Dropship,
         [](T&, D& d) {
             ChooseIndex(Tab(d, "Force"), EnumerationPage::kForceList, 1);
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "500");
             Type(p, PositionPage::kZ, "600");
             Type(Tab(d, "Rotation"), RotationPage::kEdit, "180");
             Ok(d);
         },
         Lines({"//force", Types::ForceTypeNames()[1], "//position (x,z)", "500.000000",
                "600.000000", "//rotation", "3.141590"})},
        {ActionType::EnableDropship,
         [](T&, D& d) {
             Type(Tab(d, "Number"), NumberPage::kEdit, "2");
             // The page is visited without a tick, so the state stays off and the record says
             // DISABLE. The next case ticks the same box and gets ENABLE.
             Tab(d, "State");
             Ok(d);
         },
         Lines({"//dropship index", "2", "//state", "DISABLE"})},
        {ActionType::EnableEntity,
         [](T&, D& d) {
             Tick(Tab(d, "State"), StatePage::kCheck);
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Guard 2");
             Ok(d);
         },
         Lines({"//state", "ENABLE", "//entity", "Guard 2"})},
        {ActionType::EndMission,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "3");
             Ok(d);
         },
         Lines({"//team", "3"})},
        {ActionType::FailMission,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "4");
             Ok(d);
         },
         Lines({"//team", "4"})},
        {ActionType::KillEntity,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Guard 2");
             Ok(d);
         },
         Lines({"//entity", "Guard 2"})},
        {ActionType::MessageBox,
         [&](T&, D& d) {
             // Team 0 and a timer of -1 are both accepted values. The text itself does not appear
             // in the record, which holds its index in the message table.
             Type(Tab(d, "Team"), TeamPage::kEdit, "0");
             Control<QPlainTextEdit>(Tab(d, "Text Message"), TextMessagePage::kEdit)
                 .setPlainText("Hello\nWorld");
             Choose(Tab(d, "Audio"), NameListPage::kAudioList, voice);
             Choose(Tab(d, "Movie"), NameListPage::kSpeakerList, speaker);
             Type(Tab(d, "Timer"), TimerPage::kEdit, "-1");
             Ok(d);
         },
         Lines({"//team", "0", "//text message index", "0", "//wave", voice.c_str(), "//timer",
                "-1.000000", "//speaker", speaker.c_str()})},
        {ActionType::PlayerControl,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "1");
             Tick(Tab(d, "State"), StatePage::kCheck);
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Scout 1");
             Ok(d);
         },
         Lines({"//team", "1", "//state", "ENABLE", "//entity", "Scout 1"})},
        {ActionType::RemoveDropzone,
         [](T&, D& d) {
             QWidget& n = Tab(d, "Named Objects");
             Choose(n, NamedObjectListPage::kChoice, "DROPZONE 0");
             Press(n, NamedObjectListPage::kAdd);
             Ok(d);
         },
         Lines({"//number of dropzones", "1", "//dropzones", "DROPZONE 0"})},
        {ActionType::RemoveEntity,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Scout 1");
             Ok(d);
         },
         Lines({"//entity", "Scout 1"})},
        {ActionType::RemovePointObjective,
         [](T&, D& d) {
             QWidget& n = Tab(d, "Named Objects");
             Choose(n, NamedObjectListPage::kChoice, "Depot");
             Press(n, NamedObjectListPage::kAdd);
             Ok(d);
         },
         Lines({"//number of objectives", "1", "//objective name index (in .obn file)", "0"})},
        {ActionType::RunScript,
         [](T&, D& d) {
             Choose(Tab(d, "Target Script"), ScriptListPage::kList, "Reinforce");
             Ok(d);
         },
         Trail(Lines({"//target script", "Reinforce"}))},
        {ActionType::SetBehaviour,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Guard 2");
             ChooseIndex(Tab(d, "Behaviour"), EnumerationPage::kBehaviourList, 1);
             Ok(d);
         },
         Lines({"//entity", "Guard 2", "//behaviour", Types::BehaviourTypeNames()[1]})},
        {ActionType::SetCampaignFlag,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "BridgeTaken");
             Ok(d);
         },
         Lines({"//campaign flag", "BridgeTaken"})},
        {ActionType::SetDirectOrder,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Scout 1");
             ChooseIndex(Tab(d, "Direct Order"), EnumerationPage::kDirectOrderList,
                         DirectOrderType::Attack);
             QWidget& props = Tab(d, "Properties");
             // The named objects in this nested dialog are entities, where the same page listed
             // objectives, triggers or drop zones for other actions.
             WhenShown([](D& nested) {
                 QWidget& n = Tab(nested, "Named Objects");
                 Choose(n, NamedObjectListPage::kChoice, "Guard 2");
                 Press(n, NamedObjectListPage::kAdd);
                 Ok(nested);
             });
             Press(props, PropertiesPage::kEdit);
         },
         Trail(Lines({"//source entity", "Scout 1", "//direct order type", "ATTACK",
                      "//number of entities", "1", "//target entity", "Guard 2"}))},
        {ActionType::SetFallbackOrder,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Scout 1");
             ChooseIndex(Tab(d, "Fallback Order"), EnumerationPage::kFallbackOrderList,
                         FallbackOrderType::Scout);
             QWidget& props = Tab(d, "Properties");
             WhenShown([](D& nested) {
                 // The range is typed first but written last, after the point: the record follows
                 // its own order and not that of the pages.
                 Type(Tab(nested, "Range"), RangePage::kEdit, "75");
                 QWidget& p = Tab(nested, "Position");
                 Type(p, PositionPage::kX, "1200");
                 Type(p, PositionPage::kZ, "3400");
                 Ok(nested);
             });
             Press(props, PropertiesPage::kEdit);
         },
         Trail(Lines({"//entity", "Scout 1", "//fallback order type", "SCOUT", "//point",
                      "1200.000000", "3400.000000", "75.000000"}))},
        {ActionType::SoundTrack,
         [&](T&, D& d) {
             Choose(Tab(d, "SoundTrack"), NameListPage::kSoundTrackList, soundtrack);
             Ok(d);
         },
         Lines({"//file name", soundtrack.c_str()})},
        {ActionType::SucceedMission,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "5");
             Ok(d);
         },
         Lines({"//team", "5"})},
        {ActionType::TutorialThing,
         [](T&, D& d) {
             Type(Tab(d, "Parameters"), TutorialParametersPage::kEdit, "step 3");
             Ok(d);
         },
         Lines({"//parameter string", "step 3"})},
        {ActionType::UnsetCampaignFlag,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "BridgeTaken");
             Ok(d);
         },
         Lines({"//campaign flag", "BridgeTaken"})},
        {ActionType::UseSpecEq,
         [](T&, D& d) {
             Choose(Tab(d, "Entity Instance"), EntityInstanceListPage::kList, "Scout 1");
             // The self-affecting and the positional equipment come from two separate lists with
             // their own tab titles, so index 2 here and index 1 in the next case count in
             // different tables.
             ChooseIndex(Tab(d, "Special Equipment (Self-Affecting)"), EnumerationPage::kSpecEqList,
                         2);
             Ok(d);
         },
         Lines({"//entity", "Scout 1", "//speceq", Types::SpecEqTypeNames()[2]})},
        {ActionType::UseSpecEqPosition,
         [](T&, D& d) {
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "700");
             Type(p, PositionPage::kZ, "800");
             ChooseIndex(Tab(d, "Special Equipment (Positional)"),
                         EnumerationPage::kSpecEqPositionList, 1);
             ChooseIndex(Tab(d, "Force"), EnumerationPage::kForceList, 1);
             Type(Tab(d, "Team"), TeamPage::kEdit, "6");
             Ok(d);
         },
         Lines({"//point", "700.000000", "800.000000", "//speceqposition",
                Types::SpecEqPositionTypeNames()[1], "//force", Types::ForceTypeNames()[1],
                "//team", "6"})},
        {ActionType::Multi_AwardScore,
         [](T&, D& d) {
             Type(Tab(d, "Team"), TeamPage::kEdit, "7");
             // The shared number page supplies the score, which is written under its own heading.
             Type(Tab(d, "Number"), NumberPage::kEdit, "250");
             Ok(d);
         },
         Lines({"//team", "7", "//score", "250"})},
        {ActionType::Multi_FlagZone,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "Flag A");
             Type(Tab(d, "Range"), RangePage::kEdit, "40");
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "900");
             Type(p, PositionPage::kZ, "1000");
             Ok(d);
         },
         Lines(
             {"//name", "Flag A", "//point", "900.000000", "1000.000000", "//range", "40.000000"})},
        {ActionType::Multi_ScoreZone,
         [](T&, D& d) {
             Type(Tab(d, "Name"), NamePage::kEdit, "Score B");
             Type(Tab(d, "Range"), RangePage::kEdit, "50");
             QWidget& p = Tab(d, "Position");
             Type(p, PositionPage::kX, "1100");
             Type(p, PositionPage::kZ, "1200");
             Ok(d);
         },
         Lines({"//name", "Score B", "//point", "1100.000000", "1200.000000", "//range",
                "50.000000"})},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(Types::NameForActionType(c.type));
        ASSERT_NE(ActionClassFor(c.type), nullptr);
        // A fresh record for each case, so no value can carry over from the action type before.
        ActionValues values;
        const ActionEditResult result =
            Edit(values, c.type, [this, &c](ActionEditorDialog& d) { c.drive(*this, d); });
        // Acceptance by OK and an end through the Graphic button both count as accepted, so the
        // second flag is needed to tell them apart.
        EXPECT_TRUE(result.accepted);
        EXPECT_FALSE(result.endedByGraphic);
        EXPECT_EQ(Written(c.type, values), c.record);
        // The texts the records index.
        if (c.type == ActionType::MessageBox) {
            // A line break typed into the message is stored as "~|", which keeps the text on one
            // line.
            EXPECT_EQ(messageTexts.Texts(), std::vector<std::string>{"Hello~|World"});
        }
        if (c.type == ActionType::AddPointObjective) {
            EXPECT_EQ(objectiveNames.Texts(), (std::vector<std::string>{"Depot", "Bridge"}));
            EXPECT_EQ(objectiveDescriptions.Texts(), std::vector<std::string>{"Take it"});
        }
    }
    // front() is reached when the check fails, and then the list is not empty.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(ActionEditorWindowTest, EditingAPropUsesTheAddPropPages) {
    // The prop container asks the program's user interface, as Edit Object in PropEdit does.
    QtUserInterface program;
    // The real interface is installed for this test, so that the prop container opens the actual
    // dialog and not a scripted answer.
    SetScriptingUserInterface(&program);
    PropContainer props;
    // First and last in the list, so that the change of type can be seen in the result.
    const PropType* before = Db().PropTypes().front().get();
    const PropType* after = Db().PropTypes().back().get();
    const PropObject* inserted = props.InsertProp(before, GroundPoint{3200, 0, 3200});
    ASSERT_NE(inserted, nullptr);
    // Read back from the prop instead of reusing 3200, so that the comparison with the page and
    // the later search use the position as it is stored.
    const GroundPoint where = inserted->GetWorldPosition();
    WhenShown([&](ActionEditorDialog& d) {
        EXPECT_EQ(d.windowTitle(), "AddProp");
        EXPECT_EQ(TabTitles(d), (std::vector<std::string>{"Prop Type", "Position", "Rotation"}));
        EXPECT_EQ(Control<QComboBox>(Tab(d, "Prop Type"), PropTypeListPage::kList).currentText(),
                  ToQt(before->Description()));
        Choose(Tab(d, "Prop Type"), PropTypeListPage::kList, after->Description());
        QWidget& p = Tab(d, "Position");
        EXPECT_EQ(FromQt(Control<QLineEdit>(p, PositionPage::kX).text()),
                  FormatFieldFloat(where.x));
        EXPECT_FALSE(Control<QPushButton>(p, PositionPage::kGraphic).isEnabled());
        EXPECT_FALSE(Control<QPushButton>(p, PositionPage::kFromSelf).isEnabled());
        Type(p, PositionPage::kX, "1000");
        Type(p, PositionPage::kZ, "2000");
        Type(Tab(d, "Rotation"), RotationPage::kEdit, "30");
        Ok(d);
    });
    // The prop is found by its place on the map, so the world position is converted first. The
    // driver moves the prop during this call, and the old position serves just to find it.
    EXPECT_TRUE(props.EditProp(WorldToMap(where.x, where.z)));
    // The fixture's interface is put back before the local one goes out of scope, or the scripting
    // code would be left with a dangling pointer.
    SetScriptingUserInterface(&ui);
    const PropObject& prop = *props.Props().front();
    EXPECT_EQ(prop.GetPropType(), after);
    EXPECT_NEAR(prop.GetWorldPosition().x, 1000.0f, 0.01f);
    EXPECT_NEAR(prop.GetWorldPosition().z, 2000.0f, 0.01f);
    EXPECT_NEAR(prop.GetRotationDegrees(), 30.0f, 0.001f);
}

TEST_F(ActionEditorWindowTest, ATakenNameIsReplacedWhileTyping) {
    ActionValues values;
    // The replacement name is built from the entity type, so the record needs one before the name
    // is typed.
    values.SetEntityType(armed);
    Edit(values, ActionType::AddEntity, [&](ActionEditorDialog& d) {
        QLineEdit& name = Control<QLineEdit>(Tab(d, "Name"), NamePage::kEdit);
        // Real key presses, one character at a time, so the page reacts as the name grows. With
        // the last character it equals the fixture's "Scout 1" and is swapped for a free one at
        // once, before OK.
        QTest::keyClicks(&name, "Scout 1");
        EXPECT_EQ(FromQt(name.text()), Container().UniqueEntityName(armed));
        Ok(d);
    });
    EXPECT_EQ(values.GetName(), Container().UniqueEntityName(armed));
}

TEST_F(ActionEditorWindowTest, RandomRotationStaysOnForTheNextEdit) {
    ActionValues first;
    Edit(first, ActionType::AddDropzone, [](ActionEditorDialog& d) {
        QWidget& r = Tab(d, "Rotation");
        // Ticking the box draws an angle and locks the field. The text must be a whole number from
        // 0 to 359; toInt fails on a fraction, so that is checked too.
        Tick(r, RotationPage::kRandom);
        QLineEdit& edit = Control<QLineEdit>(r, RotationPage::kEdit);
        EXPECT_FALSE(edit.isEnabled());
        bool whole = false;
        const int degrees = edit.text().toInt(&whole);
        EXPECT_TRUE(whole) << edit.text().toStdString();
        EXPECT_GE(degrees, 0);
        EXPECT_LE(degrees, 359);
        Ok(d);
    });
    EXPECT_EQ(first.GetRotation(), std::floor(first.GetRotation()));
    // The choice is kept in the application state and not in the record, which is why the second
    // editor, opened on a new record and another action type, starts with the box ticked.
    EXPECT_TRUE(TheAppState().randomRotation);
    ActionValues next;
    Edit(next, ActionType::AddProp, [](ActionEditorDialog& d) {
        QWidget& r = Tab(d, "Rotation");
        EXPECT_TRUE(Control<QCheckBox>(r, RotationPage::kRandom).isChecked());
        EXPECT_FALSE(Control<QLineEdit>(r, RotationPage::kEdit).isEnabled());
        // This dialog is not confirmed, so it gets cancelled after the driver ends. The flag is
        // off all the same, which shows that the box takes effect when clicked and not on OK.
        Tick(r, RotationPage::kRandom);
        EXPECT_TRUE(Control<QLineEdit>(r, RotationPage::kEdit).isEnabled());
    });
    EXPECT_FALSE(TheAppState().randomRotation);
}

TEST_F(ActionEditorWindowTest, SpeakerNoneAndTwoLineMessages) {
    ActionValues fresh;
    Edit(fresh, ActionType::MessageBox, [](ActionEditorDialog& d) {
        EXPECT_EQ(Control<QComboBox>(Tab(d, "Movie"), NameListPage::kSpeakerList).currentText(),
                  "<none>");
        Ok(d);
    });
    EXPECT_EQ(fresh.GetSpeaker(), "");

    ActionValues values;
    values.SetSpeaker(Db().SpeakerMovies().front());
    // The stored mark for a line break has to be turned into a real one for the page, and back
    // again on OK.
    values.SetText("first~|second");
    Edit(values, ActionType::MessageBox, [](ActionEditorDialog& d) {
        QPlainTextEdit& text =
            Control<QPlainTextEdit>(Tab(d, "Text Message"), TextMessagePage::kEdit);
        EXPECT_EQ(text.toPlainText(), "first\nsecond");
        text.setPlainText("one\ntwo");
        Choose(Tab(d, "Movie"), NameListPage::kSpeakerList, "<none>");
        Ok(d);
    });
    EXPECT_EQ(values.GetSpeaker(), "");
    EXPECT_EQ(values.GetText(), "one~|two");
}

TEST_F(ActionEditorWindowTest, SwitchingTheTriggerTypeToTimerRebuildsTheNestedDialog) {
    ActionValues values;
    // The record starts with an area trigger, so a nested dialog built from the old type would
    // show other tabs than the two expected below.
    values.SetTriggerType(TriggerType::EntityEnterArea);
    std::string caption;
    std::vector<std::string> tabs;
    Edit(values, ActionType::CreateTrigger, [&](ActionEditorDialog& d) {
        Choose(Tab(d, "Trigger Type"), EnumerationPage::kTriggerTypeList, "Timer");
        QWidget& props = Tab(d, "Properties");
        EXPECT_EQ(props.findChild<QLabel*>(QString::number(PropertiesPage::kCaption))->text(),
                  "CreateTrigger - Timer");
        WhenShown([&](ActionEditorDialog& nested) {
            // Copied out because the nested dialog is gone when the results are compared.
            caption = nested.windowTitle().toStdString();
            tabs = TabTitles(nested);
            nested.reject();
        });
        Press(props, PropertiesPage::kEdit);
        // Compare with OK in a nested dialog, which ends the editor too.
        EXPECT_TRUE(d.isVisible()); // a cancelled nested dialog leaves the editor open
        d.reject();
    });
    EXPECT_EQ(caption, "CreateTrigger - Timer");
    // The target script page comes after the pages of the type itself.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Timer", "Target Script"}));
}

TEST_F(ActionEditorWindowTest, GraphicInTheNestedDialogClosesBothForPointEdit) {
    // Picking a point needs a map to pick it on, so the mode is set as if one were open.
    TheAppState().editMode = EditMode::ObjectEdit; // a map is open
    ActionValues values;
    values.SetTriggerType(TriggerType::AnyEntityEnterArea);
    const ActionEditResult result =
        Edit(values, ActionType::CreateTrigger, [](ActionEditorDialog& d) {
            QWidget& props = Tab(d, "Properties");
            WhenShown([](ActionEditorDialog& nested) {
                Press(Tab(nested, "Position"), PositionPage::kGraphic);
            });
            // The press on Graphic inside the nested dialog ends both windows, and control returns
            // here with the editor already closing.
            Press(props, PropertiesPage::kEdit);
        });
    EXPECT_TRUE(result.accepted);
    // The caller learns from this flag that the edit is not finished and that a point is to be
    // chosen on the map.
    EXPECT_TRUE(result.endedByGraphic);
    EXPECT_EQ(TheAppState().editMode, EditMode::PointEdit);
    // No position has been chosen yet, so the record must not claim to have one.
    EXPECT_FALSE(values.GetPositionGiven());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ActionEditorWindowTest, AnEntityTypeWithoutLegalWeaponsStoresNone) {
    ActionValues values;
    values.SetEntityType(unarmed);
    Edit(values, ActionType::AddEntity, [](ActionEditorDialog& d) {
        QComboBox& weapons = Control<QComboBox>(Tab(d, "Weapon"), WeaponListPage::kList);
        EXPECT_FALSE(weapons.isEnabled());
        EXPECT_EQ(weapons.count(), 1);
        // The entry is a notice and not a weapon. On OK it must be stored as no weapon, without a
        // message about an unknown name.
        EXPECT_EQ(weapons.currentText(), "no weapons available");
        Ok(d);
    });
    EXPECT_EQ(values.GetWeapon(), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ActionEditorWindowTest, TheWeaponPageFollowsTheEntityTypeWheneverItChanges) {
    const EntityType* lancer = Db().FindEntityType("BEL_LANCER_MBT");
    const EntityType* pathfinders = Db().FindEntityType("BEL_PATHFINDERS");
    ASSERT_NE(lancer, nullptr);
    ASSERT_NE(pathfinders, nullptr);
    const auto weaponsOf = [&](const EntityType* type) {
        VectorTextList list;
        Db().FillWeaponList(list, type);
        return list.items;
    };
    // If both types had the same weapons, a list that never changed would pass, so the test
    // insists on a difference first.
    ASSERT_NE(weaponsOf(lancer), weaponsOf(pathfinders));
    const auto shown = [](QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i)
            items.push_back(combo.itemText(i).toStdString());
        return items;
    };
    ActionValues values;
    values.SetEntityType(lancer);
    // A weapon that suits the first type but not the second, so that changing the type has to
    // replace the selection.
    values.SetWeapon(lancer->defaultWeapon);
    Edit(values, ActionType::AddEntity, [&](ActionEditorDialog& d) {
        // The reference is used through all the type changes below: the list is refilled in place
        // and the widget is not replaced.
        QComboBox& weapons = Control<QComboBox>(Tab(d, "Weapon"), WeaponListPage::kList);
        EXPECT_EQ(shown(weapons), weaponsOf(lancer));
        Choose(Tab(d, "Entity Type"), EntityTypeListPage::kList, pathfinders->Description());
        Tab(d, "Weapon");
        EXPECT_EQ(shown(weapons), weaponsOf(pathfinders));
        EXPECT_TRUE(weapons.isEnabled());
        // The lancer's weapon is no pathfinder's: the type's own (or its first) takes its place.
        const Weapon* own = pathfinders->defaultWeapon;
        EXPECT_EQ(weapons.currentText().toStdString(), own && own->IsUsableBy(pathfinders)
                                                           ? own->displayName
                                                           : weaponsOf(pathfinders).front());
        // The weapon page is not visited before the next check, so it has to follow from the
        // change of type alone and not from being shown.
        Choose(Tab(d, "Entity Type"), EntityTypeListPage::kList, unarmed->Description());
        EXPECT_FALSE(weapons.isEnabled()) << "it follows at once, shown or not";
        EXPECT_EQ(weapons.currentText(), "no weapons available");
        Choose(Tab(d, "Entity Type"), EntityTypeListPage::kList, lancer->Description());
        Tab(d, "Weapon");
        EXPECT_EQ(shown(weapons), weaponsOf(lancer));
        // Picks the second weapon, so this needs a type with at least two. The choice differs from
        // the list's first entry, which makes the stored weapon below meaningful.
        ChooseIndex(Tab(d, "Weapon"), WeaponListPage::kList, 1);
        Ok(d);
    });
    EXPECT_EQ(values.GetEntityType(), lancer);
    EXPECT_EQ(values.GetWeapon(), Db().FindWeaponByDisplayName(weaponsOf(lancer)[1]));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// AddEntity's eight tabs and every other action type's show whole: no scroll arrows.
TEST_F(ActionEditorWindowTest, EveryTabOfEveryActionTypeShowsWithoutScrollArrows) {
    for (int type = 0; type < kActionTypeCount; ++type) {
        SCOPED_TRACE(type);
        ActionValues values;
        ActionEditor editor(values, type);
        ActionEditorDialog dialog(editor.Sheet(), nullptr);
        // Shown without entering a modal loop, so the sizes can be measured straight away and no
        // driver is needed.
        dialog.show();
        QTabBar* bar = dialog.Tabs()->tabBar();
        // A bar narrower than its preferred width would make Qt show its scroll arrows, which are
        // tool buttons inside the bar. The loops below check the arrows themselves and that each
        // tab lies within the bar.
        EXPECT_GE(bar->width(), bar->sizeHint().width());
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible());
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
        dialog.reject();
    }
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(ActionEditorWindowTest, APositionOf7000KeepsThePersonOnThePage) {
    ActionValues values;
    Edit(values, ActionType::Multi_FlagZone, [&](ActionEditorDialog& d) {
        QWidget& p = Tab(d, "Position");
        const int position = d.Tabs()->currentIndex();
        Type(p, PositionPage::kX, "7000");
        // An attempt to leave with 7000 in the field, above the limit of 6400. The editor has to
        // return to the position page.
        d.Tabs()->setCurrentIndex(0);
        EXPECT_EQ(d.Tabs()->currentIndex(), position);
        // OK runs the same check, so a second message follows the one from the tab change and the
        // dialog stays open.
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"Please enter a number between 0 and 6400.",
                                            "Please enter a number between 0 and 6400."}));
        // With the warning icon the settings dialogs' range messages have.
        for (const ScriptedUserInterface::Asked& asked : ui.asked)
            EXPECT_EQ(asked.icon, MessageIcon::Warning);
        // The limit itself is allowed: 6400 is accepted and stored, and the dialog closes.
        Type(p, PositionPage::kX, "6400");
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(values.GetPosition().x, 6400.0f);
}

TEST_F(ActionEditorWindowTest, TheProgramsUserInterfaceRunsTheEditor) {
    QtUserInterface program;
    ActionValues values;
    WhenShown([](ActionEditorDialog& d) {
        Type(Tab(d, "Team"), TeamPage::kEdit, "3");
        Ok(d);
    });
    // Returns true when the editor was accepted, and the value typed on the page is then in the
    // record.
    EXPECT_TRUE(program.EditAction(values, ActionType::EndMission));
    EXPECT_EQ(values.GetTeam(), 3);
    // An unknown type is refused before a dialog opens, so no driver is queued here. The message
    // goes through the scripting interface, which is still the fixture's, and can therefore be
    // read back.
    EXPECT_FALSE(program.EditAction(values, 34));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid actiontype for editing"});
}

} // namespace
} // namespace moxel::test
