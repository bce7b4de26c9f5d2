/*
 * Checks a history that applies edits to a two-sided squad list, takes them back and applies them
 * again. One parameterised test runs single edits and compares the bytes of the saved file before
 * and after. The others follow whole sequences through the model's state, try edits that must be
 * refused, and test the saved mark and the limits on steps and memory. The starting squads go
 * straight into the model, so they are never steps that could be undone.
 */
#include "squadfile/EditHistory.h"

#include "TestFiles.h"

#include "squadfile/MessageReporter.h"
#include "squadfile/SquadFileModel.h"

#include <gtest/gtest.h>

namespace pelto {
namespace {

using test::ReadBytes;
using test::TempDir;

SquadRecord Squad(const char* name, const char* weapon = "Default") {
    return {name, "Balanced", weapon, "Default", "None"};
}

// Side 1: Line Troopers, Breacher Squad, Scout Buggy; side 2: Drift Carrier, Halo Flak Skiff.
void Fill(SquadFileModel& model, MissionOptions options) {
    for (const char* name : {"Line Troopers", "Breacher Squad", "Scout Buggy"})
        model.AddSquad(1, Squad(name));
    for (const char* name : {"Drift Carrier", "Halo Flak Skiff"})
        model.AddSquad(2, Squad(name));
    // Set directly on the model, like the rows above, so the history holds no step for it.
    model.missionType = options.missionType;
    model.singlePlayerTeam = options.singlePlayerTeam;
}

const MissionOptions kMulti{SquadFileModel::kMultiPlayer, 1};
const MissionOptions kSingle1{SquadFileModel::kSinglePlayer, 1};
const MissionOptions kSingle2{SquadFileModel::kSinglePlayer, 2};

struct EditCase {
    const char* title;
    MissionOptions start;
    SquadEdit edit;
};

class HistoryOfEdit : public testing::TestWithParam<EditCase> {
protected:
    // Overwrites the same file each time and returns its bytes. It uses EXPECT_TRUE because
    // ASSERT_TRUE needs a function that returns void.
    std::string Saved() {
        const std::string path = dir.File("squads.sqd");
        EXPECT_TRUE(model.WriteFile(path));
        return ReadBytes(path);
    }

    TempDir dir;
    MessageRecorder messages;
    // The model is built with `messages` and the history with `model`, so these members must stay
    // in this order.
    SquadFileModel model{messages};
    EditHistory history{model};
};

TEST_P(HistoryOfEdit, UndoGivesTheFileBeforeAndRedoTheFileAfter) {
    Fill(model, GetParam().start);
    const std::string before = Saved();
    // Marks the filled list as saved, so undoing the only step must make the history unmodified
    // again.
    history.MarkSaved();

    ASSERT_TRUE(history.Do(GetParam().edit));
    EXPECT_TRUE(history.IsModified());
    const std::string after = Saved();
    // An edit that did not show in the file would let the comparisons below pass without proving
    // anything.
    EXPECT_NE(after, before);

    // The second round undoes a step that was itself redone, which shows that Redo leaves it as
    // usable as Do did.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo());
        EXPECT_FALSE(history.IsModified());
        EXPECT_FALSE(history.CanUndo());
        EXPECT_EQ(Saved(), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_TRUE(history.IsModified());
        EXPECT_FALSE(history.CanRedo());
        EXPECT_EQ(Saved(), after);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// An InsertEdit gives side, position and quantity: {1, 3, 4} puts four copies behind the three
// rows of side 1, making seven. The list cases that start from kSingle1 edit side 1, because a
// single-player file holds only the chosen side and a change on the other would not show in the
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Edits, HistoryOfEdit,
    testing::Values(
        EditCase{"AddAtTheEnd", kMulti, InsertEdit{1, 3, 4, Squad("Mule Repair Truck")}},
        EditCase{"InsertInTheMiddle", kMulti, InsertEdit{2, 1, 2, Squad("Wisp Repair Skiff")}},
        EditCase{"InsertAtTheTop", kSingle1, InsertEdit{1, 0, 1, Squad("Harrow Artillery")}},
        EditCase{"EditARow", kMulti, ReplaceEdit{1, 1, Squad("Breacher Squad", "Rail"), {}}},
        EditCase{"RemoveTheFirst", kSingle1, RemoveEdit{1, 0, 1, {}}},
        EditCase{"RemoveTheLast", kMulti, RemoveEdit{2, 1, 1, {}}},
        EditCase{"MoveDown", kMulti, MoveEdit{1, 0, 2}},
        EditCase{"MoveUp", kSingle1, MoveEdit{1, 2, 0}},
        EditCase{"MultiToSingleSide2", kMulti, OptionsEdit{kSingle2, {}}},
        EditCase{"SingleSide1ToSide2", kSingle1, OptionsEdit{kSingle2, {}}},
        EditCase{"SingleToMulti", kSingle2, OptionsEdit{kMulti, {}}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.title); });

// Holds its own copies of both lists, so later edits to the model do not change a recorded state.
// It also covers the side that a single-player file leaves out.
struct State {
    std::vector<SquadRecord> side1, side2;
    MissionOptions options;
    bool operator==(const State&) const = default;
};

State StateOf(const SquadFileModel& model) {
    return {model.Squads(1), model.Squads(2), OptionsOf(model)};
}

// The steps build on one another. Three gunships go in at rows 3 to 5, the one at row 4 moves to
// the top, and the replacement at row 0 then hits that same row. On side 2 the count goes from 2
// to 1, to 3 and back to 1; both bombers can go in one step because they are equal.
TEST(EditHistory, StepsAreUndoneAndRedoneInOrder) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model, kSingle1);
    EditHistory history(model);
    const std::vector<SquadEdit> edits = {InsertEdit{1, 3, 3, Squad("Kestrel Gunship")},
                                          MoveEdit{1, 4, 0},
                                          ReplaceEdit{1, 0, Squad("Condor Interceptor"), {}},
                                          OptionsEdit{kMulti, {}},
                                          RemoveEdit{2, 0, 1, {}},
                                          InsertEdit{2, 0, 2, Squad("Zephyr Bomber")},
                                          RemoveEdit{2, 0, 2, {}},
                                          OptionsEdit{kSingle2, {}},
                                          RemoveEdit{1, 2, 1, {}}};
    // states[i] is the state after i steps, with states[0] the start, so nine edits give ten
    // states and undoing step i must bring back states[i - 1].
    std::vector<State> states = {StateOf(model)};
    for (const SquadEdit& edit : edits) {
        ASSERT_TRUE(history.Do(edit));
        states.push_back(StateOf(model));
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(StateOf(model), states[i - 1]) << "after undoing step " << i;
    }
    // With the first step undone nothing is left, and Undo says so by returning false.
    EXPECT_FALSE(history.Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(StateOf(model), states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(history.Redo());
}

TEST(EditHistory, EditsThatChangeNothingOrDoNotFitAreNoSteps) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model, kMulti);
    EditHistory history(model);
    const State before = StateOf(model);
    // The bounds follow from Fill: side 1 has rows 0 to 2, so 3 is the last position for an insert
    // and already too far for a removal. Side 2 has rows 0 and 1, so 2 is no target for a move.
    const std::vector<SquadEdit> edits = {
        InsertEdit{1, 0, 0, Squad("Mule Repair Truck")}, // a quantity of 0
        InsertEdit{1, 4, 1, Squad("Mule Repair Truck")}, // past the end
        InsertEdit{3, 0, 1, Squad("Mule Repair Truck")}, // no such side
        ReplaceEdit{1, 1, Squad("Breacher Squad"), {}},  // OK with every value as it was
        ReplaceEdit{2, 2, Squad("Breacher Squad"), {}},  // no such row
        RemoveEdit{1, 3, 1, {}},                         // no such row
        RemoveEdit{1, 0, 2, {}},                         // rows that differ
        MoveEdit{1, 1, 1},                               // dropped where it was
        MoveEdit{2, 0, 2},                               // past the end
        OptionsEdit{kMulti, {}},                         // the options as they are
        OptionsEdit{{3, 1}, {}},                         // no such mission type
        OptionsEdit{{1, 0}, {}}};                        // no such side
    for (const SquadEdit& edit : edits)
        EXPECT_FALSE(history.Do(edit)) << "edit " << edit.index();
    // A refused edit must leave no trace in the model, the step count or the modified flag.
    EXPECT_EQ(StateOf(model), before);
    EXPECT_EQ(history.StepCount(), 0u);
    EXPECT_FALSE(history.IsModified());
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, ModifiedExactlyWhenAwayFromTheSavedPosition) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    Fill(model, kMulti);
    EditHistory history(model);
    EXPECT_FALSE(history.IsModified());
    history.Do(MoveEdit{1, 0, 1});
    history.Do(MoveEdit{1, 0, 2});
    history.MarkSaved(); // saved after two steps
    EXPECT_FALSE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified());
    history.Redo();
    EXPECT_FALSE(history.IsModified());

    // A new edit after an Undo drops the step that led to the saved state.
    history.Undo();
    // The history is two steps long again, as it was when saved, but the second step is another
    // one. Comparing step counts alone would wrongly call this saved.
    ASSERT_TRUE(history.Do(RemoveEdit{2, 0, 1, {}}));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified()); // not the saved state: its second step is gone
    EXPECT_TRUE(history.CanRedo());

    // Clearing drops the steps and takes the present list as the saved one, whatever was modified
    // before.
    history.Clear();
    EXPECT_FALSE(history.IsModified());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    EditHistory history(model);
    const std::size_t limit = EditHistory::Limits{}.maxSteps;
    // The default limit may change, but must leave the user at least 500 steps.
    ASSERT_GE(limit, 500u);
    // Each insert adds one row, so the rows left after undoing everything equal the number of
    // steps dropped.
    for (std::size_t i = 0; i < limit + 10; ++i)
        ASSERT_TRUE(history.Do(InsertEdit{1, 0, 1, Squad("Line Troopers")}));
    EXPECT_EQ(history.StepCount(), limit);
    std::size_t undone = 0;
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, limit);
    EXPECT_EQ(model.SquadCount(1), 10); // the ten oldest steps were dropped
    EXPECT_TRUE(history.IsModified());  // and with them the way back to the empty list
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsMemoryCap) {
    MessageRecorder messages;
    SquadFileModel model(messages);
    model.AddSquad(1, Squad("Line Troopers"));
    // The limits are 1000 steps and 1 MiB, so with twenty edits only the memory cap can take
    // effect.
    EditHistory history(model, {1000, 1 << 20});
    for (int i = 0; i < 20; ++i) {
        // Each step holds two texts of 100 kB, the one replaced and the one put in.
        const std::string weapon(100 << 10, char('a' + i));
        ASSERT_TRUE(history.Do(ReplaceEdit{1, 0, Squad("Line Troopers", weapon.c_str()), {}}));
        EXPECT_LE(history.Bytes(), std::size_t(1) << 20);
    }
    // Two texts of 102,400 bytes make 204,800 a step. Five steps come to 1,024,000 and fit under
    // 1,048,576, six do not; four is also accepted, since a step may need some bytes beyond its
    // texts.
    EXPECT_LE(history.StepCount(), 5u);
    EXPECT_GE(history.StepCount(), 4u);
    ASSERT_TRUE(history.Undo());
    // The last edit put in 'a' + 19, so one Undo brings back the text of the edit before it, 'a' +
    // 18.
    EXPECT_EQ(model.Squads(1)[0].specialWeapon, std::string(100 << 10, char('a' + 18)));

    // A step larger than the cap is still kept: it is the one the user would take back.
    const std::string huge(2 << 20, 'z');
    ASSERT_TRUE(history.Do(ReplaceEdit{1, 0, Squad("Line Troopers", huge.c_str()), {}}));
    // The new text alone is 2 MiB, twice the cap, so the older steps go and only this one stays.
    EXPECT_EQ(history.StepCount(), 1u);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(model.Squads(1)[0].specialWeapon, std::string(100 << 10, char('a' + 18)));
}

} // namespace
} // namespace pelto
