// Camera, the objective lists, CountDown, the dropship and entity switches, the mission
// outcomes, KillEntity and RemoveEntity, MessageBox and PlayerControl: their records in the
// current and the older layouts, flag checks, ties, values and releases.

#include "ScriptingTestSupport.h"

#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "scripting/EntityObject.h"
#include "scripting/TextTable.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionAddPointObjective.h"
#include "scripting/actions/ActionCamera.h"
#include "scripting/actions/ActionCompleteObjective.h"
#include "scripting/actions/ActionMessageBox.h"
#include "vocabulary/Types.h"

#include <initializer_list>

namespace moxel::test {
namespace {

// Value and comment lines as the writer indents them.
std::string Rec(std::initializer_list<std::string> lines) {
    // Each entry gets two tabs in front and a newline behind, so {"//team", "2"} becomes
    // "\t\t//team\n\t\t2\n" and an empty list gives an empty string. The tests compare whole
    // records as text, so a changed indent here would make nearly all of them fail.
    std::string text;
    for (const std::string& line : lines)
        text += "\t\t" + line + "\n";
    return text;
}

// The flags come in as text, not as bool, so that a test can also put in words the reader refuses,
// such as "yes", "TRUE" or "1". The numbers are fixed and carry the six decimals of a written
// record, which lets the same string serve as input and as expected output.
std::string CameraRecord(const char* positive, const char* smooth, const char* revert) {
    return Rec({"//time",
                "12.500000",
                "//positive rotation",
                positive,
                "//smooth movement",
                smooth,
                "//revert to position",
                revert,
                "//position one",
                "//point",
                "1000.000000",
                "150.000000",
                "2000.000000",
                "//position two",
                "//point",
                "3000.000000",
                "200.000000",
                "4000.000000",
                "//rotation one (x,y)",
                "30.000000",
                "200.000000",
                "//rotation two (x,y)",
                "15.000000",
                "359.000000"});
}

// The same camera as a mission before the revert flag wrote it.
std::string OldCameraRecord() {
    // Apart from the missing revert pair, every value equals that of CameraRecord("true", "false",
    // "false"). The two must stay in step, since OlderLayoutsReadAsTheirCurrentTwins expects both
    // to save alike.
    return Rec({"//time",
                "12.500000",
                "//positive rotation",
                "true",
                "//smooth movement",
                "false",
                "//position one",
                "//point",
                "1000.000000",
                "150.000000",
                "2000.000000",
                "//position two",
                "//point",
                "3000.000000",
                "200.000000",
                "4000.000000",
                "//rotation one (x,y)",
                "30.000000",
                "200.000000",
                "//rotation two (x,y)",
                "15.000000",
                "359.000000"});
}

// The count is taken from the list, so it always agrees with the entries: {"1", "0"} gives a count
// of 2 and two index pairs, {} gives a count of 0 and nothing more. Records whose count is meant
// to disagree are built with Rec directly.
std::string ObjectiveIndices(std::initializer_list<std::string> indices) {
    std::string text = Rec({"//number of objectives", std::to_string(indices.size())});
    for (const std::string& index : indices)
        text += Rec({"//objective name index (in .obn file)", index});
    return text;
}

// All values are text, so the expected record fixes the exact spelling of a number, "5.500000" and
// not "5.5". An index of "-1" stands for no text.
std::string MessageBoxRecord(const char* team, const char* index, const char* wave,
                             const char* timer, const char* speaker) {
    return Rec({"//team", team, "//text message index", index, "//wave", wave, "//timer", timer,
                "//speaker", speaker});
}

// The objectives Bridge and Depot exist, and the loaded text files hold two messages and
// the two objective names.
class MissionCourseActions : public ScriptingWorld {
protected:
    // The request for the second camera position lives outside the fixture and would outlast a
    // test that left it set. It is therefore cleared both here and in the destructor.
    MissionCourseActions() {
        ResetCameraPositionTwoRequest();
        // The order matters. Bridge becomes action 0 of START and Depot action 1, and because
        // Saved collects the texts from START first, they are numbered 0 and 1 in each save as
        // well. DeletingObjectivesReleasesThemFromTheLists also deletes them by position.
        for (const char* name : {"Bridge", "Depot"}) {
            ActionValues values;
            values.SetName(name);
            Start().AppendAction(CreateActionFromValues(ActionType::AddPointObjective, values));
        }
        // These tables stand in for loaded text files: indices in a record that is read are looked
        // up here, while Saved numbers the texts in tables of its own. "Hold the bridge." is index
        // 1 here, yet a message box that uses it is saved with index 0 when no other message comes
        // before it.
        Container().MessageBoxTexts().Add("Welcome, Commander.");
        Container().MessageBoxTexts().Add("Hold the bridge.");
        Container().ObjectiveNames().Add("Bridge");
        Container().ObjectiveNames().Add("Depot");
    }
    ~MissionCourseActions() override { ResetCameraPositionTwoRequest(); }

    RegistryItem* Objective(const char* name) { return Container().FindPointObjective(name); }

    // What a save writes for the action: the text tables are filled afresh from the START
    // script and the action, objectives translated, then the record written.
    std::string Saved(Action& action) {
        // Fresh tables for each call keep the numbering independent of earlier saves and of the
        // tables in the container.
        TextTable boxes, names, descriptions;
        for (const auto& a : Start().Actions())
            a->CollectTexts(boxes, names, descriptions);
        // The action comes after START, so Bridge and Depot already hold 0 and 1 when its own
        // texts are added. The other way round, the numbers would depend on the action under test.
        action.CollectTexts(boxes, names, descriptions);
        // This has to come before the record is written, because an objective list that has not
        // been translated refuses to save. Actions without objectives are expected to return true
        // here too.
        EXPECT_TRUE(action.TranslateObjectives(names));
        return Written(action);
    }

    // Reads the record under the version and checks that exactly its lines were taken.
    std::unique_ptr<Action> ReadAs(const char* version, const char* type,
                                   const std::string& record) {
        // The version is a global that decides which layout the reader expects. It is set just
        // before the action is created and reset right after, so that a later Read in the same
        // test is not taken for an old file.
        LoadedFileVersion = version;
        auto stream = Stream(record + "\tNEXT\n");
        auto action = CreateAction(type, stream.get(), Container().Texts());
        ResetLoadedFileVersion();
        // The line NEXT stands directly behind the record. If the action took a line too few, a
        // leftover value would come back here, and if it took one too many, NEXT would already be
        // gone.
        EXPECT_EQ(Record::ReadText(stream.get()), "NEXT");
        return action;
    }
};

// Each row is read under the editor's own version, tied, described and saved again. Besides plain
// round trips it pins down how odd numbers are read: a dropship index of 257 comes back as 1, and
// a count of 0 objectives gives an empty list that still saves.
TEST_F(MissionCourseActions, CurrentRecordsRoundTrip) {
    const struct Case {
        const char* type;
        std::string record;
        const char* description;
        std::string rewritten; // empty: the record itself
    } cases[] = {
        {"Camera", CameraRecord("true", "false", "true"), "Camera", ""},
        // Indices name the objectives of the loaded names; the save numbers them afresh.
        {"CompleteObjective", ObjectiveIndices({"1", "0", "1"}),
         "CompleteObjective (Depot, Bridge, Depot, )", ""},
        {"RemovePointObjective", ObjectiveIndices({"0"}), "RemovePointObjective (Bridge, )", ""},
        {"completeobjective", ObjectiveIndices({}), "CompleteObjective ()", ""},
        {"CountDown", Rec({"//team", "2", "//time", "90.000000"}), "CountDown (2, 90.0)", ""},
        // A team written as 255 is -1; a number with trailing letters keeps its number.
        {"CountDown", Rec({"//team", "255", "//time", "7.25"}), "CountDown (-1, 7.2)",
         Rec({"//team", "-1", "//time", "7.250000"})},
        {"CountDown", Rec({"//team", "12abc", "//time", "0"}), "CountDown (12, 0.0)",
         Rec({"//team", "12", "//time", "0.000000"})},
        {"EnableDropship", Rec({"//dropship index", "3", "//state", "DISABLE"}),
         "EnableDropship (3, DISABLE)", ""},
        {"EnableDropship", Rec({"//dropship index", "257", "//state", "ENABLE"}),
         "EnableDropship (1, ENABLE)", Rec({"//dropship index", "1", "//state", "ENABLE"})},
        {"EnableEntity", Rec({"//state", "ENABLE", "//entity", "AFFECTOR"}),
         "EnableEntity (ENABLE, AFFECTOR)", ""},
        {"EndMission", Rec({"//team", "-1"}), "EndMission", ""},
        {"FailMission", Rec({"//team", "1"}), "FailMission", ""},
        {"SucceedMission", Rec({"//team", "0"}), "SucceedMission", ""},
        {"KillEntity", Rec({"//entity", "AFFECTED"}), "KillEntity (AFFECTED)", ""},
        {"RemoveEntity", Rec({"//entity", "AFFECTOR"}), "RemoveEntity (AFFECTOR)", ""},
        {"MessageBox", MessageBoxRecord("-1", "0", "radio1.wav", "5.500000", "kara"),
         "MessageBox (-1, Welcome, Commander., radio1.wav, 5.5, kara)", ""},
        // An index beyond the texts gives no text, written as -1.
        {"MessageBox", MessageBoxRecord("3", "9", "<none>", "-1.000000", "<none>"),
         "MessageBox (3, , <none>, -1.0, <none>)",
         MessageBoxRecord("3", "-1", "<none>", "-1.000000", "<none>")},
        {"PlayerControl", Rec({"//team", "0", "//state", "DISABLE", "//entity", "AFFECTOR"}),
         "PlayerControl (0, DISABLE, AFFECTOR)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "\n" + c.record);
        auto action = ReadAs(EditorVersion, c.type, c.record);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->TiePointers());
        // Times are shown with one decimal but saved with six, so 7.25 reads "7.2" in the
        // description and "7.250000" in the record.
        EXPECT_EQ(action->GetDescription(), c.description);
        EXPECT_EQ(Saved(*action), c.rewritten.empty() ? c.record : c.rewritten);
        // Values that are changed on reading, such as team 255 or a text index beyond the table,
        // are changed silently. This check covers the reading, the tie and the save together.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        // The message list is shared by all rows, so without this one unexpected message would
        // make every later row fail too.
        messages.Clear();
    }
}

// An old record has no expected text of its own. It is read beside a current record with the same
// meaning, and the two must then agree in what they save and how they describe themselves.
TEST_F(MissionCourseActions, OlderLayoutsReadAsTheirCurrentTwins) {
    const struct Case {
        const char* version;
        const char* type;
        std::string record;
        std::string twin; // the same action in the current layout
    } cases[] = {
        {Version::kV3211, "Camera", OldCameraRecord(), CameraRecord("true", "false", "false")},
        {"Moxel Version 3.216", "Camera", OldCameraRecord(),
         CameraRecord("true", "false", "false")},
        {Version::kV3217, "Camera", CameraRecord("false", "true", "true"),
         CameraRecord("false", "true", "true")},
        // Before 3.223 the text stands in the record and there is no speaker.
        {Version::kV3222, "MessageBox",
         Rec({"//team", "2", "//text", "Hold the bridge.", "//wave", "radio1.wav", "//timer",
              "5.000000"}),
         MessageBoxRecord("2", "1", "radio1.wav", "5.000000", "<none>")},
        {Version::kV3217, "MessageBox",
         Rec({"//team", "2", "//text", "<none>", "//wave", "<none>", "//timer", "0"}),
         MessageBoxRecord("2", "-1", "<none>", "0.000000", "<none>")},
        {Version::kV3223, "MessageBox",
         MessageBoxRecord("2", "1", "radio1.wav", "5.000000", "kara"),
         MessageBoxRecord("2", "1", "radio1.wav", "5.000000", "kara")},
        // Before 3.300 objectives are named in the record.
        {Version::kV3224, "CompleteObjective",
         Rec({"//number of objectives", "2", "Depot", "Bridge"}), ObjectiveIndices({"1", "0"})},
        {"Moxel Version 3.250", "RemovePointObjective",
         Rec({"//number of objectives", "1", "Depot"}), ObjectiveIndices({"1"})},
        {Version::kV3300, "RemovePointObjective", ObjectiveIndices({"1"}), ObjectiveIndices({"1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.type + "\n" + c.record);
        // The old record goes through ReadAs, which sets its version and restores the default, so
        // the twin on the next line is read in the current layout. Swapping the helpers would read
        // the twin with the wrong set of fields.
        auto old = ReadAs(c.version, c.type, c.record);
        auto twin = Read(c.type, c.twin);
        ASSERT_TRUE(old);
        ASSERT_TRUE(twin);
        EXPECT_TRUE(old->TiePointers());
        EXPECT_TRUE(twin->TiePointers());
        // Comparing two saves rather than a save with the twin's text keeps renumbering out of the
        // result: the message with index 1 is saved as 0 on both sides.
        EXPECT_EQ(Saved(*old), Saved(*twin));
        // After the save, since a missing speaker is held as "<none>" from then on.
        EXPECT_EQ(old->GetDescription(), twin->GetDescription());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        messages.Clear();
    }
}

// Checks which words each flag accepts and what it falls back to. An unknown word does not stop
// the reading: the action is made with the fallback, one message names the word, and the next save
// writes the fallback. The words are case-sensitive, so "Enable" and "TRUE" are both reported.
TEST_F(MissionCourseActions, FlagValuesAndTheirFallbacks) {
    const char* kEntity = "ActionEnableEntity::Create(): Invalid state value read: %s\nValid "
                          "values are ENABLE, DISABLE.\nSetting ENABLE.";
    const char* kPlayer = "ActionPlayerControl::Create(): Invalid state value read: %s\nValid "
                          "values are ENABLE, DISABLE.\nSetting ENABLE.";
    const char* kDropship = "ActionEnableDropship::Create(): Invalid state value read: %s\nValid "
                            "values are ENABLE, DISABLE.\nSetting ENABLE.";
    // The fallbacks differ within the camera: the first two flags become true, the revert flag
    // becomes false. The last is also what a camera from before the revert flag is read with.
    const char* kPositive = "ActionCamera::Create(): Invalid positive rotation flag value read: "
                            "%s\nValid values are true, false.\nSetting true.";
    const char* kSmooth = "ActionCamera::Create(): Invalid smooth movement flag value read: "
                          "%s\nValid values are true, false.\nSetting true.";
    const char* kRevert = "ActionCamera::Create(): Invalid revert to position flag value read: "
                          "%s\nValid values are true, false.\nSetting false.";
    // The three helpers vary only the state word and keep the rest valid, so a message can come
    // from nothing but that word.
    auto entity = [](const char* state) { return Rec({"//state", state, "//entity", "AFFECTOR"}); };
    auto player = [](const char* state) {
        return Rec({"//team", "1", "//state", state, "//entity", "AFFECTOR"});
    };
    auto dropship = [](const char* state) {
        return Rec({"//dropship index", "0", "//state", state});
    };
    const struct Case {
        const char* type;
        std::string record;
        const char* messageFormat; // null: no message
        const char* word;          // put in for the message's %s
        std::string rewritten;
    } cases[] = {
        {"EnableEntity", entity("true"), nullptr, "", entity("ENABLE")},
        {"EnableEntity", entity("false"), nullptr, "", entity("DISABLE")},
        {"EnableEntity", entity("Enable"), kEntity, "Enable", entity("ENABLE")},
        {"PlayerControl", player("false"), nullptr, "", player("DISABLE")},
        {"PlayerControl", player("disable"), kPlayer, "disable", player("ENABLE")},
        // The dropship takes only the two words.
        {"EnableDropship", dropship("true"), kDropship, "true", dropship("ENABLE")},
        {"EnableDropship", dropship("false"), kDropship, "false", dropship("ENABLE")},
        {"Camera", CameraRecord("yes", "false", "true"), kPositive, "yes",
         CameraRecord("true", "false", "true")},
        {"Camera", CameraRecord("false", "TRUE", "true"), kSmooth, "TRUE",
         CameraRecord("false", "true", "true")},
        {"Camera", CameraRecord("false", "false", "1"), kRevert, "1",
         CameraRecord("false", "false", "false")},
    };
    // For the entity and player switches "false" is another way to write DISABLE. The dropship
    // does not know it, so dropship("false") is reported and ends as ENABLE, the opposite of what
    // the word suggests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto action = ReadAs(EditorVersion, c.type, c.record);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->TiePointers());
        EXPECT_EQ(Saved(*action), c.rewritten);
        // A row without a format leaves this empty and so demands silence. Otherwise exactly one
        // message is expected, with the word from the record filled in, which also catches a fault
        // reported twice.
        std::vector<std::string> expected;
        if (c.messageFormat)
            expected.push_back(Record::FillIn(c.messageFormat, c.word));
        EXPECT_EQ(messages.Texts(), expected);
        messages.Clear();
    }
}

// An entity that cannot be found makes the tie fail, but the action keeps the name it read and
// still saves it, so a mission with a dangling name loses nothing by being loaded and saved. The
// match is case-sensitive: "affected" does not find AFFECTED.
TEST_F(MissionCourseActions, EntityTiesFailWithoutTheEntityAndKeepTheName) {
    const struct Case {
        const char* type;
        std::string record;
        const char* description;
    } cases[] = {
        {"EnableEntity", Rec({"//state", "DISABLE", "//entity", "Ghost"}),
         "EnableEntity (DISABLE, Ghost)"},
        {"KillEntity", Rec({"//entity", "Ghost"}), "KillEntity (Ghost)"},
        {"RemoveEntity", Rec({"//entity", "affected"}), "RemoveEntity (affected)"},
        {"PlayerControl", Rec({"//team", "2", "//state", "ENABLE", "//entity", "Ghost"}),
         "PlayerControl (2, ENABLE, Ghost)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto action = Read(c.type, c.record);
        ASSERT_TRUE(action);
        // The failure is told by the return value alone. The message comes from the script that
        // ties its actions, which is why none is expected after the loop and one after the load
        // below.
        EXPECT_FALSE(action->TiePointers());
        EXPECT_EQ(action->GetDescription(), c.description);
        EXPECT_EQ(Saved(*action), c.record);
    }
    EXPECT_TRUE(messages.entries.empty());

    // Through the script file the failed tie is reported once for its script.
    dir.WriteFile("m.sct", "SCRIPT\nSTART\n\tKillEntity\n\t\tGhost\n\tKillEntity\n\t\tAFFECTOR\n"
                           "ENDSCRIPT\n");
    dir.WriteFile("m.mbx", "");
    dir.WriteFile("m.obn", "");
    dir.WriteFile("m.obd", "");
    ASSERT_TRUE(CreateScriptContainer());
    ASSERT_TRUE(Container().Load("m.sct", "m.mbx", "m.obn", "m.obd"));
    // The action whose tie failed stays in the script beside the one that was tied, so both are
    // counted.
    EXPECT_EQ(Start().ActionCount(), 2u);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Warning! Failed to tie pointers in script named 'START'"});
}

// Objective lists treat a missing target differently from entity actions: the entry is dropped,
// the rest of the list stays, and the tie still succeeds. A missing name is reported once per
// name, a bad index not at all.
TEST_F(MissionCourseActions, ObjectiveTiesReportMissingNamesAndSkipUnknownIndices) {
    struct Case {
        const char* version;
        const char* type;
        std::string record;
        const char* description;
        std::vector<std::string> messages;
    } cases[] = {
        {Version::kV3224,
         "CompleteObjective",
         Rec({"//number of objectives", "3", "Ghost", "Depot", "bridge"}),
         "CompleteObjective (Depot, )",
         {"ActionCompleteObjective::TiePointers(): Couldn't find trigger named 'Ghost',\nwill not "
          "reference this trigger",
          "ActionCompleteObjective::TiePointers(): Couldn't find trigger named 'bridge',\nwill not "
          "reference this trigger"}},
        {Version::kV3224,
         "RemovePointObjective",
         Rec({"//number of objectives", "1", "Ghost"}),
         "RemovePointObjective ()",
         {"ActionRemovePointObjective::TiePointers(): Couldn't find objective named "
          "'Ghost',\nwill not reference this objective"}},
        // Indices outside the objective names are dropped without a word.
        {EditorVersion,
         "CompleteObjective",
         ObjectiveIndices({"-1", "2", "1", "65536"}),
         "CompleteObjective (Depot, )",
         {}},
        // A count beyond the file ends with the file.
        {EditorVersion,
         "RemovePointObjective",
         Rec({"//number of objectives", "2000000000", "0"}),
         "RemovePointObjective (Bridge, )",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The version is set by hand because ReadAs would put the line NEXT behind the record. The
        // row with a count of 2000000000 reads on to the end of the stream and would run into that
        // line.
        LoadedFileVersion = c.version;
        auto action = Read(c.type, c.record);
        ResetLoadedFileVersion();
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->TiePointers());
        // Of the indices -1, 2, 1 and 65536 only 1 lies within the two loaded names, which leaves
        // Depot. 65536 must not wrap round to 0, or Bridge would show up here.
        EXPECT_EQ(action->GetDescription(), c.description);
        EXPECT_EQ(messages.Texts(), c.messages);
        messages.Clear();
    }
}

// An objective list is written with indices into a name table, so it can only be saved after
// TranslateObjectives has found every name in that table. Each failing step must show in the
// return value, so that no record with a made-up index is written.
TEST_F(MissionCourseActions, ObjectivesThatCannotBeNumberedFailTheSave) {
    auto action = Read("CompleteObjective", ObjectiveIndices({"0"}));
    ASSERT_TRUE(action->TiePointers());
    // Not translated yet: the record cannot be written.
    RecordWriter out;
    EXPECT_FALSE(action->SaveSelf(out));
    // With only Depot in the table, Bridge has no number. The translation fails, and the save
    // after it must fail as well rather than write a partial list.
    TextTable names;
    names.Add("Depot");
    EXPECT_FALSE(action->TranslateObjectives(names));
    EXPECT_FALSE(action->SaveSelf(out));
    names.Add("Bridge");
    EXPECT_TRUE(action->TranslateObjectives(names));
    // The action was read with index 0 but is written with 1, because Bridge now stands second,
    // behind Depot. The number comes from the table handed in, not from the one it was loaded
    // with.
    EXPECT_EQ(Written(*action), ObjectiveIndices({"1"}));
}

// Takes each action type through the values the editor uses: values make an action, the action is
// saved and described, its values are read back, and a second action made from them must save the
// same record. A parameter lost in either direction shows up as a differing record.
TEST_F(MissionCourseActions, ValuesMakeAndGiveBackEveryParameter) {
    // Fetched once here, since the setters in the table capture these pointers by reference and
    // run only later, in the loop.
    EntityObject* affector = Container().Affector();
    EntityObject* affected = Container().Affected();
    const struct Case {
        int type;
        std::function<void(ActionValues&)> set;
        std::string record;
        const char* description;
    } cases[] = {
        {ActionType::Camera,
         [](ActionValues& v) {
             // Smooth movement is the one flag left unset. The expected record has "false" for it,
             // so the row also checks the default.
             CameraValues c;
             c.time = 3;
             c.positiveRotation = true;
             c.revertToPosition = true;
             c.positionOne = GroundPoint{1000, 150, 2000};
             c.positionTwo = GroundPoint{3000, 200, 4000};
             c.rotationOneX = 30;
             c.rotationOneY = 200;
             c.rotationTwoX = 15;
             c.rotationTwoY = 359;
             v.SetCamera(c);
         },
         Rec({"//time",
              "3.000000",
              "//positive rotation",
              "true",
              "//smooth movement",
              "false",
              "//revert to position",
              "true",
              "//position one",
              "//point",
              "1000.000000",
              "150.000000",
              "2000.000000",
              "//position two",
              "//point",
              "3000.000000",
              "200.000000",
              "4000.000000",
              "//rotation one (x,y)",
              "30.000000",
              "200.000000",
              "//rotation two (x,y)",
              "15.000000",
              "359.000000"}),
         "Camera"},
        {ActionType::CompleteObjective,
         [&](ActionValues& v) {
             // Only point objectives are taken.
             v.SetNamedObjects(
                 {Objective("Depot"), affected, Objective("Bridge"), Objective("Depot")});
         },
         ObjectiveIndices({"1", "0", "1"}), "CompleteObjective (Depot, Bridge, Depot, )"},
        {ActionType::RemovePointObjective,
         [&](ActionValues& v) { v.SetNamedObjects({Objective("Bridge")}); },
         ObjectiveIndices({"0"}), "RemovePointObjective (Bridge, )"},
        {ActionType::CountDown,
         [](ActionValues& v) {
             v.SetTeam(3);
             v.SetTimer(45);
         },
         Rec({"//team", "3", "//time", "45.000000"}), "CountDown (3, 45.0)"},
        {ActionType::EnableDropship,
         [](ActionValues& v) {
             v.SetNumber(2);
             v.SetState(false);
         },
         Rec({"//dropship index", "2", "//state", "DISABLE"}), "EnableDropship (2, DISABLE)"},
        {ActionType::EnableEntity,
         [&](ActionValues& v) {
             v.SetState(true);
             v.SetEntity(affector);
         },
         Rec({"//state", "ENABLE", "//entity", "AFFECTOR"}), "EnableEntity (ENABLE, AFFECTOR)"},
        {ActionType::EndMission, [](ActionValues& v) { v.SetTeam(-1); }, Rec({"//team", "-1"}),
         "EndMission"},
        {ActionType::FailMission, [](ActionValues& v) { v.SetTeam(1); }, Rec({"//team", "1"}),
         "FailMission"},
        {ActionType::SucceedMission, [](ActionValues& v) { v.SetTeam(9); }, Rec({"//team", "9"}),
         "SucceedMission"},
        {ActionType::KillEntity, [&](ActionValues& v) { v.SetEntity(affected); },
         Rec({"//entity", "AFFECTED"}), "KillEntity (AFFECTED)"},
        {ActionType::RemoveEntity, [&](ActionValues& v) { v.SetEntity(affector); },
         Rec({"//entity", "AFFECTOR"}), "RemoveEntity (AFFECTOR)"},
        // Empty wave and speaker are written as "<none>".
        {ActionType::MessageBox,
         [](ActionValues& v) {
             // Wave and speaker are left empty on purpose. The text is the only message collected
             // by this save, hence index 0, and its "~|" must come through unchanged.
             v.SetTeam(2);
             v.SetText("Hold on.~|Help is coming.");
             v.SetTimer(-1);
         },
         MessageBoxRecord("2", "0", "<none>", "-1.000000", "<none>"),
         "MessageBox (2, Hold on.~|Help is coming., <none>, -1.0, <none>)"},
        {ActionType::PlayerControl,
         [&](ActionValues& v) {
             v.SetTeam(0);
             v.SetState(true);
             v.SetEntity(affector);
         },
         Rec({"//team", "0", "//state", "ENABLE", "//entity", "AFFECTOR"}),
         "PlayerControl (0, ENABLE, AFFECTOR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Types::NameForActionType(c.type));
        ActionValues values;
        c.set(values);
        auto action = CreateActionFromValues(c.type, values);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetType(), c.type);
        EXPECT_EQ(Saved(*action), c.record);
        EXPECT_EQ(action->GetDescription(), c.description);
        // What the action gives the editor makes the same action again.
        ActionValues back;
        ASSERT_TRUE(action->GetValues(back));
        auto again = CreateActionFromValues(c.type, back);
        ASSERT_TRUE(again);
        EXPECT_EQ(Saved(*again), c.record);
    }
    EXPECT_TRUE(messages.entries.empty());
}

// Clearing the entity of an existing action is reported as a refusal, yet the empty entity is
// taken over. The action lives on without a target and is skipped on saving.
TEST_F(MissionCourseActions, EditsWithoutAnEntityAreRefusedButKept) {
    for (int type : {ActionType::EnableEntity, ActionType::KillEntity, ActionType::RemoveEntity,
                     ActionType::PlayerControl}) {
        SCOPED_TRACE(type);
        ActionValues values;
        // The action starts out with a valid entity, so the record left out below can only be due
        // to the later edit.
        values.SetEntity(Container().Affected());
        auto action = CreateActionFromValues(type, values);
        ASSERT_TRUE(action);
        values.SetEntity(nullptr);
        EXPECT_FALSE(action->PutValues(values));
        // Nothing to name: the save leaves the record out.
        RecordWriter out;
        // Success together with a record left out means there was nothing to write. An objective
        // list that was not translated returns false instead, so the two cases can be told apart.
        EXPECT_TRUE(action->SaveSelf(out));
        EXPECT_TRUE(out.IsLeftOut());
        // Made from such values the action exists all the same.
        EXPECT_TRUE(CreateActionFromValues(type, values));
    }
}

TEST_F(MissionCourseActions, MessageBoxHoldsNoneAfterASave) {
    ActionValues values;
    values.SetText("Hold the bridge.");
    values.SetSpeaker("kara");
    auto action = CreateActionFromValues(ActionType::MessageBox, values);
    auto& box = static_cast<ActionMessageBox&>(*action);
    // The wave is still empty here, which leaves nothing between its two commas. The speaker was
    // set and must come through the save untouched.
    EXPECT_EQ(box.GetDescription(), "MessageBox (0, Hold the bridge., , 0.0, kara)");
    EXPECT_EQ(Saved(*action), MessageBoxRecord("0", "0", "<none>", "0.000000", "kara"));
    EXPECT_EQ(box.GetWave(), "<none>");
    EXPECT_EQ(box.GetDescription(), "MessageBox (0, Hold the bridge., <none>, 0.0, kara)");
    ActionValues back;
    box.GetValues(back);
    EXPECT_EQ(back.GetSound(), "<none>");
}

TEST_F(MissionCourseActions, DeletingAnEntityDeletesTheActionsOnIt) {
    ASSERT_TRUE(Start().AddEntityAt(Type("Tank"), MapPoint{0.5f, 0.5f}));
    // The new entity is added by an action at the end of START, behind the two objectives of the
    // fixture, so the last index finds it.
    Action* add = Start().ActionAt(static_cast<int>(Start().ActionCount()) - 1);
    EntityObject* tank = static_cast<ActionAddEntity*>(add)->GetEntity();
    Script* other = Container().CreateScript("Other");
    // CountDown is handed the same values but has no use for an entity. It must survive the
    // deletion, which shows that actions go because they refer to the tank and not because they
    // were made together.
    for (int type : {ActionType::EnableEntity, ActionType::KillEntity, ActionType::RemoveEntity,
                     ActionType::PlayerControl, ActionType::CountDown}) {
        ActionValues values;
        values.SetEntity(tank);
        ASSERT_TRUE(other->NewAction(type, values));
    }
    // Actions on another entity stay.
    ActionValues values;
    values.SetEntity(Container().Affector());
    ASSERT_TRUE(other->NewAction(ActionType::KillEntity, values));

    // Deleting the action that adds the tank reaches into the other script too. Of its six actions
    // the four on the tank go, while CountDown and the KillEntity on AFFECTOR stay, in their old
    // order.
    ASSERT_TRUE(Start().DeleteAction(add));
    ASSERT_EQ(other->ActionCount(), 2u);
    EXPECT_EQ(other->ActionAt(0)->GetType(), ActionType::CountDown);
    EXPECT_EQ(other->ActionAt(1)->GetDescription(), "KillEntity (AFFECTOR)");
}

TEST_F(MissionCourseActions, DeletingObjectivesReleasesThemFromTheLists) {
    Script* other = Container().CreateScript("Other");
    ActionValues values;
    // Bridge is listed twice, so its release has to remove every occurrence and not just the
    // first. Depot stands between the two and must remain.
    values.SetNamedObjects({Objective("Bridge"), Objective("Depot"), Objective("Bridge")});
    ASSERT_TRUE(other->NewAction(ActionType::CompleteObjective, values));
    values.SetNamedObjects({Objective("Depot")});
    ASSERT_TRUE(other->NewAction(ActionType::RemovePointObjective, values));
    // All its names were missing at load: it goes with the next release of any objective.
    LoadedFileVersion = Version::kV3224;
    auto empty = Read("RemovePointObjective", Rec({"1", "Ghost"}));
    ResetLoadedFileVersion();
    // Tying drops the unknown name, which leaves the list empty, and reports it. The message is
    // cleared on the next line so that the check at the end of the test sees only what the
    // deletions cause.
    empty->TiePointers();
    messages.Clear();
    other->AppendAction(std::move(empty));

    ASSERT_TRUE(Start().DeleteActionAt(0)); // Bridge
    // Three actions become two: the list that was empty from the start goes along, although it
    // never held Bridge. The other two still name Depot and stay.
    ASSERT_EQ(other->ActionCount(), 2u);
    EXPECT_EQ(other->ActionAt(0)->GetDescription(), "CompleteObjective (Depot, )");
    EXPECT_EQ(other->ActionAt(1)->GetDescription(), "RemovePointObjective (Depot, )");
    // Depot has moved up to position 0 after Bridge was deleted. With it the last entry of both
    // remaining lists goes, and a list that has become empty is deleted with its action.
    ASSERT_TRUE(Start().DeleteActionAt(0)); // Depot
    EXPECT_EQ(other->ActionCount(), 0u);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(MissionCourseActions, CameraPointListsAndDrawing) {
    auto action = Read("Camera", CameraRecord("true", "true", "false"));
    auto& camera = static_cast<ActionCamera&>(*action);
    EXPECT_EQ(camera.GetRotationOneY(), 200);
    // The getter gives the degrees of the record, while the point itself holds its rotation in
    // radians.
    EXPECT_EQ(camera.GetPositionOne().FirstPoint()->GetRotation(), DegreesToRadians(200));
    EXPECT_EQ(action->GetPointList(), &camera.GetPositionOne());
    // GetPointList takes no argument for the position it should give. The request is a separate
    // flag that the next query uses up, so it must be made directly before the call it is meant
    // for.
    RequestCameraPositionTwo();
    EXPECT_EQ(action->GetPointList(), &camera.GetPositionTwo());
    // The request holds for one query only.
    EXPECT_FALSE(IsCameraPositionTwoRequested());
    EXPECT_EQ(action->GetPointList(), &camera.GetPositionOne());

    // The editor's values move the points that are there.
    ActionValues values;
    action->GetValues(values);
    EXPECT_TRUE(values.GetCamera().filled);
    EXPECT_EQ(values.GetCamera().rotationTwoY, 359);
    CameraValues moved = values.GetCamera();
    moved.positionTwo = GroundPoint{15.625f, 0, 40};
    values.SetCamera(moved);
    // The address is kept to show that an edit moves the existing point instead of putting a new
    // one in its place, so a pointer held elsewhere to that point stays good.
    const PositionObject* two = camera.GetPositionTwo().FirstPoint();
    action->PutValues(values);
    EXPECT_EQ(camera.GetPositionTwo().FirstPoint(), two);
    // 15.625 has an exact float value, so it can be compared for equality.
    EXPECT_EQ(two->GetWorldPosition().x, 15.625f);

    // A line joins the two positions: white, grey when dimmed.
    HeadlessDisplay display(64, 64);
    ObjectView view;
    view.target = &display.Screen();
    view.showObjectRotations = false;
    view.scale = 4096;
    view.width = view.height = 64;
    // With 4096 pixels to 6400 world units, x 84.375 falls on pixel 54 and x 15.625 on pixel 10.
    // Both points lie 20 units from the 6400 edge, which is 12.8 pixels and so row 12. Pixel 32 is
    // the middle of the line, 22 pixels from either end and clear of what is drawn at the points.
    moved.positionOne = GroundPoint{84.375f, 0, 6400 - 20};
    moved.positionTwo = GroundPoint{15.625f, 0, 6400 - 20};
    values.SetCamera(moved);
    action->PutValues(values);
    action->Draw(false, view);
    EXPECT_EQ(display.Screen().GetPixel(32, 12), Display::Pack(255, 255, 255));
    // The second drawing goes over the first on the same screen, so the grey pixel also shows that
    // the line is drawn again in full.
    action->Draw(true, view);
    EXPECT_EQ(display.Screen().GetPixel(32, 12), Display::Pack(128, 128, 128));
    EXPECT_EQ(camera.GetPositionOne().FirstPoint()->GetName(), "Camera Position One");
    EXPECT_EQ(camera.GetPositionTwo().FirstPoint()->GetName(), "Camera Position Two");
}

// Rotations are held in radians but written in degrees. The conversion for the file has to undo
// the one on reading exactly, because a difference in the last digit would change the file with
// each load and save. Hence the comparisons are for equality, without a tolerance.
TEST_F(MissionCourseActions, CameraDegreesAreWrittenAsRead) {
    for (float degrees : {0.0f, 12.5f, 90.0f, 199.0f, 200.0f, 271.25f, 359.5f}) {
        SCOPED_TRACE(degrees);
        const float radians = DegreesToRadians(degrees);
        EXPECT_EQ(DegreesForFile(radians), degrees);
        EXPECT_EQ(DegreesToRadians(DegreesForFile(radians)), radians);
    }
    // A rotation made on the map reads back to the same radians.
    EXPECT_EQ(DegreesToRadians(DegreesForFile(1.2345678f)), 1.2345678f);
}

} // namespace
} // namespace moxel::test
