// Loads arbitrary bytes as a texture family file (beside a few real textures) and runs every
// lookup over what was read, checking that no block is reached that the type does not hold.
#include "refdata/TextureFamily.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

char fuzzDirectory[] = "/tmp/fuzz_family-XXXXXX";

void WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The textures T1-T5 (2 x 2, 24-bit), so that seeds naming base T load real pictures.
const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        const std::string root = fuzzDirectory;
        std::filesystem::create_directories(root + "/textures");
        std::filesystem::create_directories(root + "/moxeldata/texturefamilies");
        std::uint8_t tga[18 + 12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
        for (int n = 1; n <= 5; ++n) {
            for (int i = 18; i < 30; ++i)
                tga[i] = std::uint8_t(n * 40 + i);
            WriteBytes(root + "/textures/T" + std::to_string(n) + ".tga", tga, sizeof tga);
        }
        return root;
    }();
    return dir;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    static QuietSink sink;
    SetMessageSink(&sink);
    const std::string& dir = FuzzDirectory();
    SetBaseDirectory(dir);
    WriteBytes(dir + "/moxeldata/texturefamilies/F.fam", data, size);

    TextureFamilySet set;
    LoadTextureFamily(set, "F");
    Check(set.TypeCount() <= kMaxTextureTypes);
    DefaultTile(set);
    std::vector<const TextureTile*> tiles = {nullptr};
    for (const auto& type : set.types) {
        Check(type->relations.size() == type->blocks.size());
        Check(type->relations.size() <= std::size_t(kMaxTextureRelations));
        for (const TileBlock& block : type->blocks) {
            for (const auto& tile : block) {
                Check(tile && tile->owner == type.get());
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
