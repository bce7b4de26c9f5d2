// Localization text files.

#include "scripting/TextTable.h"

#include "ScriptingTestSupport.h"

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
    EXPECT_EQ(TextTable::StoredForm(std::string(3000, 'x')).size(), 1022u);
    ASSERT_TRUE(table.Save("t.obn"));
    TextTable back;
    ASSERT_TRUE(back.Load("t.obn"));
    EXPECT_EQ(back.Texts(), table.Texts());
}

// The line reader takes a line of up to 1022 characters whole (CR LF counting as the line
// end) and splits a longer one after its first 1022, dropping the 1023rd. Texts in the three
// text files and an unindented value of the script file keep every character of that, and a
// save writes them so that they read back the same.
TEST_F(TextTables, LongLinesKeepWhatTheReaderTakes) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    const Case cases[] = {{1021, 1021}, {1022, 1022}, {1023, 1022}, {1030, 1022}};
    for (const char* end : {"\n", "\r\n"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.length) + (end[0] == '\r' ? " CR LF" : " LF"));
            std::string line;
            for (std::size_t i = 0; i < c.length; ++i)
                line += char('a' + i % 26);
            const std::string text =
                "//BEGIN TEXT 0" + std::string(end) + line + end + "//END TEXT 0" + end + end;
            for (const char* file : {"m.mbx", "m.obn", "m.obd"})
                dir.WriteFile(file, text);
            const auto lines = [end](std::initializer_list<std::string> values) {
                std::string s;
                for (const std::string& v : values)
                    s += v + end;
                return s;
            };
            dir.WriteFile("m.sct", lines({"SCRIPT", "START", "MessageBox", "0", "0", line, "5",
                                          "<none>", "AddPointObjective", "0", "0", "10", "20", "0",
                                          "true", "ENDSCRIPT"}));
            messages.Clear();
            ASSERT_TRUE(CreateScriptContainer());
            ASSERT_TRUE(Container().Load("m.sct", "m.mbx", "m.obn", "m.obd"));
            const std::string kept = line.substr(0, c.kept);
            // A longer line goes on as the next text, less its 1023rd character.
            const std::string rest = c.length > 1023 ? line.substr(1023) : std::string();
            for (TextTable* table : {&Container().MessageBoxTexts(), &Container().ObjectiveNames(),
                                     &Container().ObjectiveDescriptions()}) {
                EXPECT_EQ(table->TextAt(0), kept);
                EXPECT_EQ(table->TextAt(1),
                          rest.empty() ? std::nullopt : std::optional<std::string>(rest));
            }
            ASSERT_GE(Start().ActionCount(), 1u);
            ActionValues message;
            Start().ActionAt(0)->GetValues(message);
            EXPECT_EQ(message.GetText(), kept);
            EXPECT_EQ(message.GetSound(), kept); // the unindented value line
            if (c.length > 1023)
                continue; // its rest has taken the place of the next value
            ASSERT_EQ(Start().ActionCount(), 2u);
            ActionValues objective;
            Start().ActionAt(1)->GetValues(objective);
            EXPECT_EQ(objective.GetName(), kept);
            EXPECT_EQ(objective.GetText(), kept);

            // Saved and read again: nothing more is lost.
            ASSERT_TRUE(Container().Save("m.sct", "m.mbx", "m.obn", "m.obd"));
            ASSERT_TRUE(CreateScriptContainer());
            ASSERT_TRUE(Container().Load("m.sct", "m.mbx", "m.obn", "m.obd"));
            ASSERT_EQ(Start().ActionCount(), 2u);
            Start().ActionAt(0)->GetValues(message);
            Start().ActionAt(1)->GetValues(objective);
            EXPECT_EQ(message.GetText(), kept);
            EXPECT_EQ(message.GetSound(), kept);
            EXPECT_EQ(objective.GetName(), kept);
            EXPECT_EQ(objective.GetText(), kept);
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace moxel::test
