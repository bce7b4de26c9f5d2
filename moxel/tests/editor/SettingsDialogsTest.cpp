// The settings dialogs' models over a new map of the demo data: number fields and their range
// messages, what Edit Environment, Mission Configuration and Session Configuration write at
// once and what only on OK.

#include "editor/SettingsDialogs.h"

#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "imaging/Image.h"
#include "imaging/TgaFile.h"
#include "refdata/Database.h"
#include "terrain/Mission.h"
#include "vocabulary/Types.h"

#include <gtest/gtest.h>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

// Two tables drive the test, one for decimal fields and one for integer fields. An empty value
// marks a text the reader must refuse, and the message beside it tells which refusal: text that is
// no number at all, or a number outside the limits passed in.
TEST(NumberFieldTest, TextsReadAsTheDialogsReadThem) {
    const char* const range = "Please enter a number between 0 and 1000.";
    const struct {
        const char* text;
        std::optional<float> value; // read between 0 and 1000
        // Null in the rows that are read successfully, where the loop then compares no message.
        const char* message;
    } floats[] = {
        {"300", 300.0f, nullptr},
        {"  12.5 ", 12.5f, nullptr},
        {"+7", 7.0f, nullptr},
        {"1e2", 100.0f, nullptr},
        {"", std::nullopt, kEnterNumber},
        {"12a", std::nullopt, kEnterNumber},
        {"1,5", std::nullopt, kEnterNumber},
        {"inf", std::nullopt, kEnterNumber},
        {"1e39", std::nullopt, kEnterNumber},
        {"1000.5", std::nullopt, range},
        {"-0.1", std::nullopt, range},
    };
    // The message is declared inside the loop, so text left by an earlier row cannot satisfy a
    // later one.
    for (const auto& c : floats) {
        std::string message;
        EXPECT_EQ(ReadFloatField(c.text, 0, 1000, message), c.value) << c.text;
        if (c.message) {
            EXPECT_EQ(message, c.message) << c.text;
        }
    }
    std::string message;
    // Without limits the same text is read: -0.1, refused above for lying below 0, comes back as a
    // value here.
    EXPECT_EQ(ReadFloatField("-0.1", message), -0.1f);
    const struct {
        const char* text;
        // Selects the wording for text that is no integer. It also comes before the range check:
        // "-3" lies below 1, yet in an unsigned field the answer is kEnterPositiveInteger and not
        // the range message.
        bool unsignedField;
        // The row of twenty nines is too large for a long long but still counts as an integer, so
        // it gets the range message. Decimal fields differ: "1e39", too large for a float, gets
        // kEnterNumber.
        std::optional<long long> value;
        const char* message;
    } integers[] = {
        {"12", false, 12, nullptr},
        {" 1 ", false, 1, nullptr},
        {"0", false, std::nullopt, "Please enter an integer between 1 and 12."},
        {"13", false, std::nullopt, "Please enter an integer between 1 and 12."},
        {"99999999999999999999", false, std::nullopt, "Please enter an integer between 1 and 12."},
        {"1.5", false, std::nullopt, kEnterInteger},
        {"x", false, std::nullopt, kEnterInteger},
        {"-3", true, std::nullopt, kEnterPositiveInteger},
        {"", true, std::nullopt, kEnterPositiveInteger},
    };
    for (const auto& c : integers) {
        std::string message;
        EXPECT_EQ(ReadIntegerField(c.text, 1, 12, c.unsignedField, message), c.value) << c.text;
        if (c.message) {
            EXPECT_EQ(message, c.message) << c.text;
        }
    }
    EXPECT_EQ(FloatFieldText(300), "300");
    EXPECT_EQ(FloatFieldText(0.5f), "0.5");
    // -20.000002f is the float next to -20, so the text keeps fewer digits than an exact round
    // trip needs. A field shows the short number instead of rounding noise.
    EXPECT_EQ(FloatFieldText(-20.000002f), "-20");
}

// Starts each test on a new map made through the File New command. Values a test expects without
// having set them, such as a near fog of 300 or 12 squads, are those of that new map. The recorded
// dialogs are cleared afterwards, so a test sees just the ones it causes.
class SettingsDialogsTest : public test::EditorTest {
protected:
    SettingsDialogsTest() {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
        EXPECT_TRUE(state.document);
        ui.Clear();
    }
    MapDocument& Doc() { return *state.document; }
    // A reference into the open map: tests use it both to prepare settings before a model is built
    // and to see what the model wrote.
    EnvironmentSettings& Env() { return state.document->environment; }
};

TEST_F(SettingsDialogsTest, EnvironmentOpensWithItsValues) {
    Env().fogNear = 250;
    Env().textureStyle = "Jungle";
    Env().skyModel = CurrentDatabase()->SkyNames().back();
    {
        // The block ends this model before the settings change, so the second one is built from
        // the new values.
        EnvironmentDialogModel model(Doc(), ui);
        EXPECT_EQ(model.Fields().fogNear, "250");
        EXPECT_EQ(model.Fields().shadowFade, "16");
        EXPECT_EQ(model.Fields().textureStyle, 2);
        EXPECT_EQ(model.SkyNames(), CurrentDatabase()->SkyNames());
        EXPECT_EQ(model.InitialSkyIndex(), int(model.SkyNames().size()) - 1);
    }
    // Unknown names fall back in two ways. The texture style selects entry 0, while the sky
    // selects nothing (-1) and its name stays in the fields.
    Env().textureStyle = "Lunar";
    Env().skyModel = "NOSUCHSKY";
    EnvironmentDialogModel model(Doc(), ui);
    EXPECT_EQ(model.Fields().textureStyle, 0); // "Default"
    EXPECT_EQ(model.InitialSkyIndex(), -1);
    EXPECT_EQ(model.Fields().skyModel, "NOSUCHSKY");
}

TEST_F(SettingsDialogsTest, EnvironmentRangesKeepTheDialogOpen) {
    const struct {
        // A pointer to member, so that one loop can put a bad text into a different field per row
        // while the others keep the map's own values.
        std::string EnvironmentFields::*field;
        const char* text;
        int control;
        const char* message;
    } cases[] = {
        {&EnvironmentFields::fogNear, "1001", EnvironmentControl::kFogNear,
         "Please enter a number between 0 and 1000."},
        {&EnvironmentFields::fogFar, "-1", EnvironmentControl::kFogFar,
         "Please enter a number between 0 and 1000."},
        {&EnvironmentFields::sunDirection, "361", EnvironmentControl::kSunDirection,
         "Please enter a number between 0 and 360."},
        {&EnvironmentFields::sunElevation, "91", EnvironmentControl::kSunElevation,
         "Please enter a number between 0 and 90."},
        {&EnvironmentFields::shadowFade, "256", EnvironmentControl::kShadowFade,
         "Please enter a number between 0 and 255."},
        {&EnvironmentFields::skyHeight, "high", EnvironmentControl::kSkyHeight, kEnterNumber},
        {&EnvironmentFields::cloudSpeed, "", EnvironmentControl::kCloudSpeed, kEnterNumber},
    };
    // A copy, since Env() returns a reference that would follow any change and make the
    // comparisons below meaningless.
    const EnvironmentSettings before = Env();
    for (const auto& c : cases) {
        ui.Clear();
        EnvironmentDialogModel model(Doc(), ui);
        EnvironmentFields fields = model.Fields();
        fields.*c.field = c.text;
        // A valid change beside the bad one: a refused Accept must not write the good fields
        // either.
        fields.fogColour = 0x123456;
        EXPECT_FALSE(model.Accept(fields)) << c.text;
        ASSERT_TRUE(model.LastError());
        EXPECT_EQ(model.LastError()->control, c.control);
        // Compared before GenerateLight is called, so the list holds the message of Accept alone.
        EXPECT_EQ(ui.TextsOf(Kind::Message), std::vector<std::string>{c.message});
        // Refused for a bad fog or sky field too, although the light does not write those.
        EXPECT_FALSE(model.GenerateLight(fields, nullptr));
        EXPECT_EQ(Env().fogColour, before.fogColour);
        EXPECT_EQ(Env().sunDirection, before.sunDirection);
    }
    EXPECT_EQ(Doc().layers.lightMapRendered, 0);
}

TEST_F(SettingsDialogsTest, EnvironmentOkWritesEveryField) {
    EnvironmentDialogModel model(Doc(), ui);
    EnvironmentFields f = model.Fields();
    f.fogColour = 0x010203;
    f.sunColour = 0x040506;
    f.ambientColour = 0x070809;
    f.fogNear = "100";
    f.fogFar = "900";
    f.sunDirection = "90";
    f.sunElevation = "30";
    f.shadowFade = "8";
    f.skyHeight = "-5.5";
    f.cloudSpeed = "3";
    f.lensFlare = true;
    f.skyModel = "CHOSEN";
    // No style selected, which is stored as "Default".
    f.textureStyle = -1;
    ASSERT_TRUE(model.Accept(f));
    const EnvironmentSettings& e = Env();
    EXPECT_EQ(e.fogColour, 0x010203u);
    EXPECT_EQ(e.sunColour, 0x040506u);
    EXPECT_EQ(e.ambientColour, 0x070809u);
    EXPECT_EQ(e.fogNear, 100);
    EXPECT_EQ(e.fogFar, 900);
    EXPECT_EQ(e.sunDirection, 90);
    EXPECT_EQ(e.sunElevation, 30);
    EXPECT_EQ(e.shadowFade, 8);
    EXPECT_EQ(e.skyHeight, -5.5f);
    EXPECT_EQ(e.cloudSpeed, 3);
    EXPECT_EQ(e.lensFlare, 1);
    EXPECT_EQ(e.skyModel, "CHOSEN");
    EXPECT_EQ(e.textureStyle, "Default");
}

// Accept is not called here. The sun, ambient and shadow values must reach the map through
// GenerateLight alone, while the fog fields, though valid, leave the map at 300 and 0.
TEST_F(SettingsDialogsTest, GenerateLightWritesTheSunAtOnce) {
    EnvironmentDialogModel model(Doc(), ui);
    EnvironmentFields f = model.Fields();
    f.sunColour = 0x00FF00;
    f.ambientColour = 0x000010;
    f.sunDirection = "10";
    f.sunElevation = "90";
    f.shadowFade = "4";
    f.fogNear = "12"; // only on OK
    f.fogColour = 0xFF;
    ASSERT_TRUE(model.GenerateLight(f, &ui.progress));
    EXPECT_EQ(Env().sunColour, 0x00FF00u);
    EXPECT_EQ(Env().ambientColour, 0x10u);
    EXPECT_EQ(Env().sunDirection, 10);
    EXPECT_EQ(Env().sunElevation, 90);
    EXPECT_EQ(Env().shadowFade, 4);
    EXPECT_EQ(Env().fogNear, 300);
    EXPECT_EQ(Env().fogColour, 0u);
    EXPECT_EQ(Doc().layers.lightMapRendered, 1);
    EXPECT_EQ(ui.progress.log.front(), "open Generating Lightmap");
    EXPECT_EQ(ui.progress.log.back(), "close");
}

TEST_F(SettingsDialogsTest, ImportsChangeTheMapAtOnce) {
    auto bump = Image::Create24(20, 10);
    auto badCloud = Image::Create8(64, 64);
    ASSERT_TRUE(WriteTgaImage(*bump, Scratch("bump.tga")));
    ASSERT_TRUE(WriteTgaImage(*badCloud, Scratch("cloud.tga")));
    // Handed out in order, one per import: the first is a cancelled file dialog, the second the
    // bump map, the third a cloud map of the wrong size.
    ui.files = {std::nullopt, Scratch("bump.tga"), Scratch("cloud.tga")};
    EnvironmentDialogModel model(Doc(), ui);
    EXPECT_FALSE(model.ImportBumpMap()); // cancelled
    EXPECT_TRUE(model.ImportBumpMap());
    EXPECT_EQ(Doc().layers.BumpSurface()->width, 20);
    EXPECT_FALSE(model.ImportCloudMap());
    // Still the width from before, so the refused 64 x 64 image did not replace the cloud map.
    EXPECT_EQ(Doc().layers.CloudSurface()->width, 128);
    EXPECT_EQ(
        ui.TextsOf(Kind::OpenFile),
        (std::vector<std::string>{kImportBumpMapTitle, kImportBumpMapTitle, kImportCloudMapTitle}));
    EXPECT_EQ(ui.asked[1].file.filter, "Targa Files (*.tga)|*.tga||");
    // The failed cloud import gives two messages, the reason and then the general one; the
    // cancelled bump import gives none.
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              (std::vector<std::string>{"Cloudmap aspects are 64 x 64, must be 128 x 128!",
                                        kFailedToImportCloudMap}));
}

TEST_F(SettingsDialogsTest, MissionGameTypeAndForceAtOnceTheRestOnOk) {
    Mission& mission = Doc().mission;
    mission.gameType = 7; // no such type: the first entry is selected
    // The request points at the map's own mission, so the checks below read the model's writes
    // through the reference above.
    MissionDialogRequest request{&mission, &Doc().session};
    MissionDialogModel model(request, ui);
    EXPECT_EQ(model.Fields().gameType, 0);
    EXPECT_EQ(model.Fields().maxSquads, "12");
    EXPECT_EQ(MissionDialogModel::GameTypeNames().size(), 3u);
    EXPECT_EQ(MissionDialogModel::ForceNames().size(), 2u);
    EXPECT_FALSE(MissionDialogModel::SessionButtonEnabled(GameType::SinglePlayer));
    EXPECT_TRUE(MissionDialogModel::SessionButtonEnabled(GameType::Multiplayer));

    model.ChooseGameType(GameType::Multiplayer);
    model.ChooseForce(1);
    EXPECT_EQ(mission.gameType, GameType::Multiplayer);
    EXPECT_EQ(mission.force, 1);
    // No selection is stored as type 0. This also undoes the Multiplayer choice, so the type found
    // after OK must come from Accept.
    model.ChooseGameType(-1);
    EXPECT_EQ(mission.gameType, 0);

    MissionFields f = model.Fields();
    f.gameType = GameType::Multiplayer;
    f.force = 1;
    // Just outside the limits of 1 and 12 on either side. The valid tech level of 50 must stay
    // unwritten with them.
    for (const char* bad : {"0", "13"}) {
        ui.Clear();
        f.maxSquads = bad;
        f.techLevel = "50";
        EXPECT_FALSE(model.Accept(f));
        EXPECT_EQ(model.LastError()->control, MissionControl::kMaxSquads);
        EXPECT_EQ(ui.TextsOf(Kind::Message),
                  std::vector<std::string>{"Please enter an integer between 1 and 12."});
        EXPECT_EQ(mission.techLevel, 1);
    }
    f.maxSquads = "4";
    f.maxDropships = "2";
    f.maxPlayerTeams = "8";
    f.tanksAllowed = false;
    ASSERT_TRUE(model.Accept(f));
    EXPECT_EQ(mission.gameType, GameType::Multiplayer);
    EXPECT_EQ(mission.techLevel, 50);
    EXPECT_EQ(mission.maxSquads, 4);
    EXPECT_EQ(mission.maxDropships, 2);
    EXPECT_EQ(mission.maxPlayerTeams, 8);
    EXPECT_EQ(mission.tanksAllowed, 0);
    EXPECT_EQ(mission.infantryAllowed, 1);
    // With the other fields unchanged, 2 was accepted above, while 4 and 0 are refused.
    for (const char* bad : {"4", "0"}) {
        f.maxDropships = bad;
        EXPECT_FALSE(model.Accept(f));
        EXPECT_EQ(model.LastError()->control, MissionControl::kMaxDropships);
    }
}

TEST_F(SettingsDialogsTest, MissionOpensTheSessionDialogOnTheMapsSession) {
    MissionDialogRequest request{&Doc().mission, &Doc().session};
    MissionDialogModel model(request, ui);
    // Plays the user in the nested dialog; its result becomes that of EditSession. The address
    // check shows that the map's own session is passed, so the score limit arrives without an OK
    // in the mission dialog.
    ui.sessionDialog = [&](SessionDialogRequest& session) {
        EXPECT_EQ(session.session, &Doc().session);
        SessionDialogModel inner(session, ui);
        SessionFields fields = inner.Fields();
        fields.scoreLimit = "500";
        return inner.Accept(fields);
    };
    EXPECT_TRUE(model.EditSession());
    EXPECT_EQ(Doc().session.scoreLimit, 500);
}

TEST_F(SettingsDialogsTest, SessionWorksOnItsCopyUntilOk) {
    SessionSettings& session = Doc().session;
    // Not among the fields edited here; it must survive the OK.
    session.mission = "maps/x";
    session.apcMode = ApcModeType::Vital;
    SessionDialogRequest request{&session};
    SessionDialogModel model(request, ui);
    EXPECT_EQ(model.Fields().apcMode, 2);
    EXPECT_EQ(model.Fields().damageFactor, DamageFactorType::Normal);
    EXPECT_TRUE(model.Fields().friendlyFire);
    SessionFields f = model.Fields();
    f.timeLimit = "12.5";
    // One above the limit. The valid time limit and APC mode beside it must not be written until
    // the corrected fields are accepted by the same model.
    f.scoreLimit = "65001";
    f.reinforcements = true;
    f.reinforceInterval = "2";
    f.apcMode = 0;
    f.damageFactor = DamageFactorType::Viking;
    EXPECT_FALSE(model.Accept(f));
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              std::vector<std::string>{"Please enter an integer between 0 and 65000."});
    EXPECT_EQ(session.timeLimit, 0);
    EXPECT_EQ(session.apcMode, ApcModeType::Vital);
    f.scoreLimit = "65000";
    ASSERT_TRUE(model.Accept(f));
    EXPECT_EQ(session.timeLimit, 12.5f);
    EXPECT_EQ(session.scoreLimit, 65000);
    EXPECT_EQ(session.reinforcements, 1);
    EXPECT_EQ(session.reinforceInterval, 2);
    EXPECT_EQ(session.apcMode, ApcModeType::None);
    EXPECT_EQ(session.damageFactor, DamageFactorType::Viking);
    EXPECT_EQ(session.mission, "maps/x");
}

} // namespace
} // namespace moxel
