/*
 * Writes each planted mission to disk, loads it into a new document and compares the texts of all
 * findings with the list its fault expects, so a missing, extra or reordered finding fails. The
 * load's messages and the location go to the checker along with the document.
 */
#include "checker/MissionChecker.h"
#include "datafiles/MessageSink.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "support/PlantedFaults.h"

#include <gtest/gtest.h>

namespace moxel::test {
namespace {

class PlantedFaultTest : public ::testing::TestWithParam<PlantedFault> {};

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not see into an unnamed
// namespace, so it stands between the two. A failure then prints the fault's name.
void PrintTo(const PlantedFault& fault, std::ostream* out) {
    *out << fault.name;
}

namespace {

// Loads the mission as lint does (the load's messages recorded) and runs every check.
std::vector<std::string> Lint(const MapLocation& location) {
    std::unique_ptr<MapDocument> document = CreateMapDocument(nullptr);
    EXPECT_TRUE(document);
    // EXPECT_TRUE does not stop the function, so a null document has to be handled here.
    if (!document)
        return {};
    std::vector<std::string> messages;
    {
        MessageRecorder recorder;
        EXPECT_TRUE(document->LoadMission(location.directory, location.name));
        messages = recorder.Texts();
    }
    std::vector<std::string> lines;
    for (const Finding& f : CheckMission(CheckInput{*document, &messages, &location}))
        lines.push_back(FindingText(f));
    return lines;
}

TEST_P(PlantedFaultTest, CheckerFindsThePlantedFaultAndNothingElse) {
    const PlantedFault& fault = GetParam();
    ASSERT_TRUE(UseGameDirectory(DemoDataDirectory()));
    const std::string directory = DemoDataDirectory() + "/planted";
    ASSERT_TRUE(WritePlantedMission(fault, directory));
    EXPECT_EQ(Lint(MapLocation{directory + "/" + fault.name, fault.name}), fault.expected);
}

INSTANTIATE_TEST_SUITE_P(Checks, PlantedFaultTest, ::testing::ValuesIn(PlantedFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace moxel::test
