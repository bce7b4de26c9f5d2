/*
 * Parses a family file into types and their tile blocks, then answers which tile fits where two
 * kinds of ground meet. Loading takes two passes: the whole list of type names comes first, so a
 * relation may name a type listed later, and the type sections then add relations and blocks. The
 * lookups return raw pointers into the set, which last only until a later load clears its types.
 * TileOf and TileOfPartnerIndex both end in TileInBlock, where block and tile numbers are
 * range-checked.
 */
#include "refdata/TextureFamily.h"

#include "datafiles/DataFile.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"

#include <cstring>

namespace moxel {

// One corner picture and one edge picture each serve four tiles in different turns, so a block
// needs three files. In the first row tile 2 is picture 4 turned once and tile 6 the same picture
// turned twice. Both rows use picture 4 for the edges, but the second turns it half a circle
// further.
const std::uint8_t kTileTextureNumbers[2][kTilesPerBlock] = {
    {3, 4, 3, 4, 1, 4, 3, 4, 3},
    {5, 4, 5, 4, 2, 4, 5, 4, 5},
};
const std::uint8_t kTileRotations[2][kTilesPerBlock] = {
    {1, 1, 2, 0, 0, 2, 0, 3, 3},
    {1, 3, 2, 2, 0, 0, 0, 1, 3},
};

namespace {

// Reads the next line into LineBuffer; the parsers copy what they keep.
const char* NextLine(DataFile& file) {
    // Each call overwrites the same buffer, so a caller that needs a line beyond the next call
    // copies it into a std::string.
    file.ReadLine(LineBuffer, kDataLineCapacity);
    return LineBuffer;
}

// Reads lines up to and including `keyword`; false when the file ends first.
bool SkipPast(DataFile& file, const char* keyword) {
    while (!file.AtEnd()) {
        if (std::strcmp(NextLine(file), keyword) == 0)
            return true;
    }
    return false;
}

TextureType* FindTypeByName(TextureFamilySet& set, const std::string& name) {
    // When a name is listed twice the first entry wins, so the later one never receives relations
    // or blocks.
    for (const auto& type : set.types) {
        if (type->name == name)
            return type.get();
    }
    return nullptr;
}

bool HasRelation(const TextureType& type, const TextureType* partner) {
    for (const TextureType* r : type.relations) {
        if (r == partner)
            return true;
    }
    return false;
}

// The base name is taken by value because its marker is cut off here. For example, "abc1" becomes
// "abc" with the second set, so tile 1 loads "abc5" with one quarter turn, while a plain "abc"
// gives "abc3" for tile 1.
void AddRelation(TextureType& type, const TextureType& partner, std::string baseName,
                 TexturePictures& pictures) {
    int set = 0;
    if (!baseName.empty() && baseName.back() == '1') {
        baseName.pop_back();
        set = 1;
    }
    TileBlock block;
    for (int i = 0; i < kTilesPerBlock; ++i) {
        auto tile = std::make_unique<TextureTile>();
        tile->index = std::uint8_t(i + 1);
        tile->owner = &type;
        // The index must be set before this, since IsPure reads it. A pure tile gets its owner as
        // partner, and IsCompatible recognises it by that.
        tile->partner = tile->IsPure() ? &type : &partner;
        tile->Load(baseName + std::to_string(kTileTextureNumbers[set][i]), kTileRotations[set][i],
                   pictures);
        block[std::size_t(i)] = std::move(tile);
    }
    // Both lists grow together, because a position in relations is also used as the block number.
    // The partner pointer stays good while types are added, since the set holds each type through
    // its own unique_ptr.
    type.relations.push_back(&partner);
    type.blocks.push_back(std::move(block));
}

// One type section after its "<TYPE>" line; false (with its message, if any) on failure.
bool ReadTypeSection(DataFile& file, TextureFamilySet& set, TexturePictures& pictures) {
    const std::string typeName = NextLine(file);
    TextureType* type = FindTypeByName(set, typeName);
    if (!type) {
        ShowMessage("Could not find texture " + typeName + "!");
        return false;
    }
    if (!SkipPast(file, "<RELATIONS>"))
        return false;
    while (true) {
        if (file.AtEnd()) {
            ShowMessage("Could not find </RELATIONS> tag");
            return false;
        }
        // Lines come in pairs here, so the closing tag is recognised only where a partner name
        // would stand.
        const std::string partnerName = NextLine(file);
        if (partnerName == "</RELATIONS>")
            return true;
        const TextureType* partner = FindTypeByName(set, partnerName);
        if (!partner) {
            ShowMessage("Could not find texture " + partnerName + " in relation with " +
                        type->name + "!");
            return false;
        }
        // A relation without its base name line is cut off by the end of the file.
        if (file.AtEnd()) {
            ShowMessage("Could not find </RELATIONS> tag");
            return false;
        }
        // Read before the check below, so that an ignored relation uses up both its lines and the
        // next read starts at a partner name.
        const std::string baseName = NextLine(file);
        // Blocks are looked up by partner, so a second block for the same partner could never
        // be reached; the block count is bounded so a hostile file cannot grow it.
        if (HasRelation(*type, partner) || type->relations.size() >= kMaxTextureRelations) {
            ShowMessage("Too many relations for texture " + type->name + ", ignoring " +
                        partnerName);
            continue;
        }
        AddRelation(*type, *partner, baseName, pictures);
    }
}

} // namespace

bool LoadTextureFamily(TextureFamilySet& set, const std::string& familyName) {
    DataFile file;
    if (!OpenDataFile(file, "moxeldata/texturefamilies/" + familyName + ".fam")) {
        ShowMessage("Could not open texture family file " + familyName + "!");
        return false;
    }
    // The set is untouched until the file has opened. From here on, pointers to its former types
    // and tiles are no longer valid.
    set.name = familyName;
    set.types.clear();

    if (!SkipPast(file, "<TYPES>"))
        return false;
    while (true) {
        if (file.AtEnd())
            return false;
        const std::string line = NextLine(file);
        if (line == "</TYPES>")
            break;
        // Surplus names are read and dropped so that the loop still reaches the closing tag. A
        // later section or relation that names a dropped type fails the load.
        if (set.types.size() >= kMaxTextureTypes)
            continue;
        auto type = std::make_unique<TextureType>();
        type->index = std::uint8_t(set.types.size());
        type->name = line;
        set.types.push_back(std::move(type));
    }

    // Each picture file is read once per load, however many tiles use it; the pictures are
    // finished when this goes, on every way out.
    TexturePictures pictures;
    // Running out of sections is the normal end. A type without a section keeps no blocks, so
    // lookups on it give null.
    while (SkipPast(file, "<TYPE>")) {
        if (!ReadTypeSection(file, set, pictures))
            return false;
    }
    return true;
}

// Compares the stored index instead of subscripting, so a negative or too large number simply
// gives null.
const TextureType* FindType(const TextureFamilySet& set, int index) {
    for (const auto& type : set.types) {
        if (type->index == index)
            return type.get();
    }
    return nullptr;
}

const TextureTile* DefaultTile(const TextureFamilySet& set) {
    if (set.types.empty())
        return nullptr;
    // Only the first type is tried: if it has no relations it has no block, and the result is null
    // even when later types have tiles.
    return TileOf(set.types.front().get(), kPureTileIndex, nullptr);
}

namespace {

// Tile numbers start at 1 and array slots at 0, so k = 9 reads slot 8, and k = 0 or 10 gives null.
const TextureTile* TileInBlock(const TextureType& type, std::size_t block, int k) {
    if (block >= type.blocks.size() || k < 1 || k > kTilesPerBlock)
        return nullptr;
    return type.blocks[block][std::size_t(k - 1)].get();
}

const TextureTile* PureTile(const TextureType* type) {
    return TileOf(type, kPureTileIndex, nullptr);
}

} // namespace

const TextureTile* TileOf(const TextureType* type, int k, const TextureType* relation) {
    if (!type)
        return nullptr;
    if (!relation)
        return TileInBlock(*type, 0, k);
    const int r = RelationIndex(type, relation);
    return r < 0 ? nullptr : TileInBlock(*type, std::size_t(r), k);
}

const TextureTile* TileOfPartnerIndex(const TextureType* type, int k, int partnerIndex) {
    if (!type)
        return nullptr;
    // A pure tile has its own type as partner, so the type's own index leads to the first block,
    // where such a tile can be found without a relation.
    if (partnerIndex == type->index)
        return TileInBlock(*type, 0, k);
    for (std::size_t r = 0; r < type->relations.size(); ++r) {
        if (type->relations[r]->index == partnerIndex)
            return TileInBlock(*type, r, k);
    }
    return nullptr;
}

bool IsCompatible(const TextureType* type, const TextureTile* tile) {
    if (!type || !tile)
        return false;
    if (tile->owner == type || tile->partner == type)
        return true;
    // Owner and partner are equal only for a pure tile. If T lists Q, the pure tile of Q passes,
    // but a tile of Q blending into some third type R does not.
    return tile->owner == tile->partner && RelationIndex(type, tile->owner) >= 0;
}

const TextureTile* FindBridgeType(const TextureType* type, const TextureTile* tile) {
    if (!type || !tile)
        return nullptr;
    // Suppose A lists C and B, and the tile is B's blend into D. B is a relation of A, so the far
    // side is D. C is passed over unless it is D or lists D, and B's pure tile is returned because
    // B lists D.
    const TextureType* far = RelationIndex(type, tile->owner) >= 0 ? tile->partner : tile->owner;
    for (const TextureType* r : type->relations) {
        if (r != far && RelationIndex(r, far) < 0)
            continue;
        if (const TextureTile* pure = PureTile(r))
            return pure;
    }
    return nullptr;
}

const TextureTile* DefaultBridgeType(const TextureType* type) {
    if (!type)
        return nullptr;
    const TextureType* best = nullptr;
    for (const TextureType* r : type->relations) {
        // The strict comparison keeps the earlier of equals: with relation counts 2, 3 and 3 the
        // second is chosen. If the best has no relations itself, it has no block either and
        // PureTile gives null.
        if (!best || r->relations.size() > best->relations.size())
            best = r;
    }
    return PureTile(best);
}

// Compares addresses, not names, so both types must come from the same loaded set. The result also
// serves as the number of the matching block.
int RelationIndex(const TextureType* type, const TextureType* relation) {
    if (!type || !relation)
        return -1;
    for (std::size_t r = 0; r < type->relations.size(); ++r) {
        if (type->relations[r] == relation)
            return int(r);
    }
    return -1;
}

} // namespace moxel
