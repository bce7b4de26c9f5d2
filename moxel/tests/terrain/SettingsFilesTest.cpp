// The three settings files of a mission: its environment (.env) and session (.ses) as text
// records and its configuration (.mis) as bytes; what they write, every layout they read and
// how they fail.

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "support/TempDir.h"
#include "terrain/EnvironmentSettings.h"
#include "terrain/Mission.h"
#include "terrain/SessionSettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace moxel {
namespace {

namespace fs = std::filesystem;

// Expects bare line feeds; text that already has carriage returns would get them twice.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A fresh base directory per test, with the map version reset afterwards.
class SettingsFilesTest : public ::testing::Test {
protected:
    // The loaded map version is shared by the whole process and decides how an environment file is
    // read. Resetting it on both sides keeps a version set in one test out of the next, even when
    // an assertion ends the test early.
    void SetUp() override { ResetLoadedFileVersion(); }
    void TearDown() override { ResetLoadedFileVersion(); }
    void WriteFile(const std::string& name, const std::string& bytes) {
        temp.WriteFile(name, bytes);
    }
    std::string ReadFile(const std::string& name) { return temp.ReadFile(name); }

    // Built before SetUp and destroyed after TearDown, so relative paths in a test body resolve
    // inside the temporary directory.
    test::TempDir temp;
};

// ---------------------------------------------------------------- environment

EnvironmentSettings SampleEnvironment() {
    // Where Defaults checks a field, the value here differs from the default, so a field the
    // loader skips is noticed. The fractions, such as 250.5 and 700.125, are exact in binary and
    // fit in six decimals, so they can be compared for equality after a round trip.
    EnvironmentSettings e;
    e.ambientColour = PackColour(1, 2, 3);
    e.fogColour = PackColour(40, 50, 60);
    e.fogNear = 250.5f;
    e.fogFar = 800;
    e.sunColour = PackColour(255, 128, 7);
    e.sunDirection = 90.25f;
    e.sunElevation = 30;
    e.shadowFade = 8;
    e.skyModel = "Sky Dusk";
    e.skyHeight = 1200;
    e.lensFlare = 1;
    e.cloudSpeed = 2.5f;
    e.playfieldOriginX = 600;
    e.playfieldOriginZ = 700.125f;
    e.playfieldAspect = 5000;
    e.textureStyle = "Winter";
    return e;
}

// The part after the header, which names the path and so differs from file to file. Values are
// read by position: the label lines are comments to the reader, a colour takes three lines in the
// order red, green, blue, and the file ends with five blank lines.
const char* const kSampleEnvironmentBody = "//ambient color\n1\n2\n3\n"
                                           "//fog color\n40\n50\n60\n"
                                           "//fog near\n250.500000\n"
                                           "//fog far\n800.000000\n"
                                           "//sun color\n255\n128\n7\n"
                                           "//sun direction\n90.250000\n"
                                           "//sun elevation\n30.000000\n"
                                           "//shadowfade\n8.000000\n"
                                           "//sky model\nSky Dusk\n"
                                           "//sky height\n1200.000000\n"
                                           "//lens flare enable\n1\n"
                                           "//cloud speed\n2.500000\n"
                                           "//playfield origin\n600.000000\n700.125000\n"
                                           "//playfield aspect\n5000.000000\n"
                                           "//texture style\nWinter\n"
                                           "\n\n\n\n\n";

// Floats are compared exactly, so this only suits values that survive being written with six
// decimals.
void ExpectSameEnvironment(const EnvironmentSettings& a, const EnvironmentSettings& b) {
    EXPECT_EQ(a.ambientColour, b.ambientColour);
    EXPECT_EQ(a.fogColour, b.fogColour);
    EXPECT_EQ(a.fogNear, b.fogNear);
    EXPECT_EQ(a.fogFar, b.fogFar);
    EXPECT_EQ(a.sunColour, b.sunColour);
    EXPECT_EQ(a.sunDirection, b.sunDirection);
    EXPECT_EQ(a.sunElevation, b.sunElevation);
    EXPECT_EQ(a.shadowFade, b.shadowFade);
    EXPECT_EQ(a.skyModel, b.skyModel);
    EXPECT_EQ(a.skyHeight, b.skyHeight);
    EXPECT_EQ(a.lensFlare, b.lensFlare);
    EXPECT_EQ(a.cloudSpeed, b.cloudSpeed);
    EXPECT_EQ(a.playfieldOriginX, b.playfieldOriginX);
    EXPECT_EQ(a.playfieldOriginZ, b.playfieldOriginZ);
    EXPECT_EQ(a.playfieldAspect, b.playfieldAspect);
    EXPECT_EQ(a.textureStyle, b.textureStyle);
}

TEST(EnvironmentSettingsTest, Defaults) {
    const EnvironmentSettings e;
    EXPECT_EQ(e.fogColour, 0u);
    EXPECT_EQ(e.sunColour, 0xFFFFFFu);
    EXPECT_EQ(e.ambientColour, 0u);
    EXPECT_EQ(e.skyModel, "");
    EXPECT_EQ(e.fogNear, 300);
    EXPECT_EQ(e.fogFar, 500);
    EXPECT_EQ(e.sunDirection, 135);
    EXPECT_EQ(e.sunElevation, 45);
    EXPECT_EQ(e.shadowFade, 16);
    EXPECT_EQ(e.lensFlare, 0);
    EXPECT_EQ(e.textureStyle, "Default");
    EXPECT_EQ(e.playfieldOriginX, 500);
    EXPECT_EQ(e.playfieldOriginZ, 500);
    EXPECT_EQ(e.playfieldAspect, 5400);
    // Components are cut to their low byte, so 0x112 counts as 0x12. Red goes into the lowest byte
    // and blue into the third.
    EXPECT_EQ(PackColour(0x112, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(ColourGreen(0x563412u), 0x34);
}

TEST_F(SettingsFilesTest, EnvironmentIsWrittenByteForByteAndReadsBack) {
    // Saving does not create missing directories, so this one has to be made first.
    fs::create_directories(temp.Path("Mission"));
    ASSERT_TRUE(SaveEnvironment(SampleEnvironment(), "Mission/Mission.env"));
    // The first header line repeats the path just as it was passed to the save.
    EXPECT_EQ(ReadFile("Mission/Mission.env"),
              Crlf(std::string("//Mission/Mission.env\n//Corvane Environment File\n"
                               "//Moxel Version 3.601\n\n") +
                   kSampleEnvironmentBody));

    EnvironmentSettings loaded;
    ASSERT_TRUE(LoadEnvironment(loaded, "Mission/Mission.env"));
    ExpectSameEnvironment(loaded, SampleEnvironment());
}

TEST_F(SettingsFilesTest, EnvironmentOlderThan3224HasOneMoreLineBeforeThePlayfield) {
    // The values stand here without their labels, which shows that the reader goes by position
    // alone. The extra 77 comes after the cloud speed, 2.5.
    const std::string old = Crlf("//x.env\n//Corvane Environment File\n//Moxel Version 3.223\n\n"
                                 "1\n2\n3\n40\n50\n60\n250.5\n800\n255\n128\n7\n"
                                 "90.25\n30\n8\nSky Dusk\n1200\n1\n2.5\n"
                                 "//no longer used\n77\n"
                                 "600\n700.125\n5000\nWinter\n");
    WriteFile("x.env", old);

    // The map version set here chooses the layout, not the version in the file's own header, as
    // the second load of the same bytes shows.
    LoadedFileVersion = Version::kV3223;
    EnvironmentSettings loaded;
    ASSERT_TRUE(LoadEnvironment(loaded, "x.env"));
    ExpectSameEnvironment(loaded, SampleEnvironment());

    // The same file under a newer map version takes the extra value as the origin.
    LoadedFileVersion = Version::kV3224;
    ASSERT_TRUE(LoadEnvironment(loaded, "x.env"));
    // Without the skipped line the remaining values move up by one: 77 and 600 become the origin,
    // 700.125 the aspect and 5000 the style, while Winter is left unread.
    EXPECT_EQ(loaded.playfieldOriginX, 77);
    EXPECT_EQ(loaded.playfieldOriginZ, 600);
    EXPECT_EQ(loaded.playfieldAspect, 700.125f);
    EXPECT_EQ(loaded.textureStyle, "5000");
}

TEST_F(SettingsFilesTest, EnvironmentComponentsAndFlagAreNormalised) {
    // Bare line feeds are accepted as well as the carriage return pairs that the save writes.
    WriteFile("x.env", "300\n-1\n256\n0\n0\n0\n1\n2\n0\n0\n0\n0\n0\n0\n"
                       "\t\tSky  Blue   // comment\n0\n-4\n0\n1\n2\n3\n  Desert\n");
    EnvironmentSettings loaded;
    ASSERT_TRUE(LoadEnvironment(loaded, "x.env"));
    // Components keep their low byte: 300 becomes 44, -1 becomes 255 and 256 becomes 0.
    EXPECT_EQ(loaded.ambientColour, PackColour(300 & 0xFF, 0xFF, 0));
    // Leading tabs, the trailing comment and the blanks before it are removed, but the two spaces
    // inside the name stay.
    EXPECT_EQ(loaded.skyModel, "Sky  Blue");
    // The file holds -4; a flag that is not zero reads as 1.
    EXPECT_EQ(loaded.lensFlare, 1);
    EXPECT_EQ(loaded.textureStyle, "Desert");
}

TEST_F(SettingsFilesTest, EnvironmentEndingEarlyLeavesZerosNotDefaults) {
    // The file stops after the sky model, so the remaining fields have no value to read. Running
    // out of records is not an error: the load succeeds.
    WriteFile("x.env", Crlf("//ambient color\n1\n2\n3\n//fog color\n4\n5\n6\n//fog near\n10\n"
                            "//fog far\n20\n//sun color\n7\n8\n9\n//sun direction\n1\n"
                            "//sun elevation\n2\n//shadowfade\n3\n//sky model\nSKY1\n"));
    EnvironmentSettings loaded;
    ASSERT_TRUE(LoadEnvironment(loaded, "x.env"));
    EXPECT_EQ(loaded.sunColour, PackColour(7, 8, 9));
    EXPECT_EQ(loaded.skyModel, "SKY1");
    EXPECT_EQ(loaded.skyHeight, 0);
    EXPECT_EQ(loaded.lensFlare, 0);
    EXPECT_EQ(loaded.cloudSpeed, 0);
    // A new object starts with 500 here, so the zero shows that the loader overwrites fields the
    // file does not reach.
    EXPECT_EQ(loaded.playfieldOriginX, 0);
    EXPECT_EQ(loaded.playfieldOriginZ, 0);
    EXPECT_EQ(loaded.playfieldAspect, 0);
    EXPECT_EQ(loaded.textureStyle, "");

    WriteFile("empty.env", "");
    ASSERT_TRUE(LoadEnvironment(loaded, "empty.env"));
    // The object still held 7, 8, 9 from the load above; an empty file clears that too and counts
    // as a success.
    EXPECT_EQ(loaded.sunColour, 0u);
    EXPECT_EQ(loaded.fogNear, 0);
}

TEST_F(SettingsFilesTest, EmptySkyModelSurvivesSaveAndLoad) {
    EnvironmentSettings e = SampleEnvironment();
    e.skyModel.clear();
    ASSERT_TRUE(SaveEnvironment(e, "x.env"));
    // An empty name is written as a marker. Blank lines are passed over when reading, so an empty
    // line would make the reader take the sky height as the model and shift the values after it.
    EXPECT_NE(ReadFile("x.env").find("//sky model\r\n<none>\r\n"), std::string::npos);
    EnvironmentSettings loaded;
    ASSERT_TRUE(LoadEnvironment(loaded, "x.env"));
    ExpectSameEnvironment(loaded, e);
}

TEST_F(SettingsFilesTest, SettingsFilesFailForEmptyOrMissingPaths) {
    EnvironmentSettings e;
    SessionSettings s;
    Mission m;
    EXPECT_FALSE(LoadEnvironment(e, ""));
    EXPECT_FALSE(LoadEnvironment(e, "missing.env"));
    EXPECT_FALSE(SaveEnvironment(e, ""));
    EXPECT_FALSE(LoadSession(s, ""));
    EXPECT_FALSE(LoadSession(s, "missing.ses"));
    EXPECT_FALSE(SaveSession(s, ""));
    EXPECT_FALSE(m.Save(""));
    // 99 is not the default, so the checks below can tell a reset from an object left alone.
    m.techLevel = 99;
    EXPECT_FALSE(m.Load("missing.mis"));
    // Callers that need the old mission after a failed load must therefore keep their own copy.
    EXPECT_EQ(m.techLevel, 1); // reset before the open failed
    m.techLevel = 99;
    EXPECT_FALSE(m.Load(""));
    EXPECT_EQ(m.techLevel, 1);
    // A directory that does not exist cannot take the file.
    EXPECT_FALSE(SaveEnvironment(e, "nodir/x.env"));
    EXPECT_FALSE(SaveSession(s, "nodir/x.ses"));
    EXPECT_FALSE(m.Save("nodir/x.mis"));
}

// ---------------------------------------------------------------- session

TEST_F(SettingsFilesTest, SessionIsWrittenByteForByteWithOneDecimal) {
    SessionSettings s;
    s.mission = "multiplayer/missions/Dune/Dune";
    // One decimal is kept, so 12.34 is stored as 12.3 and the load below cannot give the original
    // back.
    s.timeLimit = 12.34f;
    // The largest score limit that survives loading, which keeps only the low 16 bits.
    s.scoreLimit = 65535;
    s.reinforcements = 1;
    // 2.25 is exact in binary, so it is a true tie between 2.2 and 2.3 and is written as 2.2.
    s.reinforceInterval = 2.25f; // a tie rounds to even
    s.apcMode = ApcModeType::Vital;
    s.friendlyFire = 0;
    s.damageFactor = DamageFactorType::Viking;
    ASSERT_TRUE(SaveSession(s, "Dune.ses"));
    EXPECT_EQ(ReadFile("Dune.ses"),
              Crlf("//Dune.ses\n//Corvane Session Configuration File\n//Moxel Version 3.601\n\n"
                   "mission\nmultiplayer/missions/Dune/Dune\n\n"
                   "timelimit\n12.3\n\n"
                   "scorelimit\n65535\n\n"
                   "reinforcements\n1\n\n"
                   "reinforceinterval\n2.2\n\n"
                   "apcmode\nVital\n\n"
                   "friendlyfire\n0\n\n"
                   "damagefactor\nViking\n\n"));

    SessionSettings loaded;
    ASSERT_TRUE(LoadSession(loaded, "Dune.ses"));
    EXPECT_EQ(loaded.mission, s.mission);
    // 12.3 has no exact binary form, so this allows a few units in the last place, unlike the
    // integer checks around it.
    EXPECT_FLOAT_EQ(loaded.timeLimit, 12.3f);
    EXPECT_EQ(loaded.scoreLimit, 65535);
    EXPECT_EQ(loaded.reinforcements, 1);
    EXPECT_FLOAT_EQ(loaded.reinforceInterval, 2.2f);
    EXPECT_EQ(loaded.apcMode, ApcModeType::Vital);
    EXPECT_EQ(loaded.friendlyFire, 0);
    EXPECT_EQ(loaded.damageFactor, DamageFactorType::Viking);
}

TEST_F(SettingsFilesTest, SessionDefaultsAndOutOfRangeNamesAreWrittenAsTheDefaultName) {
    SessionSettings s;
    EXPECT_EQ(s.friendlyFire, 1);
    EXPECT_EQ(s.damageFactor, DamageFactorType::Normal);
    EXPECT_EQ(s.apcMode, ApcModeType::None);
    // Neither 7 nor -1 has a name, and 9 is not a plain flag. The save writes None, Normal and 1
    // for them and still succeeds.
    s.apcMode = 7;
    s.damageFactor = -1;
    s.reinforcements = 9;
    ASSERT_TRUE(SaveSession(s, "x.ses"));
    EXPECT_EQ(ReadFile("x.ses"),
              Crlf("//x.ses\n//Corvane Session Configuration File\n//Moxel Version 3.601\n\n"
                   "mission\n<none>\n\ntimelimit\n0.0\n\nscorelimit\n0\n\nreinforcements\n1\n\n"
                   "reinforceinterval\n0.0\n\napcmode\nNone\n\nfriendlyfire\n1\n\n"
                   "damagefactor\nNormal\n\n"));
    SessionSettings loaded;
    ASSERT_TRUE(LoadSession(loaded, "x.ses"));
    // Unlike the sky model of an environment, the marker is not turned back into an empty string,
    // so an empty mission name does not survive a round trip.
    EXPECT_EQ(loaded.mission, "<none>"); // kept as written

    s.timeLimit = 99;
    ResetSession(s);
    EXPECT_EQ(s.timeLimit, 0);
    EXPECT_EQ(s.apcMode, ApcModeType::None);
}

TEST_F(SettingsFilesTest, SessionKeysInAnyOrderAndCase) {
    // Unlike the environment, a session is read by key. The line after unknownkey is itself a key:
    // had the reader taken it as a value, the time limit would be lost.
    WriteFile("x.ses", Crlf("//header\n\nDAMAGEFACTOR\nwimpy\n\nFriendlyFire\n0\n"
                            "unknownkey\nTIMELIMIT\n45.5\n\nSCORELIMIT\n70000\n"
                            "ApcMode\nvital\nREINFORCEMENTS\n5\nREINFORCEINTERVAL\n1.5\n"
                            "MISSION\nmultiplayer/missions/A/A\nscorelimit\n300\n"));
    SessionSettings loaded;
    loaded.mission = "old";
    ASSERT_TRUE(LoadSession(loaded, "x.ses"));
    EXPECT_EQ(loaded.damageFactor, DamageFactorType::Wimpy);
    EXPECT_EQ(loaded.friendlyFire, 0);
    EXPECT_EQ(loaded.timeLimit, 45.5f); // the unknown key read no value
    EXPECT_EQ(loaded.scoreLimit, 300);  // the last occurrence wins
    EXPECT_EQ(loaded.apcMode, ApcModeType::Vital);
    // The file holds 5; like the other flags it is reduced to 1.
    EXPECT_EQ(loaded.reinforcements, 1);
    EXPECT_EQ(loaded.reinforceInterval, 1.5f);
    EXPECT_EQ(loaded.mission, "multiplayer/missions/A/A");
}

TEST_F(SettingsFilesTest, SessionValuesOutsideTheirTablesAndKeysThatDoNotOccur) {
    WriteFile("x.ses", "scorelimit\n70000\napcmode\nAlways\ndamagefactor\nSuper\n");
    SessionSettings loaded;
    // These three are set away from their defaults to show which fields a load replaces and which
    // it leaves alone.
    loaded.timeLimit = 5;
    loaded.apcMode = ApcModeType::Vital;
    loaded.damageFactor = DamageFactorType::Tough;
    ASSERT_TRUE(LoadSession(loaded, "x.ses"));
    // Only the low 16 bits are kept, so 70000 reads as 4464.
    EXPECT_EQ(loaded.scoreLimit, 70000 & 0xFFFF);
    // An unknown name sets the default; it does not leave the earlier Vital in place.
    EXPECT_EQ(loaded.apcMode, ApcModeType::None);
    EXPECT_EQ(loaded.damageFactor, DamageFactorType::Normal);
    // A key that is absent leaves its field untouched, whereas an environment file that ends early
    // sets the rest to zero.
    EXPECT_EQ(loaded.timeLimit, 5); // not in the file
    EXPECT_EQ(loaded.friendlyFire, 1);
}

// ---------------------------------------------------------------- mission

struct MissionLayoutCase {
    // Repeats the length of bytes on purpose: the test compares the two, which catches a slip in
    // the long rows below.
    std::size_t size;
    std::vector<int> bytes; // -1 marks bytes the reader skips (filled with 0xEE)
    // The three flags say whether the layout stores the field; where it does not, the test expects
    // the default.
    bool hasGameType;
    bool hasForce;
    bool hasTeams;
};

// Fields: kG game type 2, kF force 1, kT0/kT1 tech level 300 (0x2C 0x01), kI/kK/kA allowed 1,
// 0, 7 (7 reads as 1), kS squads 8, kD dropships 2, kP teams 4; kX a byte the reader skips.
constexpr int kG = 2, kF = 1, kT0 = 0x2C, kT1 = 0x01, kI = 1, kK = 0, kA = 7, kS = 8, kD = 2,
              kP = 4;
constexpr int kX = -1;

// The formats carry no version or marker that the reader checks here, so the sizes must stay
// distinct: the size picks the layout. The row of 14 bytes is the one Save writes. The tech level
// takes two bytes, low one first: 0x2C + 0x01 * 256 = 300.
const MissionLayoutCase kMissionLayouts[] = {
    {9, {kT0, kT1, kI, kK, kA, kX, kX, kS, kD}, false, false, false},
    {10, {kF, kT0, kT1, kI, kK, kA, kX, kX, kS, kD}, false, true, false},
    {14, {kX, kX, kX, kX, kG, kF, kT0, kT1, kI, kK, kA, kS, kD, kP}, true, true, true},
    {22,
     {kF, kT0, kT1, kI, kK, kA, kS, kD, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX},
     false,
     true,
     false},
    {25,
     {kG, kX, kF, kT0, kT1, kI, kK, kA, kS, kD, kP, kX, kX,
      kX, kX, kX, kX,  kX,  kX, kX, kX, kX, kX, kX, kX},
     true,
     true,
     true},
    {28,
     {kF, kX, kX, kX, kX, kX, kX, kT0, kT1, kI, kK, kA, kS, kD,
      kX, kX, kX, kX, kX, kX, kX, kX,  kX,  kX, kX, kX, kX, kX},
     false,
     true,
     false},
    {34,
     {kF, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kT0, kT1, kI, kK,
      kA, kS, kD, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX,  kX,  kX, kX},
     false,
     true,
     false},
    {35,
     {kG, kF, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kT0, kT1, kI, kK,
      kA, kS, kD, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX, kX,  kX,  kX},
     true,
     true,
     false},
};

TEST_F(SettingsFilesTest, MissionReadsEveryKnownLayout) {
    // Created before the loads so that it catches a message from any of them; reading an old
    // layout must stay silent.
    MessageRecorder messages;
    for (const MissionLayoutCase& c : kMissionLayouts) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(c.bytes.size(), c.size);
        std::string bytes;
        // Skipped bytes are filled with a value that is not zero and matches no field, so a reader
        // that is off by one position gives a visibly wrong number.
        for (int b : c.bytes)
            bytes += static_cast<char>(b < 0 ? 0xEE : b);
        WriteFile("x.mis", bytes);

        Mission m;
        // 7 is neither the default 1 nor the stored 4, so layouts without a team count show
        // whether the load resets the field.
        m.maxPlayerTeams = 7; // loading starts from the defaults
        ASSERT_TRUE(m.Load("x.mis"));
        EXPECT_EQ(m.gameType, c.hasGameType ? kG : GameType::SinglePlayer);
        EXPECT_EQ(m.force, c.hasForce ? kF : ForceType::Belmaris);
        EXPECT_EQ(m.techLevel, 300);
        EXPECT_EQ(m.infantryAllowed, 1);
        EXPECT_EQ(m.tanksAllowed, 0);
        // The stored byte is 7, so this also checks that the flag is reduced to 1.
        EXPECT_EQ(m.aircraftAllowed, 1);
        EXPECT_EQ(m.maxSquads, kS);
        EXPECT_EQ(m.maxDropships, kD);
        EXPECT_EQ(m.maxPlayerTeams, c.hasTeams ? kP : 1);
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SettingsFilesTest, MissionOfUnknownSizeIsRefusedWithDefaultsInPlace) {
    // The sizes lie just outside known ones, such as 13 and 15 around 14 or 36 after 35, plus an
    // empty file and a much longer one.
    for (std::size_t size : {0, 8, 13, 15, 36, 100}) {
        SCOPED_TRACE(size);
        WriteFile("x.mis", std::string(size, '\x05'));
        // A new recorder for each size, so the check below means exactly one message per load.
        MessageRecorder messages;
        Mission m;
        m.techLevel = 5;
        EXPECT_FALSE(m.Load("x.mis"));
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"Mission::Load(): Unrecognized file format"});
        // The object held 5 and the file is full of fives, so the 1 proves that neither the old
        // value nor the file's bytes remain.
        EXPECT_EQ(m.techLevel, 1);
        EXPECT_EQ(m.maxSquads, 12);
    }
}

TEST_F(SettingsFilesTest, MissionIsWrittenInTheCurrentLayout) {
    Mission m;
    EXPECT_EQ(m.gameType, GameType::SinglePlayer);
    EXPECT_EQ(m.techLevel, 1);
    EXPECT_EQ(m.maxSquads, 12);
    EXPECT_EQ(m.maxDropships, 3);
    EXPECT_EQ(m.maxPlayerTeams, 1);
    m.gameType = GameType::Tutorial;
    m.force = ForceType::Vexil;
    m.techLevel = 300;
    m.infantryAllowed = 1;
    m.tanksAllowed = 0;
    m.aircraftAllowed = 0;
    m.maxSquads = 8;
    m.maxDropships = 2;
    m.maxPlayerTeams = 4;

    // Each save puts one random number into the file's first two bytes. Drawing two numbers here
    // and then seeding again with the same value predicts them, provided that a save draws exactly
    // once and nothing else draws in between.
    std::srand(1234);
    const int first = std::rand() % 32768;
    const int second = std::rand() % 32768;
    std::srand(1234);
    ASSERT_TRUE(m.Save("a.mis"));
    ASSERT_TRUE(m.Save("b.mis"));
    auto expected = [](int number) {
        // Built from a list of characters because the zeros would end a plain string literal. The
        // order is the random number with its low byte first, two zeros, game type, force, tech
        // level, the three flags, squads, dropships and teams. That makes 14 bytes, the size by
        // which Load recognises the layout.
        return std::string{static_cast<char>(number & 0xFF),
                           static_cast<char>(number >> 8),
                           0,
                           0,
                           2,
                           1,
                           0x2C,
                           0x01,
                           1,
                           0,
                           0,
                           8,
                           2,
                           4};
    };
    EXPECT_EQ(ReadFile("a.mis"), expected(first));
    EXPECT_EQ(ReadFile("b.mis"), expected(second));

    Mission loaded;
    // The load skips the first four bytes, so the random number has no effect on the mission read
    // back.
    ASSERT_TRUE(loaded.Load("a.mis"));
    EXPECT_EQ(loaded.gameType, GameType::Tutorial);
    EXPECT_EQ(loaded.force, ForceType::Vexil);
    EXPECT_EQ(loaded.techLevel, 300);
    EXPECT_EQ(loaded.infantryAllowed, 1);
    EXPECT_EQ(loaded.tanksAllowed, 0);
    EXPECT_EQ(loaded.aircraftAllowed, 0);
    EXPECT_EQ(loaded.maxSquads, 8);
    EXPECT_EQ(loaded.maxDropships, 2);
    EXPECT_EQ(loaded.maxPlayerTeams, 4);

    loaded.techLevel = 77;
    loaded.Reset();
    EXPECT_EQ(loaded.techLevel, 1);
    EXPECT_EQ(loaded.gameType, GameType::SinglePlayer);
}

// ---------------------------------------------------------------- locale

// Sets a locale with a decimal comma for the lifetime of the object, when one is installed.
class CommaLocale {
public:
    // The name of the current locale is copied at once, since a later setlocale call may overwrite
    // the string it returned.
    CommaLocale() {
        const char* saved = std::setlocale(LC_ALL, nullptr);
        previous = saved ? saved : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                // A successful setlocale does not prove that the decimal sign is a comma, so it is
                // checked and the next name tried if it is not.
                active = *std::localeconv()->decimal_point == ',';
                if (active)
                    return;
            }
        }
        // Reached when no name gave a comma; the loop may still have switched to another locale,
        // so the old one is put back and active stays false.
        std::setlocale(LC_ALL, previous.c_str());
    }
    // The locale belongs to the whole process, so without this the tests that run later would
    // inherit the comma.
    ~CommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool active = false;

private:
    std::string previous;
};

TEST_F(SettingsFilesTest, NumbersUseTheCLocaleWhateverTheProcessLocale) {
    // Lives until the test returns, also when it skips or an assertion fails, so the old locale
    // comes back in each case.
    CommaLocale locale;
    if (!locale.active)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    ASSERT_TRUE(SaveEnvironment(SampleEnvironment(), "x.env"));
    // Formatting that followed the locale would write 250,500000 here.
    EXPECT_NE(ReadFile("x.env").find("//fog near\r\n250.500000\r\n"), std::string::npos);
    EnvironmentSettings e;
    ASSERT_TRUE(LoadEnvironment(e, "x.env"));
    // Parsing that followed the locale would stop at the point and read 250.5 as 250, so the exact
    // comparison covers the reading side too.
    ExpectSameEnvironment(e, SampleEnvironment());

    SessionSettings s;
    s.timeLimit = 12.34f;
    ASSERT_TRUE(SaveSession(s, "x.ses"));
    // Sessions are checked separately because they are written with one decimal instead of six.
    EXPECT_NE(ReadFile("x.ses").find("timelimit\r\n12.3\r\n"), std::string::npos);
    SessionSettings loaded;
    ASSERT_TRUE(LoadSession(loaded, "x.ses"));
    EXPECT_FLOAT_EQ(loaded.timeLimit, 12.3f);
}

} // namespace
} // namespace moxel
