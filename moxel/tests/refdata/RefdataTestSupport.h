#pragma once
// Small game data sets written into a temporary base directory for the reference data tests.

#include "datafiles/MessageSink.h"
#include "refdata/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace moxel::test {

// The lines joined with CR LF after each, as the game's data files end their lines.
inline std::string CrLf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Lines written one a line in a raw string, given CR LF line ends.
inline std::string CrLfText(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c)
        out += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    return out;
}

// A complete entity file of the given force and branch names.
inline std::string EntityFile(const char* force = "Belmaris", const char* branch = "Tank",
                              const char* radius = "64") {
    return CrLf(
        {"Class", "Squad", "Radius", radius, "DefaultTeam", "2", "Force", force, "Branch", branch});
}

// A temporary base directory with a message recorder and a database; WriteMinimalData writes
// the files without which a database does not load.
class RefdataTest : public ::testing::Test {
protected:
    void WriteMinimalData() {
        dir.WriteFile("entfiles/TANK01.ENT", EntityFile());
        dir.WriteFile("managementdata/weapons.txt", CrLf({"BEGIN WEAPON", "-", "LASER", "Unit",
                                                          "TANK01", "BEGIN MOVER", "-", "BEAM"}));
        dir.WriteFile("moxeldata/props.txt",
                      CrLf({"PROP", "TREE", "true", "0", "6.4", "1", "2", "3"}));
        dir.WriteFile("moxeldata/skies.txt", CrLf({"SKY", "CLEAR"}));
    }
    TempDir dir;
    MessageRecorder messages;
    Database db;
};

} // namespace moxel::test
