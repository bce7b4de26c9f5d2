// Point lists and the two orders: text forms, older layouts, tying, values, map editing and
// drawing.

#include "ScriptingTestSupport.h"

#include "imaging/Display.h"
#include "imaging/HeadlessDisplay.h"
#include "scripting/DirectOrder.h"
#include "scripting/EntityObject.h"
#include "scripting/FallbackOrder.h"
#include "vocabulary/Types.h"

namespace moxel::test {
namespace {

// The two entities register themselves under their names, which is how Tie finds "Scout 1" and
// "Depot" in the records below. As members they outlive the orders a test makes as locals, so no
// order is left pointing to a destroyed entity.
class Orders : public ScriptingWorld {
protected:
    Orders()
        : scout("Scout 1", Type("Tank"), GroundPoint{100, 0, 100}, 0, -1, 0, nullptr),
          depot("Depot", Type("BUNKER"), GroundPoint{300, 0, 100}, 0, -1, 0, nullptr) {}

    // Works for both order classes, as it needs no more than a Write that takes a RecordWriter.
    template <class T> static std::string WrittenBy(const T& thing) {
        RecordWriter out;
        thing.Write(out);
        return out.Contents();
    }
    EntityObject scout;
    EntityObject depot;
};

// Each writer is paired with its reader by member pointers. The forms drop different things: the
// height is in the three-value form and the range in the form with range, while the single forms
// take the first of the two points and WriteCounted writes both.
TEST_F(Orders, PointListForms) {
    PointList list(PointList::kSeveralPoints);
    list.Append(GroundPoint{1, 2, 3}, 50);
    list.Append(GroundPoint{4, 5, 6}, 0);
    struct Case {
        void (PointList::*write)(RecordWriter&) const;
        void (PointList::*read)(std::FILE*);
        const char* text;
    } cases[] = {
        {&PointList::WritePoint2, &PointList::ReadPoint2,
         "\t\t//point\n\t\t1.000000\n\t\t3.000000\n"},
        {&PointList::WritePoint3, &PointList::ReadPoint3,
         "\t\t//point\n\t\t1.000000\n\t\t2.000000\n\t\t3.000000\n"},
        {&PointList::WritePointWithRange, &PointList::ReadPointWithRange,
         "\t\t//point\n\t\t1.000000\n\t\t3.000000\n\t\t//range\n\t\t50.000000\n"},
        {&PointList::WriteCounted, &PointList::ReadCounted,
         "\t\t//number of points\n\t\t2\n\t\t//point\n\t\t1.000000\n\t\t3.000000\n"
         "\t\t//point\n\t\t4.000000\n\t\t6.000000\n"},
    };
    for (const Case& c : cases) {
        RecordWriter out;
        (list.*c.write)(out);
        EXPECT_EQ(out.Contents(), c.text);
        PointList back;
        (back.*c.read)(Stream(c.text).get());
        // Compares text, not points, so what a form leaves out, such as the height of 2, does not
        // count as a difference.
        RecordWriter again;
        (back.*c.write)(again);
        EXPECT_EQ(again.Contents(), c.text);
    }
    // The count in the file is not believed blindly: 0 and -3 give no points, and a thousand
    // million stops when the text runs out, after the one point that is there.
    for (const char* text : {"0\n1\n2\n", "-3\n1\n2\n", "1000000000\n1\n2\n"}) {
        PointList counted;
        counted.ReadCounted(Stream(text).get());
        EXPECT_EQ(counted.Count(), text[0] == '1' ? 1u : 0u) << text;
    }
    // A single-point form without a point cannot be written whole.
    PointList empty;
    RecordWriter out;
    // The writer marks the whole record as left out and its contents are empty, so not even the
    // comment line remains.
    empty.WritePoint2(out);
    EXPECT_TRUE(out.IsLeftOut());
    EXPECT_EQ(out.Contents(), "");
}

// The mode decides what a click does. With a single point the second call moves the first one, to
// 0.5 * 6400 = 3200; with several points it appends.
TEST_F(Orders, PointListMapEditing) {
    PointList single(PointList::kSinglePoint);
    single.AddOrMovePoint(MapPoint{0.25f, 0.5f});
    single.AddOrMovePoint(MapPoint{0.5f, 0.5f});
    ASSERT_EQ(single.Count(), 1u);
    EXPECT_EQ(single.FirstPoint()->GetWorldPosition().x, 3200);

    PointList route(PointList::kSeveralPoints);
    route.AddOrMovePoint(MapPoint{0.25f, 0.5f});
    route.AddOrMovePoint(MapPoint{0.5f, 0.5f});
    EXPECT_EQ(route.Count(), 2u);
    // 6.3 m off the second point: its near candidate.
    const MapPoint nearSecond = WorldToMap(3206.3f, 3200);
    // 6.3 m is outside the direct hit but close enough for a near candidate, and PointAt falls
    // back on that. The first point, at x = 1600, is far away.
    EXPECT_EQ(route.PointAt(nearSecond), route.Points()[1].get());
    EXPECT_TRUE(route.DeletePointAt(nearSecond));
    EXPECT_EQ(route.Count(), 1u);
    // Nothing lies near this spot, so the call returns false.
    EXPECT_FALSE(route.DeletePointAt(MapPoint{0.9f, 0.9f}));

    // Replaces the whole list: the point that was left over is gone and exactly these two come
    // back, their ranges of 5 and 0 included.
    route.SetRoute({RoutePoint{1, 0, 2, 5}, RoutePoint{3, 0, 4, 0}});
    EXPECT_EQ(route.Route(), (std::vector<RoutePoint>{{1, 0, 2, 5}, {3, 0, 4, 0}}));
}

// Reading stores names and Tie turns them into entities, so Tie is called after Read. Writing uses
// the current layout whatever version the order came from.
TEST_F(Orders, DirectOrderLayouts) {
    LoadedFileVersion = "Moxel Version 3.250";
    DirectOrder old;
    // In this older layout the target follows the type directly. It is written back with a count
    // of 1 in front.
    old.Read(Stream("Scout 1\nATTACK\nDepot\n").get());
    // Needed before the next records: they have a count line, which the old layout would take for
    // a target's name.
    ResetLoadedFileVersion();
    EXPECT_TRUE(old.Tie());
    EXPECT_EQ(WrittenBy(old), "\t\t//source entity\n\t\tScout 1\n\t\t//direct order type\n"
                              "\t\tATTACK\n\t\t//number of entities\n\t\t1\n"
                              "\t\t//target entity\n\t\tDepot\n\n");

    DirectOrder move;
    // MOVE carries a point of x and z in place of a target list, and no count.
    const std::string moveText = "\t\t//source entity\n\t\tScout 1\n\t\t//direct order type\n"
                                 "\t\tMOVE\n\t\t//point\n\t\t10.000000\n\t\t20.000000\n\n";
    move.Read(Stream(moveText).get());
    EXPECT_TRUE(move.Tie());
    EXPECT_EQ(WrittenBy(move), moveText);
    EXPECT_EQ(move.EntityName(), "Scout 1");

    // A missing target fails the tie; it keeps its name and its place, and the targets that
    // exist are tied.
    DirectOrder guard;
    // The type is read in any case and written in capitals, as "guard" comes out as GUARD.
    guard.Read(Stream("Scout 1\nguard\n3\nPhantom\nDepot\nGhost\n").get());
    EXPECT_FALSE(guard.Tie());
    // The missing targets stay as null so that places and names still match; TiedTargets leaves
    // them out, which shortens the list from three to one.
    EXPECT_EQ(guard.GetTargets(), (std::vector<EntityObject*>{nullptr, &depot, nullptr}));
    EXPECT_EQ(guard.TiedTargets(), std::vector<EntityObject*>{&depot});
    const std::string guardText = "\t\t//source entity\n\t\tScout 1\n\t\t//direct order type\n"
                                  "\t\tGUARD\n\t\t//number of entities\n\t\t3\n"
                                  "\t\t//target entity\n\t\tPhantom\n"
                                  "\t\t//target entity\n\t\tDepot\n"
                                  "\t\t//target entity\n\t\tGhost\n\n";
    EXPECT_EQ(WrittenBy(guard), guardText);
    // Tie tells of a missing target through its return value and puts out no message itself.
    EXPECT_TRUE(messages.entries.empty());
    // Through the editor, which lists only the targets that exist: given back as they were,
    // the names stay; another choice replaces the list.
    ActionValues values;
    guard.GetValues(values);
    EXPECT_EQ(values.GetNamedObjects(), std::vector<RegistryItem*>{&depot});
    // The list given back equals the tied targets, so it counts as unchanged and Phantom and Ghost
    // survive. Taking it as a new list would lose both names on the next save.
    EXPECT_TRUE(guard.PutValues(values));
    EXPECT_EQ(WrittenBy(guard), guardText);
    // This differs from the tied list, so all three old entries go and the count written becomes
    // 2.
    values.SetNamedObjects({&depot, &scout});
    EXPECT_TRUE(guard.PutValues(values));
    EXPECT_EQ(guard.GetTargets(), (std::vector<EntityObject*>{&depot, &scout}));
    EXPECT_NE(WrittenBy(guard).find("\t\t2\n\t\t//target entity\n\t\tDepot\n"
                                    "\t\t//target entity\n\t\tScout 1\n"),
              std::string::npos);

    // An unknown type still ties its source and writes back under the invalid name.
    DirectOrder unknown;
    // Neither the entity nor the order type exists here. The source name is still written back,
    // followed by the name for the stored type, with no point or target part after it.
    unknown.Read(Stream("Nobody\nRETREAT\nnext\n").get());
    EXPECT_FALSE(unknown.Tie());
    EXPECT_EQ(WrittenBy(unknown), "\t\t//source entity\n\t\tNobody\n\t\t//direct order type\n\t\t" +
                                      Types::NameForDirectOrderType(unknown.GetOrderType()) +
                                      "\n\n");
}

// Goes through ActionValues as the editor does: GetValues fills it from the order, PutValues takes
// it back and returns false when something the order needs is not there.
TEST_F(Orders, DirectOrderValuesAndRelease) {
    DirectOrder order;
    order.Read(Stream("Scout 1\nMOVE\n10\n20\n").get());
    order.Tie();
    ActionValues values;
    order.GetValues(values);
    EXPECT_EQ(values.GetEntity(), &scout);
    EXPECT_EQ(values.GetPosition().z, 20);
    // Left through "Graphic": the position fields do not count and the point stays.
    values.SetPosition(GroundPoint{500, 0, 600});
    values.SetPositionGiven(false);
    EXPECT_TRUE(order.PutValues(values));
    EXPECT_EQ(order.Points().FirstPoint()->GetWorldPosition().x, 10);
    values.SetPositionGiven(true);
    // The same 500 and 600 as before, but now marked as given, so x goes from 10 to 500.
    order.PutValues(values);
    EXPECT_EQ(order.Points().FirstPoint()->GetWorldPosition().x, 500);

    values.SetDirectOrderType(DirectOrderType::Attack);
    values.SetNamedObjectKind(RegistryKind::Entity);
    // The same entity may stand in the list twice; the list keeps both entries.
    values.SetNamedObjects({&depot, &depot});
    EXPECT_TRUE(order.PutValues(values));
    EXPECT_EQ(order.GetTargets().size(), 2u);
    // Both the source and the targets count as references; an entity that is neither does not.
    EXPECT_TRUE(order.RefersToEntity(&depot));
    EXPECT_TRUE(order.RefersToEntity(&scout));
    EXPECT_FALSE(order.RefersToEntity(Container().Affected()));

    values.SetEntity(nullptr);
    EXPECT_FALSE(order.PutValues(values));
    // An order whose entity went in the editor keeps the name it was read with.
    EXPECT_EQ(order.EntityName(), "Scout 1");
}

// Each order type has its own tail after the type line: PATROL a counted list of points, SCOUT one
// point and a range, FOLLOW a target's name and a range.
TEST_F(Orders, FallbackOrderLayouts) {
    const std::string patrol = "\t\t//entity\n\t\tScout 1\n\t\t//fallback order type\n"
                               "\t\tPATROL\n\t\t//number of points\n\t\t2\n\t\t//point\n"
                               "\t\t100.000000\n\t\t200.000000\n\t\t//point\n\t\t300.000000\n"
                               "\t\t200.000000\n\n";
    // The range of 75 follows the point with no comment line of its own, unlike the range of a
    // point list or of a FOLLOW order.
    const std::string scoutText = "\t\t//entity\n\t\tScout 1\n\t\t//fallback order type\n"
                                  "\t\tSCOUT\n\t\t//point\n\t\t100.000000\n\t\t200.000000\n"
                                  "\t\t75.000000\n\n";
    const std::string follow = "\t\t//entity\n\t\tScout 1\n\t\t//fallback order type\n"
                               "\t\tFOLLOW\n\t\t//target entity\n\t\tDepot\n\t\t//range\n"
                               "\t\t40.000000\n\n";
    for (const std::string* text : {&patrol, &scoutText, &follow}) {
        FallbackOrder order;
        order.Read(Stream(*text).get());
        EXPECT_TRUE(order.Tie());
        EXPECT_EQ(WrittenBy(order), *text);
    }
    // The range of a scout order may follow a "//range" comment of another writer.
    FallbackOrder commented;
    // Comment lines are skipped on reading, so the 75 is still taken as the range and not lost
    // behind the comment.
    commented.Read(Stream("Scout 1\nSCOUT\n100\n200\n//range\n75\n").get());
    EXPECT_EQ(commented.Points().FirstPoint()->GetRadius(), 75);
    EXPECT_EQ(commented.Points().GetMode(), PointList::kSinglePoint);

    FallbackOrder lost;
    // The missing target is enough to fail the tie, although the entity itself exists.
    lost.Read(Stream("Scout 1\nFOLLOW\nGhost\n40\n").get());
    EXPECT_FALSE(lost.Tie());
}

TEST_F(Orders, FallbackOrderValuesAndRelease) {
    FallbackOrder order;
    order.Read(Stream("Scout 1\nPATROL\n2\n100\n200\n300\n200\n").get());
    order.Tie();
    // Reading a PATROL order puts its list into the mode for several points. The order type sets
    // this mode, as the change to StandGround below shows.
    EXPECT_EQ(order.Points().GetMode(), PointList::kSeveralPoints);
    ActionValues values;
    order.GetValues(values);
    EXPECT_EQ(values.GetRoute().size(), 2u);

    values.SetFallbackOrderType(FallbackOrderType::StandGround);
    values.SetPosition(GroundPoint{50, 0, 60});
    // Going from PATROL to StandGround cuts the route of two points down to the one position
    // given.
    EXPECT_TRUE(order.PutValues(values));
    EXPECT_EQ(order.Points().GetMode(), PointList::kSinglePoint);
    EXPECT_EQ(order.Points().Count(), 1u);
    // The list is now in single mode, so this moves the point. In the patrol's mode there would be
    // two.
    order.Points().AddOrMovePoint(WorldToMap(70, 80));
    EXPECT_EQ(order.Points().Count(), 1u);

    values.SetFallbackOrderType(FallbackOrderType::Follow);
    values.SetSecondEntity(nullptr);
    // A FOLLOW order needs a second entity, so the values are refused until one is set.
    EXPECT_FALSE(order.PutValues(values));
    values.SetSecondEntity(&depot);
    values.SetRange(25);
    EXPECT_TRUE(order.PutValues(values));
    EXPECT_TRUE(order.RefersToEntity(&depot));

    // A target kept from an earlier FOLLOW does not hold the order.
    values.SetFallbackOrderType(FallbackOrderType::Scout);
    order.PutValues(values);
    EXPECT_FALSE(order.RefersToEntity(&depot));
    // The values still name the depot as second entity, but a SCOUT order has no use for a target
    // and drops it. Otherwise the depot would still count as referred to.
    EXPECT_EQ(order.GetTarget(), nullptr);
    EXPECT_TRUE(order.RefersToEntity(&scout));
}

// The same 64 x 64 view and scale as in the object drawing tests, with rotation lines off because
// they are white like the first half of a direct order's line.
class OrderDrawing : public Orders {
protected:
    OrderDrawing() : display(64, 64) {
        view.target = &display.Screen();
        view.display = &display;
        view.scale = 4096;
        view.width = view.height = 64;
        view.showObjectRotations = false;
    }
    std::uint16_t At(int x, int y) const { return display.Screen().GetPixel(x, y); }
    // World point of screen pixel (x, y).
    static GroundPoint World(float x, float y) {
        // The inverse of the view: one pixel is 6400 / 4096 = 1.5625 m. Pixel (32, 8) gives x = 50
        // and z = 6400 - 12.5 = 6387.5.
        return GroundPoint{x * kMapSize / 4096, 0, kMapSize - y * kMapSize / 4096};
    }
    HeadlessDisplay display;
    ObjectView view;
};

// The three points form a right-angled triangle, so a pixel halfway along each side is enough to
// show that it was drawn. (32, 32) lies on the diagonal from the third point back to the first.
TEST_F(OrderDrawing, RoutesAreNumberedAndClosed) {
    PointList route(PointList::kSeveralPoints);
    route.Append(World(8, 8), 0);
    route.Append(World(56, 8), 0);
    route.Append(World(56, 56), 0);
    view.showObjectTypes = false;
    const PointList::DrawResult r = route.Draw("WAYPOINT", false, view);
    EXPECT_TRUE(r.drawn);
    EXPECT_EQ(r.firstScreen.x, 8);
    // Drawing also names the points, counting from 0. A list of one point gets the bare name, as
    // the next list shows.
    EXPECT_EQ(route.Points()[0]->GetName(), "WAYPOINT0");
    EXPECT_EQ(route.Points()[2]->GetName(), "WAYPOINT2");
    const std::uint16_t green = Display::Pack(0, 255, 0);
    EXPECT_EQ(At(32, 8), green);  // first leg
    EXPECT_EQ(At(56, 32), green); // second leg
    EXPECT_EQ(At(32, 32), green); // closing line back to the first point

    PointList one;
    one.Append(World(32, 32), 0);
    one.Draw("WAYPOINT", true, view);
    EXPECT_EQ(one.FirstPoint()->GetName(), "WAYPOINT");
    PointList none;
    // An empty list reports that nothing was drawn, so a caller can tell that firstScreen has no
    // point behind it.
    EXPECT_FALSE(none.Draw("WAYPOINT", false, view).drawn);
}

TEST_F(OrderDrawing, DirectOrderLegs) {
    view.showObjectTypes = view.showObjectNames = false;
    // The source is at y = 8 and the point at y = 56, so the line runs straight down x = 32 and
    // changes colour at its midpoint, y = 32.
    EntityObject source("S", Type("Tank"), World(32, 8), 0, -1, 0, nullptr);
    DirectOrder order;
    order.SetSource(&source);
    order.SetOrderType(DirectOrderType::Move);
    order.Points().SetOnePoint(World(32, 56));
    order.Draw(false, view);
    EXPECT_EQ(At(32, 20), Display::Pack(255, 255, 255)); // first half white
    EXPECT_EQ(At(32, 48), Display::Pack(0, 255, 0));     // second half green
    // "MOVE" at the midpoint.
    int white = 0;
    // Starts at x = 34 to stay clear of the line itself at x = 32, so the white pixels counted are
    // those of the text.
    for (int y = 32; y < 40; ++y)
        for (int x = 34; x < 56; ++x)
            white += At(x, y) == Display::Pack(255, 255, 255);
    EXPECT_GT(white, 10);
    EXPECT_EQ(order.Points().FirstPoint()->GetName(), "POSITION");

    order.SetSource(Container().Affected());
    // The name is set during drawing and follows the current source, so the order has to be drawn
    // again before the new name can be checked.
    order.Draw(false, view);
    EXPECT_EQ(order.Points().FirstPoint()->GetName(), "POSITION (AFFECTED)");

    // Nothing while order points are hidden.
    display.Screen().Fill(0);
    view.showOrderPoints = false;
    order.Draw(false, view);
    EXPECT_EQ(At(32, 48), 0);
}

// The line joins (8, 8) and (56, 56), so its middle is (32, 32). The order is built by its
// setters, without Read or Tie.
TEST_F(OrderDrawing, FallbackOrderLine) {
    view.showObjectTypes = view.showObjectNames = false;
    EntityObject entity("E", Type("Tank"), World(8, 8), 0, -1, 0, nullptr);
    EntityObject target("F", Type("Tank"), World(56, 56), 0, -1, 0, nullptr);
    FallbackOrder order;
    order.SetEntity(&entity);
    order.SetTarget(&target);
    order.SetOrderType(FallbackOrderType::Follow);
    order.Draw(false, view);
    EXPECT_EQ(At(32, 32), Display::Pack(255, 0, 255));
    display.Screen().Fill(0);
    // As with single objects, the first argument turns the whole drawing grey, here in place of
    // the line's own colour.
    order.Draw(true, view);
    EXPECT_EQ(At(32, 32), Display::Pack(128, 128, 128));
}

} // namespace
} // namespace moxel::test
