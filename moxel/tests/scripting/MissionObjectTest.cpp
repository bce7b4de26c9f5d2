// Mission objects: positions, rotation, text forms, snapping, picking, the registries they
// join and drawing onto small bitmaps.

#include "ScriptingTestSupport.h"

#include "datafiles/CLocale.h"
#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "refdata/EntityType.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/PositionObject.h"
#include "scripting/PropObject.h"
#include "terrain/SlopeMap.h"
#include "terrain/TerrainLayers.h"

namespace moxel::test {
namespace {

using MissionObjects = ScriptingWorld;

// Gives the exact text an object puts into a script file. The tests below compare it character by
// character, and also feed it back through Read to check the round trip.
std::string WrittenBy(const MissionObject& object) {
    RecordWriter out;
    object.Write(out);
    return out.Contents();
}

// An 8-bit 512 x 512 Targa of one height.
void WriteFlatHeightMap(const TempDir& dir, const std::string& name, std::uint8_t height) {
    // An 18-byte Targa header with no colour map: type 3 is uncompressed greyscale. Width and
    // height are stored low byte first, so 0 then 2 means 0 + 2 * 256 = 512.
    std::string tga(18, '\0');
    tga[2] = 3;
    tga[12] = 0;
    tga[13] = 2; // 512
    tga[14] = 0;
    tga[15] = 2;
    tga[16] = 8;
    // One byte a pixel, 262144 in all. As the bytes are all equal, the row order of the image has
    // no effect on the terrain it gives.
    tga += std::string(512 * 512, static_cast<char>(height));
    dir.WriteFile(name, tga);
}

// Compared with == against the same float expression, so the factors and the order of the
// multiplication matter: a more exact pi gives another bit pattern. 90 degrees becomes about
// 1.570795.
TEST_F(MissionObjects, RotationUsesTheSinglePrecisionConstants) {
    PositionObject p;
    p.SetRotationDegrees(90);
    EXPECT_EQ(p.GetRotation(), 90.0f * 3.14159f * 0.0055555557f);
    // The degrees are worked out from the stored radians, so they need not be the very number that
    // was passed in.
    EXPECT_EQ(p.GetRotationDegrees(), p.GetRotation() * 180.0f / 3.14159f);
    p.SetRotation(1.0f);
    EXPECT_FLOAT_EQ(p.GetRotationDegrees(), 57.295826f);
}

TEST_F(MissionObjects, WorldAndMapPositionsStayConsistent) {
    PositionObject p;
    // The map side is 6400 m. u is x / 6400 = 1600 / 6400 = 0.25, while v runs against z: 1 - 4800
    // / 6400 = 0.25.
    p.SetWorldPosition(1600, 7, 4800);
    EXPECT_FLOAT_EQ(p.GetMapPosition().u, 0.25f);
    EXPECT_FLOAT_EQ(p.GetMapPosition().v, 0.25f);
    EXPECT_EQ(p.GetWorldPosition().y, 7);

    // Without terrain the ground is at 0; with it the height comes from the map.
    p.SetMapPosition(0.5f, 0.75f);
    // The way back: x = 0.5 * 6400 = 3200 and z = (1 - 0.75) * 6400 = 1600.
    EXPECT_EQ(p.GetWorldPosition().x, 3200);
    EXPECT_EQ(p.GetWorldPosition().y, 0);
    EXPECT_EQ(p.GetWorldPosition().z, 1600);
    WriteFlatHeightMap(dir, "flat.tga", 20);
    TerrainLayers terrain;
    ASSERT_TRUE(terrain.ImportHeightMap("flat.tga"));
    // The terrain is a local of this test, so ClearObjectWorld has to run before the test ends, or
    // objects would be left with a dangling terrain. The position set before this line keeps its
    // height of 0, which the placement below relies on.
    SetObjectWorld(&terrain, nullptr);
    // A placement comes back as it was taken, the height too, wherever the ground is.
    const ObjectPlacement taken = p.GetPlacement();
    p.SetMapPosition(0.1f, 0.2f);
    EXPECT_EQ(p.GetWorldPosition().y, 20);
    // The placement puts the stored height back and does not ask the terrain again: y returns to 0
    // although the ground is at 20 here.
    p.SetPlacement(taken);
    EXPECT_EQ(p.GetMapPosition().u, 0.5f);
    EXPECT_EQ(p.GetMapPosition().v, 0.75f);
    EXPECT_EQ(p.GetWorldPosition().y, 0);
    EXPECT_TRUE(p.GetPlacement() == taken);
    // Placed through the map once more while the terrain is still set, so y is 20 when the copy is
    // checked. After ClearObjectWorld the same call would give 0.
    p.SetMapPosition(0.5f, 0.75f);
    ClearObjectWorld();

    // A copy takes everything but the name.
    p.SetName("A");
    p.SetRotation(0.25f);
    p.SetRadius(30);
    PositionObject copy(p, "B");
    EXPECT_EQ(copy.GetName(), "B");
    EXPECT_EQ(copy.GetKind(), MissionObjectKind::Position);
    EXPECT_EQ(copy.GetMapPosition().u, p.GetMapPosition().u);
    EXPECT_EQ(copy.GetWorldPosition().y, 20);
    EXPECT_EQ(copy.GetRotation(), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetRadius(), 30);
}

// A range comes back as it was given, so a resave writes the script file's "30.000000" again
// and not the "30.000002" that a trip through a fraction of the map side gives.
TEST_F(MissionObjects, PositionRangeKeptExactly) {
    // The values go in by the constructor, by SetRadius and through the copy constructor, and are
    // compared with ==, so no path may convert the range and back.
    for (const float metres : {30.0f, 7.3f, 123.456f, 0.1f, 1000.1f, 6400.0f}) {
        const PositionObject made(GroundPoint{100, 0, 100}, metres);
        EXPECT_EQ(made.GetRadius(), metres);
        PositionObject set;
        set.SetRadius(metres);
        EXPECT_EQ(PositionObject(set, "C").GetRadius(), metres);
    }
}

// The collision part comes from the prop type and the rotation, not from anything stored with the
// prop. WALL is 25 by 12.5 at 0 degrees; at 90 the two sides change places, and at 180 they are
// back as they were.
TEST_F(MissionObjects, PropFormsFollowCollisionAndRotation) {
    // Ends with the rotation comment, as the value differs from case to case and is added below.
    // The coordinates are exact in binary, so six decimals lose nothing.
    const std::string block = "\t\t//position (x,y,z)\n\t\t112.500000\n\t\t3.000000\n"
                              "\t\t206.250000\n\t\t//rotation\n";
    struct Case {
        const char* type;
        float degrees;
        const char* collision;
    } cases[] = {
        {"TREE", 0, "\t\tNone\n"},
        {"ROCK", 0, "\t\tSingle\n\t\t//radius\n\t\t3.125000\n\t\t//height\n\t\t4.000000\n"},
        {"WALL", 0,
         "\t\tBox\n\t\t//x size\n\t\t25.000000\n\t\t//height\n\t\t3.000000\n\t\t//z size\n"
         "\t\t12.500000\n"},
        {"WALL", 90,
         "\t\tBox\n\t\t//x size\n\t\t12.500000\n\t\t//height\n\t\t3.000000\n\t\t//z size\n"
         "\t\t25.000000\n"},
        {"WALL", 180,
         "\t\tBox\n\t\t//x size\n\t\t25.000000\n\t\t//height\n\t\t3.000000\n\t\t//z size\n"
         "\t\t12.500000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.degrees));
        PropObject prop(Db().FindPropType(c.type), GroundPoint{112.5f, 3, 206.25f}, 0);
        prop.SetRotationDegrees(c.degrees);
        const std::string text = WrittenBy(prop);
        EXPECT_EQ(text, std::string("\t\t//type (mdl file)\n\t\t") + c.type +
                            "\n\t\t//collision type\n" + c.collision + block +
                            FormatC("\t\t%f\n\n", double(prop.GetRotation())));
        // The text with its tabs and comment lines must be readable as it stands. The rotation is
        // compared with ==, so its six written decimals have to lead back to the same float.
        PropObject back;
        ASSERT_TRUE(back.Read(Stream(text).get()));
        EXPECT_EQ(back.GetPropType(), prop.GetPropType());
        EXPECT_EQ(back.GetWorldPosition().x, 112.5f);
        EXPECT_EQ(back.GetWorldPosition().z, 206.25f);
        EXPECT_EQ(back.GetRotation(), prop.GetRotation());
    }
}

// The collision word decides how many lines are skipped before the position: two after Single,
// three after Box, none after an unknown word. TREE itself has no collision, so skipping by the
// type instead would take 99 for x in the first two records. The third record shows that the
// type's case does not matter.
TEST_F(MissionObjects, PropCollisionValuesInTheFileAreIgnored) {
    const char* records[] = {
        "TREE\nSingle\n99\n98\n10\n2\n30\n0.5\n",
        "TREE\nBox\n99\n98\n97\n10\n2\n30\n0.5\n",
        "tree\nSomething\n10\n2\n30\n0.5\n",
    };
    for (const char* record : records) {
        PropObject prop;
        ASSERT_TRUE(prop.Read(Stream(record).get())) << record;
        EXPECT_EQ(prop.GetPropType(), Db().FindPropType("TREE"));
        EXPECT_EQ(prop.GetWorldPosition().x, 10);
        EXPECT_EQ(prop.GetWorldPosition().z, 30);
        EXPECT_EQ(prop.GetRotation(), 0.5f);
    }
    // Before 3.202: an ignored line, the type, the position block.
    LoadedFileVersion = "Moxel Version 3.201";
    PropObject old;
    // The first line is dropped whatever it says, ROCK is the type, and 10, 2, 30 and 0.5 follow
    // at once, with no collision word between.
    ASSERT_TRUE(old.Read(Stream("ignored\nROCK\n10\n2\n30\n0.5\n").get()));
    EXPECT_EQ(old.GetPropType(), Db().FindPropType("ROCK"));
    EXPECT_EQ(old.GetRotation(), 0.5f);

    // The version is global and chooses the layout in Read. Under the old one PALM would be the
    // ignored line and None the type, so the message checked below would name the wrong word.
    ResetLoadedFileVersion();
    PropObject unknown;
    EXPECT_FALSE(unknown.Read(Stream("PALM\nNone\n").get()));
    EXPECT_EQ(messages.Texts().back(), "Warning! Prop Object found of unregistered type: PALM");
}

// Zero uses are turned into -1 on construction, while 5 stays 5. An empty name is written as
// <noname>, which keeps the record's line count, and is read back as empty.
TEST_F(MissionObjects, DropZoneNamesUsesAndOldFiles) {
    DropZoneObject zone("", -1, 0, GroundPoint{10, 1, 20}, 0);
    EXPECT_EQ(zone.GetUses(), -1);
    const std::string text = WrittenBy(zone);
    EXPECT_EQ(text, "\t\t//name\n\t\t<noname>\n\t\t//team\n\t\t-1\n\t\t//uses\n\t\t-1\n"
                    "\t\t//position (x,y,z)\n\t\t10.000000\n\t\t1.000000\n\t\t20.000000\n"
                    "\t\t//rotation\n\t\t0.000000\n\n");
    DropZoneObject back;
    ASSERT_TRUE(back.Read(Stream(text).get()));
    EXPECT_EQ(back.GetName(), "");
    EXPECT_EQ(back.GetTeam(), -1);
    EXPECT_EQ(back.GetWorldPosition().z, 20);

    DropZoneObject five("Beach", 2, 5, GroundPoint{}, 0);
    DropZoneObject fiveBack;
    ASSERT_TRUE(fiveBack.Read(Stream(WrittenBy(five)).get()));
    EXPECT_EQ(fiveBack.GetName(), "Beach");
    EXPECT_EQ(fiveBack.GetUses(), 5);

    // Before 3.502 there is no uses line.
    LoadedFileVersion = "Moxel Version 3.501";
    DropZoneObject old;
    // Without a uses line the 10 after the team is already x. In the current layout it would be
    // taken as the uses and each later value would move up by one. The team 255 comes back as -1,
    // and the uses become -1 as well.
    ASSERT_TRUE(old.Read(Stream("Old\n255\n10\n1\n20\n0.5\n").get()));
    EXPECT_EQ(old.GetTeam(), -1);
    EXPECT_EQ(old.GetUses(), -1);
    EXPECT_EQ(old.GetWorldPosition().x, 10);
    EXPECT_EQ(old.GetRotation(), 0.5f);
}

// Snapping moves the object's position so that a corner of the given footprint meets the grid. x
// goes from 103 to 97.5 and z is already right at 50; the height is left alone.
TEST_F(MissionObjects, SnappingPutsTheFootprintCornerOnTheGrid) {
    const EntityType* bunker = Type("BUNKER");
    EntityObject building("B", bunker, GroundPoint{103, 4, 50}, 0, -1, 0, nullptr);
    building.SnapToSlopeGrid(bunker->Footprint(0));
    EXPECT_EQ(building.GetWorldPosition().x, 97.5f);
    EXPECT_EQ(building.GetWorldPosition().z, 50);
    EXPECT_EQ(building.GetWorldPosition().y, 4);
    // Turned by 90 degrees the footprint's sides change places.
    building.SetWorldPosition(103, 4, 50);
    // The turned footprint is passed in; the building itself keeps rotation 0. The start was put
    // back to 103, 50 first, since the earlier snap had moved it. Now x becomes 100 and z 47.5.
    building.SnapToSlopeGrid(bunker->Footprint(90));
    EXPECT_EQ(building.GetWorldPosition().x, 100);
    EXPECT_EQ(building.GetWorldPosition().z, 47.5f);
}

// HitTest has three outcomes: at 6.0 m it returns true, at 6.3 m it returns false but leaves the
// object in the pick as near candidate, and at 6.5 m it does neither.
TEST_F(MissionObjects, HitTestAndNearCandidate) {
    PositionObject marker(GroundPoint{1000, 0, 1000}, 0);
    struct Case {
        float metres;
        bool hit;
        bool near;
    } cases[] = {{6.0f, true, false}, {6.3f, false, true}, {6.5f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        // A fresh pick for each distance, as a near candidate stays in it from one HitTest to the
        // next. The check with two objects further down depends on just that.
        ObjectPick pick;
        const MapPoint p = WorldToMap(1000 + c.metres, 1000);
        EXPECT_EQ(marker.HitTest(p, pick), c.hit);
        EXPECT_EQ(pick.nearCandidate == &marker, c.near);
    }
    // The nearest of the near misses wins.
    PositionObject closer(GroundPoint{1012.56f, 0, 1000}, 0);
    ObjectPick pick;
    const MapPoint p = WorldToMap(1006.3f, 1000);
    EXPECT_FALSE(marker.HitTest(p, pick));
    // The marker is 6.3 m away and this one 6.26 m, so it takes the marker's place in the shared
    // pick.
    EXPECT_FALSE(closer.HitTest(p, pick));
    EXPECT_EQ(pick.nearCandidate, &closer);
}

// Objects enter the slope map on construction, copying, reading or a change of type, and leave it
// when they are destroyed or get a type that does not modify slopes. The map has to outlive them,
// hence the inner block.
TEST_F(MissionObjects, SlopeModifierTypesJoinTheSlopeMap) {
    std::unique_ptr<SlopeMap> slope = CreateSlopeMap();
    ASSERT_TRUE(slope);
    SetObjectWorld(nullptr, slope.get());
    {
        EntityObject building("B", Type("BUNKER"), GroundPoint{}, 0, -1, 0, nullptr);
        EntityObject tank("T", Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr);
        PropObject wall(Db().FindPropType("WALL"), GroundPoint{}, 0);
        PropObject tree(Db().FindPropType("TREE"), GroundPoint{}, 0);
        // The bunker and the wall count; the tank and the tree do not. From here: the building
        // becomes a tank, leaving 1; the tank becomes a bunker, 2; its copy makes 3; the object
        // read from text makes 4.
        EXPECT_EQ(slope->Modifiers().size(), 2u);
        building.SetEntityType(Type("Tank"));
        EXPECT_EQ(slope->Modifiers().size(), 1u);
        tank.SetEntityType(Type("BUNKER"));
        EntityObject copy(tank, "C");
        EXPECT_EQ(slope->Modifiers().size(), 3u);
        // New entries go to the end of the list, and the entry points to the copy, not to the
        // object it was made from.
        EXPECT_EQ(slope->Modifiers().back().object, &copy);
        // Read with such a type: in the slope map and snapped.
        EntityObject read;
        // The same x of 103 as in the snapping test, and again 97.5 comes out, so reading runs the
        // same snap without a separate call.
        ASSERT_TRUE(read.Read(Stream("R\nBUNKER\n3\n<no weapon>\n103\n0\n50\n0\n").get()));
        EXPECT_EQ(slope->Modifiers().size(), 4u);
        EXPECT_EQ(read.GetWorldPosition().x, 97.5f);
    }
    EXPECT_TRUE(slope->Modifiers().empty());
    ClearObjectWorld();
}

// Entities register themselves when built and deregister when destroyed, so the inner block alone
// changes the registry. The container starts with two entities, the affected one first.
TEST_F(MissionObjects, EntitiesLiveInTheEntityRegistry) {
    ScriptContainer& c = Container();
    ASSERT_EQ(c.Registry(RegistryKind::Entity).size(), 2u);
    EXPECT_EQ(c.FirstEntity(), c.Affected());
    {
        SquadObject squad("Scout 1", Type("Tank"), GroundPoint{}, 0, -1, 0, nullptr, 3);
        EXPECT_EQ(c.FindEntity("Scout 1"), &squad);
        // Indices start at 0, so an entity added behind the two existing ones gets 2.
        EXPECT_EQ(c.IndexOf(RegistryKind::Entity, &squad), 2);
        // Team -1 and no weapon stand for the type's defaults.
        EXPECT_EQ(squad.GetTeam(), 2);
        // The clone is registered under its new name at once. The caller owns it, so it leaves the
        // registry at the end of the block, just before the squad.
        auto copy = squad.Clone("Scout 2");
        EXPECT_TRUE(copy->IsSquad());
        EXPECT_EQ(c.FindEntity("Scout 2"), copy.get());
    }
    EXPECT_EQ(c.Registry(RegistryKind::Entity).size(), 2u);
    EXPECT_EQ(c.FindEntity("Scout 1"), nullptr);
}

TEST_F(MissionObjects, TheDiscImageLivesWithTheObjects) {
    // The container's own entities count as live objects too. They must go first, or the count
    // would not start at 0 and the image would already exist.
    DestroyScriptContainer();
    EXPECT_EQ(MissionObject::LiveObjectCount(), 0);
    EXPECT_EQ(MissionObject::DiscImage(), nullptr);
    {
        PositionObject a;
        // The first object creates the image and the last one to go frees it, so this pointer must
        // not be used after the block.
        const Bitmap16* disc = MissionObject::DiscImage();
        ASSERT_NE(disc, nullptr);
        EXPECT_EQ(disc->width, 128);
        EXPECT_EQ(disc->GetPixel(64, 64), Display::Pack(255, 255, 255));
        // The corners hold the colour key, which marks them as transparent, while the middle of
        // the left edge is white: the disc fills the whole width of 128.
        EXPECT_EQ(disc->GetPixel(0, 0), disc->colourKey);
        EXPECT_EQ(disc->GetPixel(127, 127), disc->colourKey);
        EXPECT_EQ(disc->GetPixel(0, 64), Display::Pack(255, 255, 255));
        PositionObject b;
        EXPECT_EQ(MissionObject::LiveObjectCount(), 2);
    }
    EXPECT_EQ(MissionObject::LiveObjectCount(), 0);
    EXPECT_EQ(MissionObject::DiscImage(), nullptr);
}

// Draws on a 64 x 64 bitmap that shows one corner of the map. The view holds pointers into the
// display, so the display is declared before it and goes after it.
class ObjectDrawing : public ScriptingWorld {
protected:
    ObjectDrawing() : display(64, 64) {
        view.target = &display.Screen();
        view.display = &display;
        // Powers of two keep the screen positions exact: 0.64 pixels a metre.
        view.scale = 4096;
        // 64 pixels at 0.64 a metre show 100 m each way. Centre lies 50 m in from the left and
        // from the top, so 50 * 0.64 = 32 on both axes; z shrinks as the screen's y grows.
        view.width = 64;
        view.height = 64;
        red = Display::Pack(255, 0, 0);
        white = Display::Pack(255, 255, 255);
        grey = Display::Pack(128, 128, 128);
        Db().EntityTypes()[2]->colour = red; // Tank
    }
    std::uint16_t At(int x, int y) const { return display.Screen().GetPixel(x, y); }
    // Looks for a single pixel of the colour. x1 and y1 are not part of the area, so 64 may be
    // passed as the limit of the bitmap.
    bool AnyIn(int x0, int y0, int x1, int y1, std::uint16_t colour) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }
    // An object at screen (32, 32).
    static GroundPoint Centre() { return GroundPoint{50, 0, kMapSize - 50}; }

    HeadlessDisplay display;
    ObjectView view;
    std::uint16_t red = 0, white = 0, grey = 0;
};

TEST_F(ObjectDrawing, DiscAndRotationLine) {
    // Labels are white like the rotation line, so they are switched off; white then comes from the
    // line.
    view.showObjectTypes = view.showObjectNames = false;
    EntityObject tank("T", Type("Tank"), Centre(), 0, -1, 0, nullptr);
    tank.Draw(false, view, true);
    // Pixel 26 is 6 from the centre and inside the disc, 22 is 10 away and outside. The line is 4
    // * 8 = 32 pixels long and so still covers y = 1.
    EXPECT_EQ(At(26, 32), red); // radius 8 pixels
    EXPECT_NE(At(22, 32), red);
    EXPECT_EQ(At(32, 28), white); // rotation 0 points up, 4 radii long
    EXPECT_EQ(At(32, 1), white);
    EXPECT_NE(At(44, 32), white);

    // Cleared between draws, since pixels left from the one before would make the next checks pass
    // or fail for the wrong reason.
    display.Screen().Fill(0);
    tank.SetRotationDegrees(90);
    tank.Draw(false, view, true);
    EXPECT_EQ(At(44, 32), white); // 90 degrees points right
    EXPECT_NE(At(32, 28), white);

    display.Screen().Fill(0);
    // The first argument draws the object in grey, and the line follows the disc's colour.
    tank.Draw(true, view, true);
    EXPECT_EQ(At(26, 32), grey);
    EXPECT_EQ(At(44, 32), grey);

    // Without the rotation flag, or with the toggle off, there is no line.
    display.Screen().Fill(0);
    tank.Draw(false, view, false);
    // The tank is still turned to 90 degrees, so its line would cross this pixel in white. Red
    // shows that it is missing inside the disc, and the area from x = 41 that it is missing
    // outside.
    EXPECT_EQ(At(38, 32), red);
    EXPECT_FALSE(AnyIn(41, 30, 64, 34, white));
}

TEST_F(ObjectDrawing, LabelsOnlyWellInsideTheView) {
    // The rotation line is white like the labels and is kept out, so any white pixel found below
    // belongs to a label.
    view.showObjectRotations = false;
    EntityObject tank("Scout", Type("Tank"), Centre(), 0, -1, 0, nullptr);
    tank.Draw(false, view, true);
    EXPECT_TRUE(AnyIn(32, 32, 64, 40, white)); // type label
    EXPECT_TRUE(AnyIn(32, 42, 64, 50, white)); // name label 10 pixels down

    display.Screen().Fill(0);
    view.showObjectTypes = false;
    tank.Draw(false, view, true);
    // The name takes the type label's place.
    EXPECT_TRUE(AnyIn(32, 32, 64, 40, white));
    EXPECT_FALSE(AnyIn(32, 42, 64, 50, white));

    // Too near the edge of the map for labels: only the disc.
    display.Screen().Fill(0);
    view.showObjectTypes = true;
    // 7.8125 m * 0.64 = 5 pixels from the left and top edges, which is the red pixel checked
    // below.
    EntityObject edge("Edge", Type("Tank"), GroundPoint{7.8125f, 0, kMapSize - 7.8125f}, 0, -1, 0,
                      nullptr);
    edge.Draw(false, view, true);
    EXPECT_EQ(At(5, 5), red);
    EXPECT_FALSE(AnyIn(0, 0, 64, 64, white));
}

TEST_F(ObjectDrawing, PositionMarkerAndRangeCircle) {
    // With rotation 0 the line would run up from the centre and could turn (32, 20) white without
    // any circle.
    view.showObjectRotations = false;
    PositionObject point(Centre(), 20);
    point.Draw(false, view, true);
    const std::uint16_t blue = Display::Pack(0, 128, 255);
    EXPECT_EQ(At(29, 32), blue);  // 4 pixel marker
    // 20 * 0.64 = 12.8, which lands on pixel 12 from the centre: 44 to the right, 20 to the left
    // and at the top. Pixel 38, between marker and circle, is not white because the range is an
    // outline.
    EXPECT_EQ(At(44, 32), white); // 20 m range: 12 pixels
    EXPECT_EQ(At(32, 20), white);
    EXPECT_EQ(At(20, 32), white);
    EXPECT_NE(At(38, 32), white);

    display.Screen().Fill(0);
    point.Draw(true, view, true);
    EXPECT_EQ(At(44, 32), grey);
    EXPECT_EQ(At(29, 32), grey);
}

} // namespace
} // namespace moxel::test
