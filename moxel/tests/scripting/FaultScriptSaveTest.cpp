// The script file and its three text files under the faults of a save: a failed save
// replaces none of the four, so that new texts never stand beside an old script file whose
// indices they do not match; a text table on its own the same.
#include "ScriptingTestSupport.h"

#include "scripting/DropZoneObject.h"
#include "scripting/TextTable.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "support/FaultInjection.h"
#include "vocabulary/Types.h"

#include <filesystem>

namespace moxel::test {
namespace {

class FaultScriptSave : public ScriptingWorld, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override { MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(GetParam()); }

    // A script file much longer than its text files.
    void MakeScripts() {
        Script& start = Start();
        for (int i = 0; i < 8; ++i)
            start.AppendAction(std::make_unique<ActionAddDropzone>(std::make_unique<DropZoneObject>(
                "Beach " + std::to_string(i), 1, 2, GroundPoint{10, 0, 20}, 0)));
        ActionValues values;
        values.SetName("Bridge");
        values.SetText("Take it");
        values.SetPosition(GroundPoint{5, 0, 6});
        values.SetState(true);
        ASSERT_TRUE(start.NewAction(ActionType::AddPointObjective, values));
    }
    bool Save() { return Container().Save("d/m.sct", "d/m.mbx", "d/m.obn", "d/m.obd"); }
    void WriteOldFiles() {
        for (const char* ext : {".sct", ".mbx", ".obn", ".obd"})
            dir.WriteFile(std::string("d/m") + ext, std::string("old ") + ext);
    }
};

TEST_P(FaultScriptSave, AFailedSaveReplacesNoneOfTheFourFiles) {
    MakeScripts();
    std::filesystem::create_directories(dir.Path("d"));
    ASSERT_TRUE(Save());
    std::uintmax_t longestText = 0;
    for (const char* ext : {".mbx", ".obn", ".obd"})
        longestText =
            std::max(longestText, std::filesystem::file_size(dir.Path(std::string("d/m") + ext)));
    const std::uintmax_t script = std::filesystem::file_size(dir.Path("d/m.sct"));
    ASSERT_LT(2 * longestText, script);

    struct Case {
        const char* target;
        rlim_t limit; // with a full disk
    };
    // A full disk that takes the text files but not the script file, and one that takes none.
    const Case cases[] = {{"d/m.sct", rlim_t((longestText + script) / 2)},
                          {"d/m.mbx", 16},
                          {"d/m.obn", 16},
                          {"d/m.obd", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        WriteOldFiles();
        Arrange(GetParam(), dir.Path(c.target));
        const DirectorySnapshot before = Snapshot(dir.Path("d"));
        const WriteOutcome outcome = RunWrite(
            GetParam(), [&] { return Save(); }, c.limit);
        Unarrange(GetParam(), dir.Path(c.target));
        EXPECT_FALSE(outcome.childFailed);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(Snapshot(dir.Path("d")), before);
        std::filesystem::remove_all(dir.Path("d"));
    }
}

TEST_P(FaultScriptSave, ATextTableOnItsOwn) {
    TextTable table;
    table.Add("Hold the bridge until the convoy has crossed");
    dir.WriteFile("d/m.obn", "old");
    Arrange(GetParam(), dir.Path("d/m.obn"));
    const DirectorySnapshot before = Snapshot(dir.Path("d"));
    const WriteOutcome outcome = RunWrite(
        GetParam(), [&] { return table.Save("d/m.obn"); }, 16);
    Unarrange(GetParam(), dir.Path("d/m.obn"));
    EXPECT_FALSE(outcome.childFailed);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(Snapshot(dir.Path("d")), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultScriptSave, ::testing::ValuesIn(kAllFaults), FaultTestName);

} // namespace
} // namespace moxel::test
