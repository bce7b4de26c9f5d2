// Arbitrary bytes as the props list, registered with an object tree.

#include "RefdataFuzz.h"

#include "datafiles/CLocale.h"
#include "refdata/Database.h"
#include "refdata/ObjectTree.h"

using namespace moxel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    run.Write("moxeldata/props.txt", data, size);
    ObjectTree tree;
    Database db;
    db.SetObjectTree(&tree);
    // Loading must succeed whatever the bytes, even for an empty input.
    fuzz::Check(db.LoadPropData());
    fuzz::Check(tree.PropRoot()->children.size() == db.PropTypes().size());
    for (const auto& p : db.PropTypes()) {
        fuzz::Check(fuzz::InWholeCells(p->size.x) && fuzz::InWholeCells(p->size.y) &&
                    fuzz::InWholeCells(p->size.z));
        // Some valid index is enough, not necessarily p's own, so props that share a description
        // still pass.
        fuzz::Check(db.IndexOfPropType(db.FindPropTypeByDescription(p->Description())) >= 0);
    }
    const auto& items = tree.PropRoot()->children;
    // Starts at 1 to compare neighbours, so a list of none or one passes; texts equal but for case
    // may stand in either order.
    for (std::size_t i = 1; i < items.size(); ++i)
        fuzz::Check(CompareIgnoreCase(items[i - 1]->text, items[i]->text) <= 0);
    return 0;
}
