// Reference missions: every directory under fixtures/scripting/reference/ is one case. It
// holds a script file and its text files (mission.sct, mission.mbx, mission.obn, mission.obd,
// as far as the layout has them) as some version of the editor wrote them, version.txt
// with the version to load them as, and expected/ with the files a save must produce. Each
// case is loaded as that version, saved under out/ (so the headers name out/mission.*), and
// every expected file is compared byte for byte. A case may also hold messages.txt, the
// messages that loading and saving show, one a line with line breaks inside written as \n;
// without it the messages are not checked.

#include "ScriptingTestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace moxel::test {
namespace {

namespace fs = std::filesystem;

fs::path ReferenceDirectory() {
    return fs::path(MOXEL_FIXTURES_DIR) / "scripting" / "reference";
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ReferenceDirectory(), error))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a small text file, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class ReferenceSet : public ScriptingWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReferenceSet, LoadsAndSavesTheExpectedFiles) {
    const fs::path source = ReferenceDirectory() / GetParam();
    const std::vector<std::string> version = Lines(ReadWhole(source / "version.txt"));
    ASSERT_FALSE(version.empty()) << "version.txt is missing or empty";

    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("mission.", 0) == 0)
            dir.WriteFile(name, ReadWhole(entry.path()));
    }
    fs::create_directories(dir.Path("out"));

    LoadedFileVersion = version[0];
    ScriptContainer& c = Container();
    ASSERT_TRUE(c.Load("mission.sct", "mission.mbx", "mission.obn", "mission.obd"));
    ResetLoadedFileVersion();
    ASSERT_TRUE(c.Save("out/mission.sct", "out/mission.mbx", "out/mission.obn", "out/mission.obd"));

    const fs::path expected = source / "expected";
    ASSERT_TRUE(fs::exists(expected / "mission.sct")) << "expected/mission.sct is missing";
    for (const auto& entry : fs::directory_iterator(expected)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(dir.ReadFile("out/" + name), ReadWhole(entry.path()));
    }

    if (fs::exists(source / "messages.txt")) {
        std::vector<std::string> shown;
        for (const std::string& text : messages.Texts())
            shown.push_back(EscapeLineBreaks(text));
        EXPECT_EQ(shown, Lines(ReadWhole(source / "messages.txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceSet, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReferenceSet);

} // namespace
} // namespace moxel::test
