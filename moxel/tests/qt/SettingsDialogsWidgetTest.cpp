// The settings and clone dialogs as real widgets over a new map of the demo data, with nested
// questions answered through the scripted user interface: Edit Environment (colours, ranges,
// imports, Generate Light behind the Generating Lightmap window), Mission and Session
// Configuration, and Clone run as the program runs it.

#include "QtTestSupport.h"

#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "imaging/Display.h"
#include "imaging/Image.h"
#include "imaging/TgaFile.h"
#include "qt/CloneDialog.h"
#include "qt/EnvironmentDialog.h"
#include "qt/LightmapProgressWindow.h"
#include "qt/MissionConfigDialog.h"
#include "qt/QtUserInterface.h"
#include "qt/SessionConfigDialog.h"
#include "refdata/EntityType.h"
#include "scripting/EntityObject.h"
#include "scripting/Script.h"
#include "terrain/LightmapGenerator.h"
#include "vocabulary/Types.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;
using test::WindowTest;

// A colour as the display's 16-bit pixels hold it.
QRgb Shown(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Going through Pack and Unpack gives the expected colour the same loss of precision as a
    // 16-bit pixel. A raw qRgb would differ for colours that such a pixel cannot hold exactly.
    const Rgb8 c = Display::Unpack(Display::Pack(r, g, b));
    return qRgb(c.r, c.g, c.b);
}

// Each test gets a started editor with a new, unsaved map open. The dialogs are built over that
// map's own settings, so the tests can read the document to see which edits took effect at once
// and which waited for OK.
class SettingsDialogsWidgetTest : public WindowTest {
protected:
    void SetUp() override {
        // The remembered clone settings belong to neither the window nor the document, so
        // replacing those does not reset them. They are cleared before and after each test,
        // because an accepted Clone dialog changes them.
        ResetCloneSettings();
        StartOverDemoData();
        Action(CommandId::FileNew).trigger();
        ASSERT_TRUE(state.document);
        // Drops what the start and FileNew recorded, so that the exact comparisons of Kinds and
        // TextsOf see only the test's own dialogs.
        ui.Clear();
    }
    void TearDown() override { ResetCloneSettings(); }
    // Needs an open document. SetUp asserts one, and a fatal failure there keeps the test body
    // from running.
    MapDocument& Doc() { return *state.document; }
    static void SetText(QLineEdit* field, const char* text) {
        // With the old text selected, the first typed key replaces it. Typing key by key also
        // passes through the field's validator and edit signals, which setText would partly
        // bypass.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static QRgb SwatchColour(const QLabel* swatch) {
        return swatch->pixmap().toImage().pixel(1, 1);
    }

    AppState& state = TheAppState();
};

TEST_F(SettingsDialogsWidgetTest, EnvironmentColoursAndRanges) {
    namespace C = EnvironmentControl;
    // The document names Lunar, yet the combo box is expected to open on Default.
    Doc().environment.textureStyle = "Lunar";
    Doc().environment.fogColour = PackColour(10, 20, 30);
    EnvironmentDialogModel model(Doc(), ui);
    EnvironmentDialog dialog(model, ui.Progress(), window.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Environment");
    EXPECT_EQ(dialog.Field(C::kFogNear)->text(), "300");
    EXPECT_EQ(dialog.TextureStyle()->currentText(), "Default");
    EXPECT_EQ(dialog.TextureStyle()->count(), 4);
    // Compared with the plain colour, not with Shown: the swatch is expected to keep all 8 bits of
    // each channel.
    EXPECT_EQ(SwatchColour(dialog.Swatch(C::kFogColour)), qRgb(10, 20, 30));
    EXPECT_FALSE(dialog.BumpPreview()->pixmap().isNull());

    std::vector<std::uint32_t> offered;
    // Stands in for the colour dialog. It records the colour it was opened with and answers with a
    // fixed one.
    dialog.SetColourChooser([&](std::uint32_t current, QWidget*) -> std::optional<std::uint32_t> {
        offered.push_back(current);
        return PackColour(200, 100, 50);
    });
    QTest::mouseClick(dialog.SelectButton(C::kSunColour), Qt::LeftButton);
    EXPECT_EQ(offered, std::vector<std::uint32_t>{0xFFFFFFu});
    EXPECT_EQ(SwatchColour(dialog.Swatch(C::kSunColour)), qRgb(200, 100, 50));
    EXPECT_EQ(Doc().environment.sunColour, 0xFFFFFFu); // only on OK

    // One past the upper limit. OK must then leave the dialog open, put the focus on the offending
    // field and give the range in a message.
    SetText(dialog.Field(C::kSunElevation), "91");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.Field(C::kSunElevation));
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              std::vector<std::string>{"Please enter a number between 0 and 90."});

    SetText(dialog.Field(C::kSunElevation), "60");
    dialog.TextureStyle()->setCurrentIndex(3);
    dialog.LensFlare()->setChecked(true);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const EnvironmentSettings& e = Doc().environment;
    // The colour was picked before the refused OK, so this also shows that the refusal did not
    // lose the earlier choice.
    EXPECT_EQ(e.sunColour, PackColour(200, 100, 50));
    EXPECT_EQ(e.sunElevation, 60);
    EXPECT_EQ(e.textureStyle, "Winter");
    EXPECT_EQ(e.lensFlare, 1);
}

TEST_F(SettingsDialogsWidgetTest, GenerateLightBehindTheProgressWindowAsAPlainRun) {
    namespace C = EnvironmentControl;
    EnvironmentDialogModel model(Doc(), ui);
    // A real progress window takes the place of the scripted one, so its texts and bar can be
    // checked after the run. It is hidden by then but still exists, since the test owns it.
    LightmapProgressWindow progress(window.get());
    EnvironmentDialog dialog(model, progress, window.get());
    dialog.show();
    // These three values feed the light run and must reach the document without OK. They are the
    // same numbers the plain generator is given below.
    SetText(dialog.Field(C::kSunDirection), "200");
    SetText(dialog.Field(C::kSunElevation), "20");
    SetText(dialog.Field(C::kShadowFade), "30");
    SetText(dialog.Field(C::kFogFar), "800"); // only on OK
    QTest::mouseClick(dialog.GenerateLightButton(), Qt::LeftButton);

    EXPECT_EQ(Doc().layers.lightMapRendered, 1);
    EXPECT_EQ(Doc().environment.sunDirection, 200);
    // The typed 800 is still only in the field: Generate Light stores the light values, not the
    // whole dialog.
    EXPECT_EQ(Doc().environment.fogFar, 500);
    EXPECT_EQ(progress.windowTitle(), kLightmapProgressCaption);
    EXPECT_EQ(progress.TextsShown(),
              (std::vector<std::string>{kLightmapNormalsText, kLightmapTracingText}));
    EXPECT_EQ(progress.Bar()->maximum(), 512);
    EXPECT_EQ(progress.Bar()->value(), 512);
    EXPECT_FALSE(progress.isVisible());

    // The reference run outside the dialog. Only the values typed above are copied, so any other
    // generator setting has to match the new map by its default.
    LightmapGenerator plain;
    plain.sunDirection = 200;
    plain.sunElevation = 20;
    plain.shadowFade = 30;
    // A single thread keeps the reference run sequential. The comparison is exact, so the dialog's
    // run must give these pixels however its work is divided.
    plain.threadCount = 1;
    const std::unique_ptr<Bitmap16> expected = Bitmap16::Create(512, 512);
    ASSERT_TRUE(plain.Run(*Doc().layers.HeightImage(), *expected));
    const Bitmap16& shown = *Doc().layers.LightSurface();
    EXPECT_TRUE(std::equal(expected->pixels, expected->pixels + 512 * 512, shown.pixels));

    // Cancelling afterwards keeps what Generate Light wrote.
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Doc().environment.sunElevation, 20);
}

TEST_F(SettingsDialogsWidgetTest, ImportsShowInThePreviewsAtOnce) {
    auto bump = Image::Create24(8, 8);
    // With every byte at 255 the picture is white whatever the order of the channels.
    std::fill(bump->pixels.get(), bump->pixels.get() + bump->ByteCount(), std::uint8_t(255));
    ASSERT_TRUE(WriteTgaImage(*bump, game.Path("white.tga")));
    // The answers are used in order: the bump import takes the first file, the cloud import the
    // second, whose directory does not exist.
    ui.files = {game.Path("white.tga"), game.Path("missing/cloud.tga")};
    EnvironmentDialogModel model(Doc(), ui);
    EnvironmentDialog dialog(model, ui.Progress(), window.get());
    dialog.show();
    QTest::mouseClick(dialog.BumpImportButton(), Qt::LeftButton);
    EXPECT_EQ(Doc().layers.BumpSurface()->width, 8);
    // The picture is only 8 by 8, so a white pixel at 40, 40 means the preview fills its area
    // beyond the picture's own size.
    EXPECT_EQ(dialog.BumpPreview()->pixmap().toImage().pixel(40, 40), Shown(255, 255, 255));
    // A file that does not read gives the default cloud map.
    QTest::mouseClick(dialog.CloudImportButton(), Qt::LeftButton);
    EXPECT_EQ(Doc().layers.cloudMapPath, kDefaultCloudMapPath);
    EXPECT_EQ(ui.TextsOf(Kind::OpenFile),
              (std::vector<std::string>{kImportBumpMapTitle, kImportCloudMapTitle}));
}

TEST_F(SettingsDialogsWidgetTest, MissionGameTypeAtOnceAndRangesOnOk) {
    Mission& mission = Doc().mission;
    // The request points into the document, so the model works on the live mission and session
    // rather than on copies.
    MissionDialogRequest request{&mission, &Doc().session};
    MissionDialogModel model(request, ui);
    MissionConfigDialog dialog(model, window.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Mission Configuration");
    EXPECT_EQ(dialog.GameType()->count(), 3);
    EXPECT_EQ(dialog.Force()->count(), 2);
    EXPECT_FALSE(dialog.SessionButton()->isEnabled());

    // The enum value serves as the row number, so the order of the combo box must follow GameType.
    dialog.GameType()->setCurrentIndex(GameType::Multiplayer);
    EXPECT_TRUE(dialog.SessionButton()->isEnabled());
    EXPECT_EQ(mission.gameType, GameType::Multiplayer);
    ui.sessionDialog = [&](SessionDialogRequest& session) {
        // The nested dialog must be handed the document's own session, hence the comparison of
        // addresses.
        EXPECT_EQ(session.session, &Doc().session);
        return false;
    };
    QTest::mouseClick(dialog.SessionButton(), Qt::LeftButton);
    EXPECT_EQ(ui.Kinds(), std::vector<Kind>{Kind::Session});

    // 13 is one above the limit of 12. The 77 typed beside it must not be stored either: a refused
    // OK writes neither field, and techLevel stays 1.
    SetText(dialog.MaxSquads(), "13");
    SetText(dialog.TechLevel(), "77");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.MaxSquads());
    EXPECT_EQ(ui.TextsOf(Kind::Message),
              std::vector<std::string>{"Please enter an integer between 1 and 12."});
    EXPECT_EQ(mission.techLevel, 1);

    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The game type was stored when it was chosen, so Cancel does not take it back, while
    // maxSquads keeps its old 12.
    EXPECT_EQ(mission.gameType, GameType::Multiplayer);
    EXPECT_EQ(mission.maxSquads, 12);
}

TEST_F(SettingsDialogsWidgetTest, SessionWrittenBackOnlyOnOk) {
    SessionSettings& session = Doc().session;
    // Cancel has to come first. Both rounds share one session, and a round with OK would leave
    // 1200 and Tough behind, which the checks of the cancelled round would trip over.
    for (bool accept : {false, true}) {
        SessionDialogRequest request{&session};
        SessionDialogModel model(request, ui);
        SessionConfigDialog dialog(model, window.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Session Configuration");
        EXPECT_TRUE(dialog.OkButton()->isDefault());
        EXPECT_EQ(dialog.DamageFactor()->checkedId(), DamageFactorType::Normal);
        SetText(dialog.ScoreLimit(), "1200");
        // The buttons are looked up by id, so the group's ids must equal the enum values.
        dialog.ApcMode()->button(ApcModeType::NotVital)->click();
        dialog.DamageFactor()->button(DamageFactorType::Tough)->click();
        dialog.Reinforcements()->setChecked(true);
        QTest::mouseClick(accept ? dialog.OkButton() : dialog.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(session.scoreLimit, accept ? 1200 : 0);
        EXPECT_EQ(session.apcMode, accept ? ApcModeType::NotVital : ApcModeType::None);
        EXPECT_EQ(session.damageFactor,
                  accept ? DamageFactorType::Tough : DamageFactorType::Normal);
        EXPECT_EQ(session.reinforcements, accept ? 1 : 0);
    }
}

TEST_F(SettingsDialogsWidgetTest, CloneRunsAsTheProgramRunsIt) {
    // The program's own user interface, answered by clicking in the dialog it shows.
    QtUserInterface qtUi;
    qtUi.SetParent(window.get());
    SetScriptingUserInterface(&qtUi);
    Script& script = *Doc().currentScript;
    const ObjectTreeNode* item = Doc().toolPanel->Tree().Category(0, 1)->children.front().get();
    ASSERT_TRUE(script.AddEntityAt(item->entityType, MapPoint{0.3f, 0.6f}));
    MissionObject* source = script.Actions().back()->PickableObject();
    // Twice the radius, scaled by 6400 to the units of world positions: a radius of 0.01 would
    // give 128.
    const float diameter = 2 * item->entityType->radius * 6400;
    // Set before the dialog opens, which must show it as 15 and turn the copy by that much.
    RememberedCloneSettings().rotationDelta = 15;

    std::string shownX, shownName;
    bool slopeEnabled = true;
    // CloneObjectAt does not return until its modal dialog closes, so the clicks are queued
    // beforehand and run inside the dialog's event loop. The last step has to close the dialog, or
    // the call below would keep waiting.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* clone = dynamic_cast<CloneDialog*>(dialog);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->windowTitle(), "Clone");
        EXPECT_EQ(clone->RotationDelta()->text(), "15");
        EXPECT_TRUE(clone->GetY()->isChecked());
        slopeEnabled = clone->Button(CloneButton::PlusSlopeX)->isEnabled();
        // One click adds a whole diameter to the X offset. The offset starts at zero after the
        // reset, so the field must then show exactly the diameter.
        QTest::mouseClick(clone->Button(CloneButton::PlusDiameterX), Qt::LeftButton);
        shownX = clone->OffsetX()->text().toStdString();
        // A name that is taken is replaced at once.
        SetText(clone->Name(), source->GetName().c_str());
        shownName = clone->Name()->text().toStdString();
        clone->GetY()->setChecked(false);
        QTest::mouseClick(clone->OkButton(), Qt::LeftButton);
    });
    const bool cloned = script.CloneObjectAt(source->GetMapPosition());
    // Put back before the assertion, which may leave the test early, because qtUi is a local
    // object and the scripting code must not keep a pointer to it.
    SetScriptingUserInterface(&ui);
    ASSERT_TRUE(cloned);
    EXPECT_EQ(slopeEnabled, item->entityType->slopeModifier != 0);
    EXPECT_EQ(shownX, FloatFieldText(diameter));
    EXPECT_NE(shownName, source->GetName());
    // The copy is appended as the script's last action, just as the source was when it was added.
    const MissionObject* copy = script.Actions().back()->PickableObject();
    EXPECT_EQ(copy->GetName(), shownName);
    EXPECT_NEAR(copy->GetWorldPosition().x, source->GetWorldPosition().x + diameter, 0.01f);
    EXPECT_EQ(copy->GetWorldPosition().z, source->GetWorldPosition().z);
    // With GetY unchecked and no Y offset entered, the copy stays at exactly the source's height.
    EXPECT_EQ(copy->GetWorldPosition().y, source->GetWorldPosition().y);
    EXPECT_NEAR(copy->GetRotationDegrees(), source->GetRotationDegrees() + 15, 1e-3f);
    // An accepted dialog leaves its values behind for the next clone, here the offset and the
    // cleared check box.
    EXPECT_FLOAT_EQ(RememberedCloneSettings().offsetX, diameter);
    EXPECT_FALSE(RememberedCloneSettings().getY);
}

} // namespace
} // namespace moxel
