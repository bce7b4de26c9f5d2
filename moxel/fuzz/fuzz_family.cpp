// Loads arbitrary bytes as a texture family file (beside a few real textures) and runs every
// lookup over what was read, checking that no block is reached that the type does not hold.
#include "FuzzSupport.h"

#include "refdata/TextureFamily.h"

namespace {

// The textures T1-T5 (2 x 2, 24-bit), so that seeds naming base T load real pictures.
void WriteTextures(const moxel::fuzz::Run& run) {
    static bool written = false;
    if (written)
        return;
    written = true;
    std::uint8_t tga[18 + 12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    for (int n = 1; n <= 5; ++n) {
        for (int i = 18; i < 30; ++i)
            tga[i] = std::uint8_t(n * 40 + i);
        run.Write("textures/T" + std::to_string(n) + ".tga", tga, sizeof tga);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    WriteTextures(run);
    run.Write("moxeldata/texturefamilies/F.fam", data, size);

    TextureFamilySet set;
    LoadTextureFamily(set, "F");
    fuzz::Check(set.TypeCount() <= kMaxTextureTypes);
    DefaultTile(set);
    std::vector<const TextureTile*> tiles = {nullptr};
    for (const auto& type : set.types) {
        fuzz::Check(type->relations.size() == type->blocks.size());
        fuzz::Check(type->relations.size() <= std::size_t(kMaxTextureRelations));
        for (const TileBlock& block : type->blocks) {
            for (const auto& tile : block) {
                fuzz::Check(tile && tile->owner == type.get());
                tile->PrepareScaled(1.0f, 3);
                tiles.push_back(tile.get());
            }
        }
    }
    for (int i = -1; i <= kMaxTextureTypes; ++i) {
        const TextureType* t = FindType(set, i);
        DefaultBridgeType(t);
        for (int k = 0; k <= 10; ++k) {
            for (int q = -1; q <= kMaxTextureTypes; ++q) {
                TileOf(t, k, FindType(set, q));
                TileOfPartnerIndex(t, k, q);
            }
        }
        for (const TextureTile* tile : tiles) {
            IsCompatible(t, tile);
            FindBridgeType(t, tile);
        }
    }
    return 0;
}
