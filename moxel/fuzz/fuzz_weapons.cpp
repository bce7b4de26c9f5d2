// Arbitrary bytes as the weapons table, read against two known entity types.

#include "RefdataFuzz.h"

#include "refdata/Database.h"

#include <algorithm>

using namespace moxel;

// Feeds arbitrary bytes to the weapons loader, then checks that the loaded weapons, their users,
// the repeats and the per-type lists agree with one another.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    run.Write("managementdata/weapons.txt", data, size);
    Database db;
    fuzz::Check(db.AddEntityType("TANK", 0, 0, 1, 0, nullptr, 64, {}, 0));
    fuzz::Check(db.AddEntityType("SCOUT", 0, 1, 0, 0, nullptr, 64, {}, 0));
    fuzz::Check(db.LoadWeaponData());
    const EntityType* types[] = {db.EntityTypes()[0].get(), db.EntityTypes()[1].get()};
    for (const auto& w : db.Weapons()) {
        fuzz::Check(w->displayName == w->name + " (" + w->moverName + ")");
        for (const EntityType* u : w->users)
            fuzz::Check(u == types[0] || u == types[1]);
    }
    // Matched by address, so a repeat must be an element of Weapons() itself, and not the first,
    // which has nothing before it to repeat.
    for (const Weapon* r : db.RepeatedWeapons()) {
        auto at = std::find_if(db.Weapons().begin(), db.Weapons().end(),
                               [r](const auto& w) { return w.get() == r; });
        fuzz::Check(at != db.Weapons().end() && at != db.Weapons().begin());
    }
    for (const EntityType* t : types) {
        VectorTextList list;
        bool any = db.FillWeaponList(list, t);
        fuzz::Check(any == !list.items.empty());
        // Counts only the weapons this type can use: if the first and third of three are usable,
        // their expected indices are 0 and 1.
        int index = 0;
        for (const auto& w : db.Weapons())
            if (w->IsUsableBy(t))
                fuzz::Check(db.IndexOfWeaponFor(w.get(), t) == index++);
        fuzz::Check(static_cast<std::size_t>(index) == list.items.size());
    }
    return 0;
}
