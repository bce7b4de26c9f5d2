// A value line is read as a save writes it back, so that what a script file holds survives a
// save and a second load unchanged, stray carriage returns included.
#include "ScriptingTestSupport.h"

#include "datafiles/CLocale.h"

namespace moxel::test {
namespace {

class RecordReadBack : public ScriptingWorld {
protected:
    bool Load(const std::string& stem) {
        return CreateScriptContainer() &&
               Container().Load(stem + ".sct", stem + ".mbx", stem + ".obn", stem + ".obd");
    }
    bool Save(const std::string& stem) {
        return Container().Save(stem + ".sct", stem + ".mbx", stem + ".obn", stem + ".obd");
    }
    // What follows the header, which names the path.
    std::string Body(const std::string& stem) {
        const std::string text = dir.ReadFile(stem + ".sct");
        return text.substr(text.find("//Corvane"));
    }
};

TEST_F(RecordReadBack, StrayCarriageReturnsReadAsTheSaveWritesThem) {
    auto stream = Stream("\t\tGate\r\t\n\t\t\r\t\n\t\t\r//x\n");
    EXPECT_EQ(Record::ReadText(stream.get()), "Gate");
    EXPECT_EQ(Record::ReadTexts(stream.get(), 2), (std::vector<std::string>{"", ""}));
}

TEST_F(RecordReadBack, ATriggerNamedByACarriageReturnSurvivesASaveAndALoad) {
    // An IsTriggered trigger whose own name and the name in its list are a lone CR.
    for (const char* ext : {".mbx", ".obn", ".obd"})
        dir.WriteFile(std::string("in") + ext, "");
    dir.WriteFile("in.sct", "SCRIPT\nSTART\n\tCreateTrigger\n\t\tIsTriggered\n\t\t\r//\n"
                            "\t\tSTART\n\t\t0\n\t\t1\n\t\t\r\t\nENDSCRIPT\n");
    ASSERT_TRUE(Load("in"));
    ASSERT_TRUE(Save("a"));
    ASSERT_TRUE(Load("a"));
    ASSERT_TRUE(Save("b"));
    EXPECT_EQ(Body("a"), Body("b"));
}

} // namespace
} // namespace moxel::test
