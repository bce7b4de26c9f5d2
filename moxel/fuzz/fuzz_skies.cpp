// Arbitrary bytes as the skies list; the first sky becomes the environment's sky model.

#include "RefdataFuzz.h"

#include "refdata/Database.h"

using namespace moxel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    run.Write("moxeldata/skies.txt", data, size);
    std::string skyModel = "<unchanged>";
    Database db;
    db.SetSkyModelTarget(&skyModel);
    fuzz::Check(db.LoadSkyData());
    if (db.SkyNames().empty())
        fuzz::Check(skyModel == "<unchanged>");
    else
        fuzz::Check(skyModel == db.SkyNames().front());
    VectorTextList list;
    db.FillSkyList(list);
    fuzz::Check(list.items == db.SkyNames());
    return 0;
}
