// moxel-tool lint run as a program over the planted faults: its exact lines, its exit status
// and its options.

#include "checker/MissionChecker.h"
#include "support/PlantedFaults.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace moxel::test {

// Lets googletest show a parameter by its name instead of as raw bytes. It stands outside the
// unnamed namespace so that argument-dependent lookup can find it.
void PrintTo(const PlantedFault& fault, std::ostream* out) {
    *out << fault.name;
}

namespace {

// A status of -1 means the program could not be started or did not exit normally, which matches
// none of the statuses the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs moxel-tool in the demo data directory with the arguments (none may hold a quote).
ToolRun Tool(const std::string& arguments) {
    // popen delivers only standard output, so standard error goes to a file, which every run
    // overwrites.
    const std::string errPath = DemoDataDirectory() + "/lint-stderr";
    const std::string command = "cd '" + DemoDataDirectory() + "' && '" MOXEL_TOOL_EXECUTABLE "' " +
                                arguments + " 2>'" + errPath + "'";
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    // pclose waits for the command to end, so it must come before the error file is read. It
    // returns an encoded wait status, from which the macros extract the exit status.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// The mission of a planted fault, written once per test program; its path for the tool.
std::string Planted(const char* name) {
    // The returned path is relative to the demo data directory, where Tool runs the program, for
    // example planted/clean/clean.map. An unknown name records a failure and gives an empty path.
    for (const PlantedFault& fault : PlantedFaults()) {
        if (std::string(fault.name) != name)
            continue;
        EXPECT_TRUE(UseGameDirectory(DemoDataDirectory()));
        EXPECT_TRUE(WritePlantedMission(fault, DemoDataDirectory() + "/planted"));
        return std::string("planted/") + name + "/" + name + ".map";
    }
    ADD_FAILURE() << "no planted fault " << name;
    return std::string();
}

class LintTableTest : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(LintTableTest, PrintsEachFindingAfterThePathAndCountsThem) {
    const PlantedFault& fault = GetParam();
    const std::string path = Planted(fault.name);
    std::string expected;
    int errors = 0, warnings = 0, notes = 0;
    // The table holds the lines without the path. Their prefixes give the totals, so the summary
    // and the exit status are derived from the same lines.
    for (const std::string& line : fault.expected) {
        expected += path + ": " + line + "\n";
        errors += line.starts_with("error:");
        warnings += line.starts_with("warning:");
        notes += line.starts_with("note:");
    }
    expected += std::to_string(errors) + " errors, " + std::to_string(warnings) + " warnings, " +
                std::to_string(notes) + " notes\n";
    const ToolRun run = Tool("lint " + path);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    // Warnings and notes alone leave the status at 0; a single error makes it 1.
    EXPECT_EQ(run.status, errors > 0 ? 1 : 0);
}

// Fault names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, LintTableTest, ::testing::ValuesIn(PlantedFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

// The first finding has no script, action or object and must omit those keys; the second has all
// three. Line breaks and quotes inside messages must come out escaped.
TEST(LintCommandTest, JsonHoldsEveryFieldOfAFindingAndLeavesOutTheAbsentOnes) {
    const std::string path = Planted("nevercreated");
    const ToolRun run = Tool("lint " + path + " --format json");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"mission\": \"" + path +
                  "\", \"findings\": [\n"
                  "  {\"severity\": \"error\", \"check\": \"unresolved-reference\", "
                  "\"message\": \"ActionDestroyTrigger::TiePointers(): Couldn't find "
                  "trigger named 'Ghost',\\nwill not reference this trigger\"},\n"
                  "  {\"severity\": \"warning\", \"check\": \"trigger-never-created\", "
                  "\"message\": \"script \\\"START\\\", action 3 \\\"DestroyTrigger ()\\\": "
                  "names the trigger \\\"Ghost\\\", which no CreateTrigger creates\", "
                  "\"script\": \"START\", \"action\": 3, \"object\": \"Ghost\"}\n"
                  "]}\n");
    // Without findings the array closes on the same line, with no line break inside it.
    const ToolRun clean = Tool("lint " + Planted("clean") + " --format json");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "{\"mission\": \"planted/clean/clean.map\", \"findings\": []}\n");
    const ToolRun placed = Tool("lint " + Planted("outside") + " --format json");
    EXPECT_NE(placed.out.find("\"object\": \"Far Away\", \"x\": 300.0, \"z\": 300.0}"),
              std::string::npos)
        << placed.out;
}

TEST(LintCommandTest, WerrorFailsOnWarningsAndIgnoreLeavesChecksOut) {
    const std::string path = Planted("nevercreated");
    // This mission yields warnings but no errors, so the option alone turns the status from 0 to
    // 1.
    EXPECT_EQ(Tool("lint " + Planted("media")).status, 0);
    EXPECT_EQ(Tool("lint --werror " + Planted("media")).status, 1);
    // The mission has one error and one warning. Ignoring the error's check leaves the warning,
    // and with it status 0; the other name in the list has nothing to remove here.
    const ToolRun ignored =
        Tool("lint " + path + " --ignore script-never-run,unresolved-reference");
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.out, path + ": warning: trigger-never-created: script \"START\", action 3 "
                                  "\"DestroyTrigger ()\": names the trigger \"Ghost\", which no "
                                  "CreateTrigger creates\n0 errors, 1 warnings, 0 notes\n");
    // Repeated options must add up: if one replaced the other, a finding would remain in the
    // output.
    EXPECT_EQ(Tool("lint " + path +
                   " --ignore unresolved-reference --ignore "
                   "trigger-never-created --werror")
                  .out,
              "0 errors, 0 warnings, 0 notes\n");
}

// In order: no mission, two missions, an unknown format, a format without a value, an unknown
// check, an empty name after a comma, and an unknown option. Status 2 keeps these apart from the 1
// that findings give.
TEST(LintCommandTest, UsageErrorsAndMissionsThatDoNotLoadExitWithTwo) {
    const std::string path = Planted("clean");
    for (const std::string& arguments :
         {std::string("lint"), "lint " + path + " " + path, "lint " + path + " --format xml",
          "lint " + path + " --format", "lint " + path + " --ignore no-such-check",
          "lint " + path + " --ignore script-never-run,", "lint " + path + " --strict"}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("usage: moxel-tool lint MISSION.map"), std::string::npos)
            << arguments;
    }
    // The arguments are valid here, so the error output is the load message alone, without the
    // usage text.
    const ToolRun missing = Tool("lint planted/none/none.map");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Failed to load map!!\n");
}

TEST(LintCommandTest, HelpDescribesEveryCheckOnALineOfItsOwn) {
    const ToolRun run = Tool("lint --help");
    EXPECT_EQ(run.status, 0);
    // The leading line break and the trailing space make the whole name match at the start of a
    // line, not a longer name or a mention within a description.
    for (const CheckInfo& check : Checks())
        EXPECT_NE(run.out.find("\n  " + std::string(check.name) + " "), std::string::npos)
            << check.name;
}

} // namespace
} // namespace moxel::test
