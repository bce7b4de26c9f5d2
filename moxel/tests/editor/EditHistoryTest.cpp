// The edit history's own rules over steps that only count: the order of Undo and Redo, the
// Redo steps a new edit clears, the limits of 500 steps and 256 MB with the oldest going
// first, and the modified flag that follows the position of the last save.

#include "editor/EditHistory.h"

#include "document/MapDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moxel {
namespace {

// A step that writes what was done with it into a shared log.
class LoggedStep : public EditStep {
public:
    LoggedStep(int id, std::vector<std::string>& log, std::size_t bytes = 100)
        : id(id), log(log), bytes(bytes) {}
    std::string Name() const override { return "Step " + std::to_string(id); }
    void Undo(MapDocument&) override { log.push_back("undo " + std::to_string(id)); }
    void Redo(MapDocument&) override { log.push_back("redo " + std::to_string(id)); }
    std::size_t Bytes() const override { return bytes; }

private:
    int id;
    std::vector<std::string>& log;
    std::size_t bytes;
};

class History : public ::testing::Test {
protected:
    void Add(int id, std::size_t bytes = 100) {
        history.Add(std::make_unique<LoggedStep>(id, log, bytes));
    }
    MapDocument document;
    EditHistory history;
    std::vector<std::string> log;
};

TEST_F(History, UndoAndRedoGoInOrderAndANewEditClearsTheRedoSteps) {
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(document));
    EXPECT_EQ(history.UndoName(), "");
    for (int id : {1, 2, 3})
        Add(id);
    EXPECT_EQ(history.UndoName(), "Step 3");
    EXPECT_TRUE(history.Undo(document));
    EXPECT_TRUE(history.Undo(document));
    EXPECT_EQ(history.UndoName(), "Step 1");
    EXPECT_EQ(history.RedoName(), "Step 2");
    EXPECT_TRUE(history.Redo(document));
    EXPECT_EQ(log, (std::vector<std::string>{"undo 3", "undo 2", "redo 2"}));

    // A new edit after an Undo: step 3 can no longer be done again.
    Add(4);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 3u);
    EXPECT_EQ(history.Bytes(), 300u);
    log.clear();
    while (history.Undo(document)) {
    }
    EXPECT_EQ(log, (std::vector<std::string>{"undo 4", "undo 2", "undo 1"}));
}

TEST_F(History, KeepsTheLatest500StepsAndDropsTheOldestFirst) {
    for (int id = 1; id <= 500; ++id)
        Add(id);
    EXPECT_EQ(history.StepCount(), 500u);
    Add(501);
    EXPECT_EQ(history.StepCount(), EditHistory::kMaxSteps);
    int undone = 0;
    while (history.Undo(document))
        ++undone;
    EXPECT_EQ(undone, 500);
    EXPECT_EQ(log.back(), "undo 2") << "step 1 went first";
}

TEST_F(History, KeepsAtMost256MegabytesButAlwaysTheNewestStep) {
    const std::size_t fifth = EditHistory::kMaxBytes / 5;
    for (int id = 1; id <= 5; ++id)
        Add(id, fifth);
    EXPECT_EQ(history.StepCount(), 5u);
    EXPECT_LE(history.Bytes(), EditHistory::kMaxBytes);
    Add(6, fifth);
    EXPECT_EQ(history.StepCount(), 5u);
    EXPECT_LE(history.Bytes(), EditHistory::kMaxBytes);
    // A step larger than the whole limit stays alone, so that it can still be undone.
    Add(7, EditHistory::kMaxBytes + 1);
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_EQ(history.UndoName(), "Step 7");
}

TEST_F(History, TheMapIsModifiedExactlyWhereTheHistoryLeftTheLastSave) {
    EXPECT_FALSE(history.Modified()) << "as made or loaded";
    Add(1);
    EXPECT_TRUE(history.Modified());
    history.Undo(document);
    EXPECT_FALSE(history.Modified()) << "back to the map as loaded";
    history.Redo(document);
    Add(2);
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
    history.Undo(document);
    EXPECT_TRUE(history.Modified());
    history.Redo(document);
    EXPECT_FALSE(history.Modified()) << "done again up to the save";

    // The saved state undone and replaced by another edit: no position reaches it again.
    history.Undo(document);
    Add(3);
    EXPECT_TRUE(history.Modified());
    history.Undo(document);
    EXPECT_TRUE(history.Modified());

    // Saved before the oldest step that went: unreachable as well.
    history.Clear();
    EXPECT_FALSE(history.Modified());
    for (int id = 1; id <= 501; ++id)
        Add(id);
    while (history.Undo(document)) {
    }
    EXPECT_TRUE(history.Modified());

    // A copy recovered after a crash is modified until it is saved.
    history.Clear();
    history.MarkNothingSaved();
    EXPECT_TRUE(history.Modified());
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
}

} // namespace
} // namespace moxel
