// Reads arbitrary bytes as a .prp file into a prop container (over a database with a few prop
// types and a slope map that takes their footprints) and as the prop records of a script file,
// writes what was read and checks that every prop written reads back.
#include "FuzzSupport.h"

#include "datafiles/TextRecords.h"
#include "document/PropContainer.h"
#include "refdata/Database.h"
#include "refdata/ObjectSize.h"
#include "scripting/ObjectWorld.h"
#include "terrain/SlopeMap.h"

namespace {

using moxel::fuzz::Check;

struct PropTypeRow {
    const char* name;
    bool collision;
    std::uint8_t slopeModifier;
    float radius;
    moxel::Size3 size;
};

// Types with and without collision and slope modifiers, so that every collision form is
// written and footprints enter the slope map; the demo data's types, so that its sample
// missions' prop files read.
const PropTypeRow kPropTypes[] = {
    {"TREE", false, 0, 5.0f, {6.25f, 12, 6.25f}},
    {"ROCK", true, 0, 3.125f, {6.25f, 4, 6.25f}},
    {"WALL", true, 2, 10.0f, {25, 3, 12.5f}},
    {"PINE_TALL", true, 1, 3.00f, {6.25f, 22.00f, 6.25f}},
    {"PINE_YOUNG", true, 0, 2.00f, {3.00f, 9.00f, 3.00f}},
    {"OAK_BROAD", true, 2, 5.50f, {12.50f, 16.00f, 12.50f}},
    {"BIRCH_CLUMP", true, 0, 4.00f, {8.00f, 14.00f, 8.00f}},
    {"DEAD_SNAG", false, 0, 1.50f, {2.00f, 10.00f, 2.00f}},
    {"SHRUB_LOW", false, 0, 2.00f, {4.00f, 1.50f, 4.00f}},
    {"BOULDER_LARGE", true, 3, 4.50f, {10.00f, 5.00f, 8.00f}},
    {"BOULDER_SMALL", true, 0, 1.50f, {3.00f, 1.50f, 3.00f}},
    {"ROCK_OUTCROP", true, 4, 9.00f, {25.00f, 9.00f, 18.75f}},
    {"STONE_PILE", false, 0, 2.00f, {4.00f, 1.00f, 4.00f}},
    {"CRATER_SHALLOW", false, 2, 6.00f, {12.50f, 1.00f, 12.50f}},
    {"RUIN_WALL", true, 2, 6.00f, {18.75f, 4.00f, 3.00f}},
    {"RUIN_TOWER", true, 3, 5.00f, {9.00f, 20.00f, 9.00f}},
    {"RUIN_ARCH", true, 1, 5.00f, {12.50f, 8.00f, 4.00f}},
    {"HULL_WRECK", true, 3, 11.00f, {31.25f, 7.00f, 12.50f}},
    {"BARRIER_SEGMENT", true, 1, 3.00f, {6.25f, 2.00f, 1.00f}},
};

void MakeWorld() {
    static bool made = false;
    static std::unique_ptr<moxel::SlopeMap> slopeMap;
    if (made)
        return;
    made = true;
    moxel::CreateDatabase();
    moxel::Database& db = *moxel::CurrentDatabase();
    for (const PropTypeRow& t : kPropTypes)
        db.AddPropType(t.name, t.collision, t.slopeModifier, t.radius,
                       moxel::RoundUpToSlopeCells(t.size));
    slopeMap = moxel::CreateSlopeMap();
    moxel::SetObjectWorld(nullptr, slopeMap.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    MakeWorld();
    run.Write("in.prp", data, size);

    {
        PropContainer props;
        props.LoadProps("in.prp");
        // The records of an old script file's AddProp actions, one after another.
        if (StdioFile file = OpenStdioFile("in.prp", "rt")) {
            for (int i = 0; i < 64 && !StreamEnded(file.get()); ++i)
                Check(props.ReadPropFromScript(file.get()));
        }
        props.ResetPropsToGround();
        Check(props.SaveProps("out.prp"));
        PropContainer again;
        Check(again.LoadProps("out.prp"));
        Check(again.Count() == props.Count());
        Check(again.SaveProps("again.prp"));
        PropContainer third;
        Check(third.LoadProps("again.prp") && third.Count() == props.Count());
    }
    // Every prop has left the slope map with its container.
    Check(ObjectSlopeMap()->Modifiers().empty());
    ResetLoadedFileVersion();
    return 0;
}
