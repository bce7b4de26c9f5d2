/*
 * Checks the slope map, which sorts cells into classes 0 to 3 by how far their corner heights
 * differ and lets registered objects stamp a class over them. The computation tests hand
 * ComputeSlopeMap a height image, a playfield origin and an aspect, then compare the cells read
 * back with a slow second classification or with cells worked out by hand. The modifier tests
 * register objects by pointer, so an object has to stay in place while the map may still read it.
 * Packing, the written file and drawing are checked on top of the same stamped cells.
 */
#include "terrain/SlopeMap.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "support/TempDir.h"
#include "terrain/Playfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace moxel {
namespace {

constexpr float kPi = 3.14159f;

// The overrides read plain public fields at each call, so a test can move an object after
// registering it and the map sees the new position on its next read.
class TestObject : public SlopeModifierObject {
public:
    MapPoint SlopeModifierPosition() const override { return position; }
    float SlopeModifierRotation() const override { return rotation; }
    const EntityType* SlopeModifierEntityType() const override { return entity; }
    const PropType* SlopeModifierPropType() const override { return prop; }

    MapPoint position{0.5f, 0.5f};
    float rotation = 0;
    const EntityType* entity = nullptr;
    const PropType* prop = nullptr;
};

// The tests count on a new 8-bit image being filled with 0, so untouched pixels are level ground
// and one written pixel is a lone peak.
std::unique_ptr<Image> FlatHeights() {
    return Image::Create8(kHeightMapSide, kHeightMapSide);
}

// Bounding box and count of the cells of one class.
struct Stamp {
    int count = 0;
    int columns = 0;
    int rows = 0;
};

// Indexes by kSlopeMapSide, so the cells have to come from a map of the default side; those of a
// 512-wide map would be read past their end.
Stamp StampOf(const std::vector<std::uint8_t>& cells, std::uint8_t slopeClass) {
    Stamp s;
    // The bounds start inside out, so the first match sets all four.
    int x0 = kSlopeMapSide, x1 = -1, y0 = kSlopeMapSide, y1 = -1;
    for (int y = 0; y < kSlopeMapSide; ++y) {
        for (int x = 0; x < kSlopeMapSide; ++x) {
            if (cells[std::size_t(y) * kSlopeMapSide + x] != slopeClass)
                continue;
            ++s.count;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // Without a match x1 - x0 + 1 would be -1 - 1024 + 1 = -1024, so an empty result is given as
    // 0.
    s.columns = s.count ? x1 - x0 + 1 : 0;
    s.rows = s.count ? y1 - y0 + 1 : 0;
    return s;
}

// The classification written plainly: every sample through HeightAt into one buffer, then
// the largest minus the smallest of each cell's four samples.
std::vector<std::uint8_t> PlainSlopeCells(const Image& heights, int width, MapPoint origin,
                                          float aspect) {
    // Origin and extent are cut to whole cells separately. At width 512, u = 0.3137 and aspect 0.3
    // give 160 + 153 = 313, while cutting the sum 314.2 would give 314.
    const auto trunc = [](float v) { return std::int64_t(v); };
    std::int64_t x0 = trunc(float(width) * origin.u);
    // The origin is the south-west corner and rows count from the north, so v gives the end row
    // and the aspect reaches up from it. The default playfield at width 1024 has y1 = 944 and y0 =
    // 944 - 864 = 80.
    std::int64_t y1 = trunc(float(width) * origin.v);
    std::int64_t y0 = y1 - trunc(float(width) * aspect);
    // Taken from x0 before clamping, so a playfield that starts west of the map is cut and not
    // shifted: u = -0.25 with aspect 2 runs from -256 to 1792 at width 1024 and becomes 0 to 1024.
    std::int64_t x1 = x0 + trunc(float(width) * aspect);
    x0 = std::clamp<std::int64_t>(x0, 0, width);
    // x0 as the lower bound keeps the column count from going negative, which would wrap to a huge
    // size_t. Aspect -1 at u = 0.5 gives x0 = 512 and x1 = -512, which is raised to 512: no
    // columns.
    x1 = std::clamp<std::int64_t>(x1, x0, width);
    y0 = std::clamp<std::int64_t>(y0, 0, width);
    y1 = std::clamp<std::int64_t>(y1, y0, width);
    const std::size_t columns = std::size_t(x1 - x0), rows = std::size_t(y1 - y0);
    const float cell = kMapSize / float(width);
    std::vector<float> samples(columns * rows);
    // Heights are sampled two rows north of the cell they classify: at width 1024, row 514 reads
    // 512 * 6.25 = 3200 m, which is height row 256. For rows 0 and 1 the coordinate is negative
    // and HeightAt reads at 0.
    for (std::size_t j = 0; j < rows; ++j)
        for (std::size_t i = 0; i < columns; ++i)
            samples[j * columns + i] = HeightAt(heights, cell * float(x0 + std::int64_t(i)),
                                                cell * float(y0 + std::int64_t(j) - 2));
    // Cells outside the playfield keep this value, so an empty playfield leaves the whole map
    // impassable.
    std::vector<std::uint8_t> cells(std::size_t(width) * std::size_t(width), kSlopeImpassable);
    for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t i = 0; i < columns; ++i) {
            const float h = samples[j * columns + i];
            // At the last column or row a missing neighbour takes the cell's own height, so ground
            // beyond the playfield adds nothing to the difference.
            const float e = i + 1 < columns ? samples[j * columns + i + 1] : h;
            const float s = j + 1 < rows ? samples[(j + 1) * columns + i] : h;
            const float se =
                i + 1 < columns && j + 1 < rows ? samples[(j + 1) * columns + i + 1] : h;
            cells[std::size_t(y0 + std::int64_t(j)) * std::size_t(width) + std::size_t(x0) + i] =
                SlopeClassFor(std::max({h, e, s, se}) - std::min({h, e, s, se}));
        }
    }
    return cells;
}

// The computed map (by way of sums of corner heights where the samples fall on half cells,
// by interpolation elsewhere) against the plain classification, over height maps with every
// size of step, several playfields and map sides that take either way.
TEST(SlopeMapTest, ClassesMatchThePlainComputation) {
    std::vector<std::unique_ptr<Image>> maps;
    maps.push_back(FlatHeights());
    auto noise = FlatHeights();
    // A multiplicative hash: neighbouring pixels differ widely, yet each run gets the same image.
    for (std::size_t i = 0; i < noise->ByteCount(); ++i)
        noise->pixels[i] = std::uint8_t((i * 2654435761u) >> 24);
    maps.push_back(std::move(noise));
    // Gentle noise: neighbouring heights differ by 0-11, around every threshold.
    auto gentle = FlatHeights();
    // Shifting the wrapped 32-bit product by 29 leaves 0 to 7, so the sum is at most 100 + 11 + 7
    // = 118 and fits the byte.
    for (int y = 0; y < kHeightMapSide; ++y)
        for (int x = 0; x < kHeightMapSide; ++x)
            *gentle->PixelAt(x, y) =
                std::uint8_t(100 + (x * 7 + y * 3) % 12 + ((x * y * 2654435761u) >> 29));
    maps.push_back(std::move(gentle));
    auto edges = FlatHeights();
    // A staircase rising by 1 every 40 columns, from 0 to 12, beside cliffs of 255 along the west,
    // east and south borders.
    for (int y = 0; y < kHeightMapSide; ++y)
        for (int x = 0; x < kHeightMapSide; ++x)
            *edges->PixelAt(x, y) = (x > 500 || y > 505 || x < 3) ? 255 : std::uint8_t(x / 40);
    maps.push_back(std::move(edges));
    maps.push_back(Image::Create8(256, 256)); // not a height image: every height 0
    struct Field {
        MapPoint origin;
        float aspect;
    };
    const Playfield standard = PlayfieldOf(EnvironmentSettings{});
    // In turn: the default, the whole map, one at uneven fractions, one reaching past the map on
    // all sides, one cut at the north and east, and one whose negative aspect leaves no cells.
    const Field fields[] = {{standard.OriginUV(), standard.AspectU()},
                            {{0.0f, 1.0f}, 1.0f},
                            {{0.3137f, 0.777f}, 0.3f},
                            {{-0.25f, 1.5f}, 2.0f},
                            {{0.9f, 0.05f}, 0.5f},
                            {{0.5f, 0.5f}, -1.0f}};
    // Sides 1024 and 512 have cells of 6.25 m and 12.5 m, so samples fall on half or whole height
    // cells. Side 1000 has 6.4 m, or 0.512 of a height cell, and needs interpolation.
    for (int width : {kSlopeMapSide, 512, 1000}) {
        auto map = CreateSlopeMap(width, width);
        ASSERT_TRUE(map);
        for (std::size_t m = 0; m < maps.size(); ++m) {
            for (const Field& f : fields) {
                SCOPED_TRACE(std::to_string(width) + " map " + std::to_string(m) + " at " +
                             std::to_string(f.origin.u) + "," + std::to_string(f.origin.v));
                ASSERT_TRUE(map->ComputeSlopeMap(*maps[m], f.origin, f.aspect));
                const std::vector<std::uint8_t> cells = map->StampedCells();
                ASSERT_EQ(cells, PlainSlopeCells(*maps[m], width, f.origin, f.aspect));
                const Bitmap16& surface = map->Surface();
                for (int i = 0; i < width * width; ++i)
                    ASSERT_EQ(surface.pixels[i], map->ClassColour(cells[std::size_t(i)])) << i;
            }
        }
    }
}

// The map works a computation out when it is read, from the heights as they were when it
// was asked for; a computation replaced before anyone read it leaves no trace.
TEST(SlopeMapTest, ComputationUsesTheHeightsAsTheyWere) {
    auto map = CreateSlopeMap();
    auto heights = FlatHeights();
    const Playfield playfield = PlayfieldOf(EnvironmentSettings{});
    *heights->PixelAt(256, 256) = 200;
    // Replaced by the next request before any read, so this peak must not show in the cells.
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
    // The image passed here is a temporary that is gone after this statement, while the cells are
    // read later, so the map can't rely on the caller's image.
    ASSERT_TRUE(map->ComputeSlopeMap(*FlatHeights(), MapPoint{0.25f, 0.75f}, 0.5f));
    *heights->PixelAt(256, 256) = 0;
    EXPECT_EQ(map->StampedCells(),
              PlainSlopeCells(*FlatHeights(), kSlopeMapSide, MapPoint{0.25f, 0.75f}, 0.5f));
    *heights->PixelAt(256, 256) = 200;
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
    // Worked out while the peak is still there, since the ground is levelled again before the map
    // is read.
    const auto expected =
        PlainSlopeCells(*heights, kSlopeMapSide, playfield.OriginUV(), playfield.AspectU());
    *heights->PixelAt(256, 256) = 0;
    // Height column 256 is slope column 512, and height row 256 belongs to slope row 514 because
    // of the two-row shift.
    EXPECT_EQ(map->Cell(512, 514), kSlopeImpassable);
    EXPECT_EQ(map->StampedCells(), expected);
}

TEST(SlopeMapTest, CreatesFlatMapWithClassColours) {
    auto map = CreateSlopeMap(kSlopeMapSide, kSlopeMapSide);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Width(), 1024);
    EXPECT_EQ(map->Height(), 1024);
    EXPECT_EQ(map->Cell(0, 0), 0);
    EXPECT_EQ(map->Cell(1023, 1023), 0);
    EXPECT_EQ(map->ClassColour(0), Display::Pack(0, 127, 5));
    EXPECT_EQ(map->ClassColour(1), Display::Pack(111, 174, 2));
    EXPECT_EQ(map->ClassColour(2), Display::Pack(231, 142, 0));
    EXPECT_EQ(map->ClassColour(3), Display::Pack(235, 49, 0));
    EXPECT_EQ(map->Surface().GetPixel(500, 500), map->ClassColour(0));

    // A refused size gives an empty pointer. 1022 is not a multiple of four, unlike 512, 1000 and
    // 1024, which these tests expect to be taken.
    EXPECT_FALSE(CreateSlopeMap(0, 1024));
    EXPECT_FALSE(CreateSlopeMap(1022, 1024));
}

TEST(SlopeMapTest, FlatMapIsFlatInsideTheDefaultPlayfieldOnly) {
    auto map = CreateSlopeMap();
    auto heights = FlatHeights();
    const Playfield playfield;
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // 500 / 6.25 = 80 is the first cell inside and 5900 / 6.25 = 944 the first one past
            // the end. The rim itself adds no step, so the class goes straight from 3 to 0 between
            // cells 79 and 80.
            const bool inside = x >= 80 && x <= 943 && y >= 80 && y <= 943;
            ASSERT_EQ(map->Cell(x, y), inside ? 0 : 3) << x << "," << y;
        }
    }
    EXPECT_EQ(map->Surface().GetPixel(79, 500), map->ClassColour(3));
    EXPECT_EQ(map->Surface().GetPixel(80, 500), map->ClassColour(0));
}

TEST(SlopeMapTest, PlayfieldBeyondTheMapIsCutToIt) {
    auto map = CreateSlopeMap();
    auto heights = FlatHeights();
    // Columns run from -512 to 2560 and rows from -1536 to 1536, so the cut leaves the full map
    // and both corners are flat.
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, MapPoint{-0.5f, 1.5f}, 3.0f));
    EXPECT_EQ(map->Cell(0, 0), 0);
    EXPECT_EQ(map->Cell(1023, 1023), 0);
    // The flat cells of the previous computation have to give way to impassable ones, because this
    // playfield is empty.
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, MapPoint{0.5f, 0.5f}, -1.0f));
    EXPECT_EQ(map->Cell(512, 512), 3);
}

TEST(SlopeMapTest, ClassThresholds) {
    const struct {
        float d;
        int slopeClass;
    } cases[] = {{0, 0}, {3.99f, 0}, {4, 1}, {5.99f, 1}, {6, 2}, {9.99f, 2}, {10, 3}, {200, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(SlopeClassFor(c.d), c.slopeClass) << c.d;
}

// A step of s metres between height columns 255 and 256 puts neighbouring slope samples s / 2
// apart (the slope cells halve the height cells), so the cells beside the step see s / 2.
TEST(SlopeMapTest, HeightStepsGiveTheirClass) {
    const struct {
        std::uint8_t step;
        int slopeClass;
    } cases[] = {{7, 0}, {8, 1}, {12, 2}, {20, 3}};
    for (const auto& c : cases) {
        auto heights = FlatHeights();
        // Raises columns 256 to 511 in each row, so the step runs north to south and the two-row
        // shift has no effect on it.
        for (int y = 0; y < 512; ++y)
            std::memset(heights->PixelAt(256, y), c.step, 256);
        auto map = CreateSlopeMap();
        const Playfield playfield;
        ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
        // Slope column x samples height column x / 2, so 510, 511 and 512 read 0, s / 2 and s.
        // Cells 510 and 511 each span half the step, while 509 and 512 have equal samples. A step
        // of 12 gives 6 and so class 2.
        EXPECT_EQ(map->Cell(509, 500), 0) << int(c.step);
        EXPECT_EQ(map->Cell(510, 500), c.slopeClass) << int(c.step);
        EXPECT_EQ(map->Cell(511, 500), c.slopeClass) << int(c.step);
        EXPECT_EQ(map->Cell(512, 500), 0) << int(c.step);
    }
}

TEST(SlopeMapTest, FootprintTurnsByRotation) {
    PropType prop;
    prop.slopeModifier = 3;
    // 25 / 6.25 = 4 columns and 12.5 / 6.25 = 2 rows; the middle value has no part in the
    // footprint.
    prop.size = {25.0f, 10.0f, 12.5f};
    // The footprint stays aligned with the grid and only swaps its sides: 300 degrees counts as
    // turned, 320 does not, and -90 is expected to stay 4 x 2.
    const struct {
        float degrees;
        int columns;
        int rows;
    } cases[] = {{0, 4, 2}, {90, 2, 4}, {180, 4, 2}, {300, 2, 4}, {320, 4, 2}, {-90, 4, 2}};
    for (const auto& c : cases) {
        TestObject object;
        object.prop = &prop;
        object.rotation = c.degrees * kPi / 180.0f;
        auto map = CreateSlopeMap();
        ASSERT_TRUE(map->AddSlopeModifier(&object));
        // No heights were computed, so the map is flat and class 3 can come only from the stamp.
        const Stamp s = StampOf(map->StampedCells(), 3);
        EXPECT_EQ(s.columns, c.columns) << c.degrees;
        EXPECT_EQ(s.rows, c.rows) << c.degrees;
        EXPECT_EQ(s.count, c.columns * c.rows) << c.degrees;
    }
    TestObject object;
    object.prop = &prop;
    auto map = CreateSlopeMap();
    map->AddSlopeModifier(&object);
    const auto f = FootprintOf(map->Modifiers().front());
    ASSERT_TRUE(f);
    // The position 0.5 is cell 512; half of each side is taken off, which gives columns 510 to 513
    // and rows 511 to 512.
    EXPECT_EQ(f->column, 510);
    EXPECT_EQ(f->row, 511);
    EXPECT_EQ(f->columns, 4);
    EXPECT_EQ(f->rows, 2);
}

TEST(SlopeMapTest, ModifiersFollowTheirEntriesAndValuesAboveThreeStampThree) {
    EntityType bunker;
    bunker.slopeModifier = 7;
    bunker.size = {12.5f, 5.0f, 12.5f};
    PropType low;
    low.slopeModifier = 1;
    low.size = {25.0f, 1.0f, 25.0f};
    TestObject first, second, plain;
    first.entity = &bunker;
    second.prop = &low;
    // Two cells east of the centre: this 4 x 4 footprint covers columns 512 to 515 and shares
    // column 512 with the 2 x 2 one on 511 to 512.
    second.position = {0.5f + 12.5f / 6400, 0.5f};

    auto map = CreateSlopeMap();
    ASSERT_TRUE(map->AddSlopeModifier(&first));
    ASSERT_TRUE(map->AddSlopeModifier(&second));
    ASSERT_TRUE(map->AddSlopeModifier(&plain)); // no type: an entry that stamps nothing
    ASSERT_EQ(map->Modifiers().size(), 3u);
    EXPECT_EQ(map->Modifiers()[0].slopeClass, 3);
    EXPECT_EQ(map->Modifiers()[2].object, nullptr);

    // The later entry wins where the two overlap.
    auto cells = map->StampedCells();
    // The later entry keeps all its 16 cells; of the first one's 4 cells, the two in column 512
    // are overwritten.
    EXPECT_EQ(StampOf(cells, 1).count, 16);
    EXPECT_EQ(StampOf(cells, 3).count, 2);
    EXPECT_EQ(cells[511 * 1024 + 511], 3);
    EXPECT_EQ(cells[511 * 1024 + 512], 1);

    // Moving the object moves its footprint at once.
    first.position = {0.25f, 0.25f};
    // Nothing tells the map of the move; the object is asked again when the cells are read. 0.25
    // is cell 256, so the footprint covers 255 to 256, clear of the other one.
    cells = map->StampedCells();
    EXPECT_EQ(cells[255 * 1024 + 255], 3);
    EXPECT_EQ(StampOf(cells, 3).count, 4);

    // Matches no entry and removes nothing, so the two calls here take the list from three entries
    // to two.
    map->RemoveSlopeModifier(&plain); // its entry holds no object
    map->RemoveSlopeModifier(&first);
    EXPECT_EQ(map->Modifiers().size(), 2u);
    EXPECT_EQ(map->Modifiers()[0].object, &second);
    map->RemoveSlopeModifier(&first);
    EXPECT_EQ(map->Modifiers().size(), 2u);
}

// Objects leave the slope map in every order (a prop file is emptied from the front, a
// script from the back, editing takes any one): the others keep their order, so the one
// registered last still wins where they overlap, and an object listed twice loses its first
// entry.
TEST(SlopeMapTest, EntriesLeaveInAnyOrderAndTheRestKeepTheirs) {
    // All objects sit at the centre with 2 x 2 footprints, so cell (511, 511) shows the last
    // entry's class alone. Object i has class i % 3 + 1.
    PropType types[3];
    for (int i = 0; i < 3; ++i) {
        types[i].slopeModifier = std::uint8_t(i + 1);
        types[i].size = {12.5f, 1.0f, 12.5f};
    }
    constexpr int kObjects = 300;
    struct Order {
        const char* label;
        int (*nth)(int step); // the object removed at each step
        int steps;
    };
    // Front to back leaves object 299 and the repeated object 0; back to front leaves object 0
    // twice. The third order takes 0, 7, up to 287 in 42 steps and then 0 to 299, so it also asks
    // for objects already gone and ends with an empty list.
    const Order orders[] = {
        {"front to back", [](int step) { return step; }, kObjects - 1},
        {"back to front", [](int step) { return kObjects - 1 - step; }, kObjects - 1},
        {"every seventh, then all",
         [](int step) { return step < kObjects / 7 ? step * 7 : step - kObjects / 7; },
         kObjects + kObjects / 7},
    };
    for (const Order& order : orders) {
        // Sized once and not grown, because the map holds pointers to the elements.
        std::vector<TestObject> objects(kObjects);
        auto map = CreateSlopeMap();
        std::vector<const SlopeModifierObject*> model;
        for (int i = 0; i < kObjects; ++i) {
            objects[std::size_t(i)].prop = &types[i % 3];
            ASSERT_TRUE(map->AddSlopeModifier(&objects[std::size_t(i)]));
            model.push_back(&objects[std::size_t(i)]);
        }
        // The first object once more at the end: removing it takes its first entry.
        ASSERT_TRUE(map->AddSlopeModifier(&objects[0]));
        model.push_back(&objects[0]);
        for (int step = 0; step < order.steps; ++step) {
            const SlopeModifierObject* leaving = &objects[std::size_t(order.nth(step))];
            map->RemoveSlopeModifier(leaving);
            const auto at = std::find(model.begin(), model.end(), leaving);
            if (at != model.end())
                model.erase(at);
            // The checks run at steps 0, 37, 74 and so on and at the last one, so many removals
            // pile up between two reads of the cells.
            if (step % 37 != 0 && step != order.steps - 1)
                continue;
            std::vector<const SlopeModifierObject*> listed;
            for (const SlopeModifier& m : map->Modifiers())
                listed.push_back(m.object);
            ASSERT_EQ(listed, model) << order.label << " step " << step;
            // The repeated object 0 keeps class 1 on top until its second entry goes, at step 42
            // of the third order; then object 299 shows class 3. With no entries left the flat map
            // shows 0.
            const std::uint8_t top =
                model.empty() ? 0
                              : static_cast<const TestObject*>(model.back())->prop->slopeModifier;
            ASSERT_EQ(map->StampedCells()[511 * 1024 + 511], top) << order.label << " " << step;
        }
    }
}

TEST(SlopeMapTest, PacksFourCellsToAByte) {
    // The first cell takes the top two bits: 3, 0, 1, 2 is 11 00 01 10, or 0xC6.
    const std::uint8_t cells[] = {3, 0, 1, 2, 1, 1, 1, 1};
    const auto packed = PackSlopeCells(cells, 8);
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0xC6);
    EXPECT_EQ(packed[1], 0x55);
    // Four at a time against one at a time, with stray high bits and every remainder.
    std::vector<std::uint8_t> many(1027);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = std::uint8_t(i * 2654435761u >> 13);
    // A last group of fewer than four cells fills its byte from the top and leaves the rest 0:
    // 1027 cells take (1027 + 3) / 4 = 257 bytes.
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 1024u, 1027u}) {
        std::vector<std::uint8_t> plain((count + 3) / 4, 0);
        for (std::size_t i = 0; i < count; ++i)
            plain[i / 4] |= std::uint8_t((many[i] & 3) << (6 - 2 * (i % 4)));
        EXPECT_EQ(PackSlopeCells(many.data(), count), plain) << count;
    }
}

TEST(SlopeMapTest, WritesThePackedStampedCells) {
    test::TempDir dir;
    auto map = CreateSlopeMap();
    auto heights = FlatHeights();
    const Playfield playfield;
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
    PropType wall;
    wall.slopeModifier = 2;
    // 400 / 6.25 = 64 cells a side. Around the corner only columns 0 to 31 of -32 to 31 remain,
    // which is eight bytes; around the centre it is 480 to 543.
    wall.size = {400.0f, 1.0f, 400.0f};
    TestObject corner; // reaches past the north-west corner
    corner.prop = &wall;
    corner.position = {0.0f, 0.0f};
    TestObject inside;
    inside.prop = &wall;
    inside.position = {0.5f, 0.5f};
    map->AddSlopeModifier(&corner);
    map->AddSlopeModifier(&inside);

    ASSERT_TRUE(map->WriteSlopeFile("m.slp"));
    const std::string bytes = dir.ReadFile("m.slp");
    ASSERT_EQ(bytes.size(), std::size_t(kSlopeFileSize));
    // 1024 cells at four to a byte make 256 bytes a row. The cast keeps bytes such as 0xAA from
    // comparing as negative where char is signed.
    const auto at = [&](int row, int column) { return std::uint8_t(bytes[row * 256 + column]); };
    EXPECT_EQ(at(0, 0), 0xAA);     // the clipped corner footprint, class 2
    EXPECT_EQ(at(0, 8), 0xFF);     // outside the playfield
    EXPECT_EQ(at(100, 100), 0x00); // flat playfield
    // Byte 127 holds columns 508 to 511, within the centre footprint.
    EXPECT_EQ(at(500, 127), 0xAA);
    EXPECT_EQ(at(1023, 255), 0xFF);

    EXPECT_FALSE(map->WriteSlopeFile(""));
    EXPECT_FALSE(map->WriteSlopeFile("missing-dir/m.slp"));
}

TEST(SlopeMapTest, DrawsTheSurfaceAndTheFootprints) {
    auto map = CreateSlopeMap();
    auto heights = FlatHeights();
    const Playfield playfield;
    ASSERT_TRUE(map->ComputeSlopeMap(*heights, playfield.OriginUV(), playfield.AspectU()));
    PropType wide, empty;
    wide.slopeModifier = 2;
    wide.size = {1600.0f, 1.0f, 800.0f};
    empty.slopeModifier = 1; // no size: nothing may be drawn for it
    TestObject a, b;
    a.prop = &wide;
    b.prop = &empty;
    map->AddSlopeModifier(&a);
    map->AddSlopeModifier(&b);

    auto target = Bitmap16::Create(128, 128);
    const ClipRect clip{0, 0, 128, 128};
    // The whole map on 128 pixels: a pixel covers 8 cells, so pixel 20 is cell 160, inside the
    // playfield that begins at 80.
    map->DrawSlopeLayer(*target, MapPoint{0, 0}, 128.0f, clip);
    EXPECT_EQ(target->GetPixel(0, 0), map->ClassColour(3));
    EXPECT_EQ(target->GetPixel(20, 20), map->ClassColour(0));
    // Footprint columns 384-639, rows 448-575: pixels 48-79 across, 56-71 down.
    EXPECT_EQ(target->GetPixel(48, 56), map->ClassColour(2));
    EXPECT_EQ(target->GetPixel(79, 71), map->ClassColour(2));
    EXPECT_EQ(target->GetPixel(47, 60), map->ClassColour(0));
    EXPECT_EQ(target->GetPixel(80, 60), map->ClassColour(0));
    EXPECT_EQ(target->GetPixel(60, 72), map->ClassColour(0));

    // Scrolled to the map's centre at twice the size, clipped to the left half.
    target->Fill(0);
    // A pixel now covers 4 cells, counted from cell 512: pixel 10 is cell 552, inside the
    // footprint, and (63, 100) is cell (764, 912), flat ground.
    map->DrawSlopeLayer(*target, MapPoint{0.5f, 0.5f}, 256.0f, ClipRect{0, 0, 64, 128});
    EXPECT_EQ(target->GetPixel(10, 10), map->ClassColour(2));
    EXPECT_EQ(target->GetPixel(63, 100), map->ClassColour(0));
    // The first column past the clip still holds the 0 from Fill; without that fill it would keep
    // a colour from the first drawing.
    EXPECT_EQ(target->GetPixel(64, 10), 0);
}

} // namespace
} // namespace moxel
