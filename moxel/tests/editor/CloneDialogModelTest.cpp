// The Clone dialog's model: the diameter and slope buttons, the name rule, and a whole clone of
// an entity and of a prop through the dialog with the settings kept from one to the next.

#include "editor/CloneDialogModel.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/EditorTestSupport.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/EntityObject.h"
#include "scripting/PropObject.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <gtest/gtest.h>

namespace moxel {
namespace {

using Kind = test::ScriptedUserInterface::Kind;

// Fixture with an empty new map and two types made by hand, so that the expected diameters and
// slope offsets can be worked out from round numbers and do not depend on the game data.
class CloneDialogModelTest : public test::EditorTest {
protected:
    // The clone settings are remembered outside any dialog or document, so they are reset both
    // here and in the destructor; otherwise the outcome would depend on which test ran before.
    CloneDialogModelTest() {
        ResetCloneSettings();
        EXPECT_EQ(RunCommand(CommandId::FileNew, state, ui), CommandOutcome::Done);
        EXPECT_TRUE(state.document);
        ui.Clear();
        tank.name = "TESTTANK";
        // Radii are fractions of the map's 6400 m side while the size is in metres. The diameter
        // is therefore 2 * radius * 6400, which makes 20 m for the tank and 6 m for the rock.
        tank.radius = 10.0f / 6400.0f; // 10 m
        tank.size = {12.5f, 5.0f, 6.25f};
        tank.slopeModifier = 2;
        rock.name = "TESTROCK";
        rock.radius = 3.0f / 6400.0f;
    }
    ~CloneDialogModelTest() override { ResetCloneSettings(); }

    // The objects in the tests point to these types. As fixture members the types outlive
    // everything a test body creates.
    EntityType tank;
    PropType rock;
};

TEST_F(CloneDialogModelTest, ButtonsSetOffsetsFromDiameterAndTurnedFootprint) {
    EntityObject source("TESTTANK 1", &tank, {3200, 0, 3200}, 0, 0, 0, nullptr);
    source.SetRotationDegrees(90); // the footprint turns: x and z exchange
    CloneRequest request;
    request.source = &source;
    request.name = "TESTTANK 2";
    // In order: offset X, offset Z, rotation delta and Get Y. They are all different, so a field
    // filled from the wrong setting would show.
    request.settings = {1, 2, 3, false};
    CloneDialogModel model(request, ui);
    EXPECT_EQ(model.Fields().offsetX, "1");
    EXPECT_EQ(model.Fields().rotationDelta, "3");
    EXPECT_FALSE(model.Fields().getY);
    EXPECT_EQ(model.Fields().name, "TESTTANK 2");
    EXPECT_NEAR(model.Diameter(), 20.0f, 1e-4f);
    EXPECT_TRUE(model.SlopeButtonsEnabled());
    EXPECT_TRUE(model.NameEnabled());

    CloneFields typed = model.Fields();
    typed.offsetZ = "7.5";
    typed.rotationDelta = "45";
    typed.name = "Typed";
    // A button writes the offset of its own axis and leaves the other as typed, so the other
    // column stays 7.5 or 1. The diameter is 20 whichever way the tank faces. The slope buttons
    // use the footprint: 12.5 by 6.25 turned by 90 degrees gives 6.25 along X and 12.5 along Z.
    const struct {
        CloneButton button;
        const char* x;
        const char* z;
    } cases[] = {
        {CloneButton::PlusDiameterX, "20", "7.5"}, {CloneButton::MinusDiameterX, "-20", "7.5"},
        {CloneButton::PlusDiameterZ, "1", "20"},   {CloneButton::MinusDiameterZ, "1", "-20"},
        {CloneButton::PlusSlopeX, "6.25", "7.5"},  {CloneButton::MinusSlopeX, "-6.25", "7.5"},
        {CloneButton::PlusSlopeZ, "1", "12.5"},    {CloneButton::MinusSlopeZ, "1", "-12.5"},
    };
    for (const auto& c : cases) {
        const std::optional<CloneFields> shown = model.Press(c.button, typed);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->offsetX, c.x);
        EXPECT_EQ(shown->offsetZ, c.z);
        // Other typed values are kept.
        EXPECT_EQ(shown->rotationDelta, "45");
        EXPECT_EQ(shown->name, "Typed");
    }
    // The bad number is in X although the button is for Z: all the typed fields are read before
    // any is changed. The message list is compared before Accept is tried.
    typed.offsetX = "east";
    EXPECT_FALSE(model.Press(CloneButton::PlusDiameterZ, typed));
    EXPECT_EQ(ui.TextsOf(Kind::Message), std::vector<std::string>{kEnterNumber});
    EXPECT_EQ(model.LastError()->control, CloneControl::kOffsetX);
    EXPECT_FALSE(model.Accept(typed));
    // A refused Accept leaves the request as it was, so the caller never sees half of the typed
    // values.
    EXPECT_EQ(request.settings.offsetX, 1);
    EXPECT_EQ(request.name, "TESTTANK 2");
}

TEST_F(CloneDialogModelTest, TakenNamesAreReplacedAndPropsHaveNone) {
    EntityObject source("TESTTANK 1", &tank, {3200, 0, 3200}, 0, 0, 0, nullptr);
    EntityObject other("Scout", &tank, {100, 0, 100}, 0, 0, 0, nullptr);
    CloneRequest request;
    request.source = &source;
    request.name = CurrentScriptContainer()->UniqueEntityName(&tank);
    CloneDialogModel model(request, ui);
    // A free name is kept as typed, while a taken one gives way to the name the dialog proposed.
    // The source's own name counts as taken, since the original stays in the map beside its clone.
    EXPECT_EQ(model.NameChanged("Scout 2"), "Scout 2");
    EXPECT_EQ(model.NameChanged("Scout"), request.name);
    EXPECT_EQ(model.NameChanged("TESTTANK 1"), request.name);

    PropObject prop(&rock, {1000, 0, 1000}, 0);
    CloneRequest propRequest;
    propRequest.source = &prop;
    propRequest.nameEnabled = false;
    CloneDialogModel propModel(propRequest, ui);
    EXPECT_FALSE(propModel.NameEnabled());
    EXPECT_FALSE(propModel.SlopeButtonsEnabled());
    EXPECT_NEAR(propModel.Diameter(), 6.0f, 1e-4f);
    // With the name field disabled no rule applies, so the text comes back unchanged even though
    // an entity is called Scout.
    EXPECT_EQ(propModel.NameChanged("Scout"), "Scout");
}

TEST_F(CloneDialogModelTest, ClonesKeepTheirSettingsForTheNextOne) {
    Script& script = *state.document->currentScript;
    const EntityType* type =
        state.document->toolPanel->Tree().Category(0, 1)->children.front()->entityType;
    const MapPoint at{0.25f, 0.75f};
    ASSERT_TRUE(script.AddEntityAt(type, at));
    MissionObject* source = script.Actions().back()->PickableObject();
    // The type comes from the loaded data, so its diameter is computed here in metres and not
    // written as a number.
    const float diameter = 2 * type->radius * 6400;

    // +Diameter under X, Get Y off, a rotation delta.
    ui.cloneDialog = [&](CloneRequest& request) {
        CloneDialogModel model(request, ui);
        CloneFields f = model.Fields();
        // The first dialog after the reset opens with the defaults: no offset and Get Y on.
        EXPECT_EQ(f.offsetX, "0");
        EXPECT_TRUE(f.getY);
        f.rotationDelta = "30";
        f.getY = false;
        // Press gives back the full set of fields, so the delta and Get Y typed before it survive.
        // The Z offset is typed afterwards, as the next entry in the same dialog.
        f = *model.Press(CloneButton::PlusDiameterX, f);
        f.offsetZ = "50";
        return model.Accept(f);
    };
    ASSERT_TRUE(script.CloneObjectAt(source->GetMapPosition()));
    ASSERT_EQ(script.ActionCount(), 2u);
    const MissionObject* clone = script.Actions().back()->PickableObject();
    EXPECT_NE(clone->GetName(), source->GetName());
    EXPECT_NEAR(clone->GetWorldPosition().x, source->GetWorldPosition().x + diameter, 0.01f);
    EXPECT_NEAR(clone->GetWorldPosition().z, source->GetWorldPosition().z + 50, 0.01f);
    // Compared exactly: with Get Y off the clone takes over the source's height and the ground
    // under its new place is not asked.
    EXPECT_EQ(clone->GetWorldPosition().y, source->GetWorldPosition().y);
    EXPECT_NEAR(clone->GetRotationDegrees(), source->GetRotationDegrees() + 30, 1e-3f);
    EXPECT_FLOAT_EQ(RememberedCloneSettings().offsetZ, 50);

    // The next Clone, of a prop, opens with the offsets and delta last confirmed; with Get Y
    // on the clone stands on the ground, not snapped to the slope grid.
    PropContainer& props = *state.document->props;
    const PropType* propType = CurrentDatabase()->PropTypes().front().get();
    PropObject* prop = props.InsertProp(propType, state.document->layers.MapToGround(0.5f, 0.5f));
    ASSERT_NE(prop, nullptr);
    ui.cloneDialog = [&](CloneRequest& request) {
        CloneDialogModel model(request, ui);
        CloneFields f = model.Fields();
        EXPECT_EQ(f.offsetZ, "50");
        EXPECT_EQ(f.rotationDelta, "30");
        EXPECT_FALSE(f.getY);
        EXPECT_FALSE(model.NameEnabled());
        f.getY = true;
        f.offsetX = "3.1";
        f.offsetZ = "0";
        return model.Accept(f);
    };
    ASSERT_TRUE(props.CloneProp(prop->GetMapPosition()));
    const PropObject& propClone = *props.Props().back();
    const GroundPoint w = propClone.GetWorldPosition();
    EXPECT_NEAR(w.x, prop->GetWorldPosition().x + 3.1f, 0.01f);
    // HeightAt counts its second coordinate from the opposite edge to world z, hence 6400 - w.z: a
    // z of 3000 is looked up at 3400.
    EXPECT_EQ(w.y, state.document->layers.HeightAt(w.x, 6400 - w.z));
    EXPECT_TRUE(RememberedCloneSettings().getY);

    // Cancel keeps the settings as they were.
    ui.cloneDialog = [&](CloneRequest& request) {
        // The request is changed and then refused. The remembered offset must still be the 3.1
        // confirmed before, so the settings are kept on acceptance and not while the dialog is
        // open.
        request.settings.offsetX = 99;
        return false;
    };
    EXPECT_FALSE(props.CloneProp(prop->GetMapPosition()));
    EXPECT_FLOAT_EQ(RememberedCloneSettings().offsetX, 3.1f);
}

} // namespace
} // namespace moxel
