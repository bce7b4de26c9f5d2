// Localization text files.

#include "ScriptingTestSupport.h"

#include "scripting/TextTable.h"

namespace moxel::test {
namespace {

using TextTables = ScriptingWorld;

TEST_F(TextTables, SaveWritesMarkersAndLoadCountsTexts) {
    TextTable table;
    EXPECT_EQ(table.Add("Welcome, Commander."), 0);
    EXPECT_EQ(table.Add("Hold the bridge."), 1);
    EXPECT_EQ(table.Add("Hold the bridge."), 2); // equal texts are kept apart
    ASSERT_TRUE(table.Save("m.mbx"));
    EXPECT_EQ(dir.ReadFile("m.mbx"),
              "//m.mbx\r\n//Corvane Localization File\r\n//Moxel Version 3.601\r\n\r\n"
              "//BEGIN TEXT 0\r\nWelcome, Commander.\r\n//END TEXT 0\r\n\r\n"
              "//BEGIN TEXT 1\r\nHold the bridge.\r\n//END TEXT 1\r\n\r\n"
              "//BEGIN TEXT 2\r\nHold the bridge.\r\n//END TEXT 2\r\n\r\n");
    EXPECT_EQ(table.FindText("Hold the bridge."), 1);
    EXPECT_EQ(table.FindText("hold the bridge."), std::nullopt);

    // The markers' numbers are not read: texts are numbered by their order.
    dir.WriteFile("hand.mbx", "//BEGIN TEXT 5\nFirst\n//END TEXT 5\n\n  Second  \n");
    TextTable loaded;
    ASSERT_TRUE(loaded.Load("hand.mbx"));
    EXPECT_EQ(loaded.Texts(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(loaded.TextAt(1), "Second");
    EXPECT_EQ(loaded.TextAt(2), std::nullopt);
    EXPECT_EQ(loaded.TextAt(-1), std::nullopt);

    // A file that cannot be read leaves the table as it was.
    EXPECT_FALSE(loaded.Load("missing.mbx"));
    std::filesystem::create_directory(dir.Path("folder.mbx"));
    EXPECT_FALSE(loaded.Load("folder.mbx"));
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_FALSE(table.Save("no/such/dir/m.mbx"));
}

TEST_F(TextTables, StoredFormsReadBackAsThemselves) {
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {
        {"Plain text", "Plain text"},
        {"  padded\t ", "padded"},
        {"cut // here", "cut"},
        {"/not read", ""},
        {"   ", ""},
        {"two\r\nlines", "two~|lines"},
    };
    TextTable table;
    for (const Case& c : cases) {
        EXPECT_EQ(TextTable::StoredForm(c.text), c.stored) << c.text;
        const int index = table.AddStored(c.text);
        EXPECT_EQ(index < 0, c.stored[0] == '\0') << c.text;
    }
    EXPECT_EQ(table.FindStored("  padded"), 1);
    // Too long for one line of the reader: cut so that it does not come back in pieces.
    EXPECT_EQ(TextTable::StoredForm(std::string(3000, 'x')).size(), 1020u);
    ASSERT_TRUE(table.Save("t.obn"));
    TextTable back;
    ASSERT_TRUE(back.Load("t.obn"));
    EXPECT_EQ(back.Texts(), table.Texts());
}

} // namespace
} // namespace moxel::test
