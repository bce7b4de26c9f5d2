// Arbitrary bytes as an entity file, loaded alone and through the directory listing.

#include "RefdataFuzz.h"

#include "refdata/Database.h"
#include "refdata/ObjectTree.h"

using namespace moxel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    run.Write("entfiles/FUZZ.ENT", data, size);
    ObjectTree tree;
    Database db;
    // Set before loading, so that the tree counted below receives what the load adds.
    db.SetObjectTree(&tree);
    bool loaded = db.LoadEntityFile("entfiles/FUZZ.ENT");
    fuzz::Check(db.EntityTypes().size() <= 1);
    std::size_t shown = 0;
    for (int f = 0; f < ObjectTree::kFactionCount; ++f)
        for (int b = 0; b < ObjectTree::kCategoryCount; ++b)
            shown += tree.Category(f, b)->children.size();
    if (!db.EntityTypes().empty()) {
        const EntityType& t = *db.EntityTypes()[0];
        fuzz::Check(t.name == "FUZZ");
        fuzz::Check(fuzz::InWholeCells(t.size.x) && fuzz::InWholeCells(t.size.y) &&
                    fuzz::InWholeCells(t.size.z));
        // A type in the database is shown in the tree only for forces 0 to 1 with branches 0 to 5.
        // Force 3 must load yet show nothing, while force 2 stays in the database with a load
        // result of false.
        bool offered = t.force >= 0 && t.force <= 1 && t.branch >= 0 && t.branch <= 5;
        fuzz::Check(shown == (offered ? 1u : 0u));
        fuzz::Check(loaded == (offered || t.force == 3 || t.force == 4));
        fuzz::Check(db.FindEntityTypeByDescription(t.Description()) == &t);
    } else {
        fuzz::Check(!loaded && shown == 0);
    }
    // No tree is set here: loading through the directory listing must give the same result without
    // one.
    Database listed;
    fuzz::Check(listed.LoadEntityData() == loaded);
    return 0;
}
