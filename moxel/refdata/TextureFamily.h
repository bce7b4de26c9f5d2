#pragma once
// Texture families: the kinds of ground a map can be painted with, which kinds blend into
// which, and for every such relation a 3 x 3 block of tiles whose centre is the pure ground
// and whose outer tiles are the corner and edge transitions. The texture map paints with the
// lookups below; tiles are owned here and only referred to by the map's cells.
//
// Family file "moxeldata/texturefamilies/<name>.fam" (keywords and names compared exactly):
//   <TYPES>  one type name a line (the first nine count)  </TYPES>
//   then per type:  <TYPE>  name  <RELATIONS>  { partner name, texture base name }  </RELATIONS>
// A base name ending in '1' loses that character and uses the second tile set.

#include "refdata/TextureTile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

constexpr int kMaxTextureTypes = 9;
// Blocks a type may hold; further relations (and repeated partners) are ignored with a message.
constexpr int kMaxTextureRelations = 10;
constexpr int kTilesPerBlock = 9;
constexpr int kPureTileIndex = 5;

// The texture number appended to the base name and the quarter turns of tile i (index i - 1),
// for the first set (base name as written) and the second (base name ending in '1').
extern const std::uint8_t kTileTextureNumbers[2][kTilesPerBlock];
extern const std::uint8_t kTileRotations[2][kTilesPerBlock];

// Tiles 1-9 of one relation, at [index - 1]; every slot is filled.
using TileBlock = std::array<std::unique_ptr<TextureTile>, kTilesPerBlock>;

class TextureType {
public:
    std::uint8_t index = 0; // position in the family's types list, 0-8 (stored in .map files)
    std::string name;
    // Partners in the order of the type's relations section; one-directional as written.
    std::vector<const TextureType*> relations;
    // blocks[r] belongs to relations[r]; the two always have the same length.
    std::vector<TileBlock> blocks;
};

class TextureFamilySet {
public:
    std::string name;
    std::vector<std::unique_ptr<TextureType>> types; // at most kMaxTextureTypes

    int TypeCount() const { return int(types.size()); }
};

// Reads the family file into `set`: its old types and tiles are destroyed once the file has
// opened. Every failure shows its message (except an early end of the file before a section's
// relations, which fails silently) and returns false; the set then keeps what was read.
// A tile whose texture does not load keeps no image and does not fail the family.
bool LoadTextureFamily(TextureFamilySet& set, const std::string& familyName);

// The type of that index, or null.
const TextureType* FindType(const TextureFamilySet& set, int index);
// The pure tile of the first type (from its first block), or null.
const TextureTile* DefaultTile(const TextureFamilySet& set);

// Every lookup below takes and gives null for "none" and never reads outside a type's blocks.

// Tile k (1-9) of `type` in the block of its relation to `relation`, or with a null relation in
// its first block. Null when the type has no such block: relations are one-directional, so
// TileOf(Q, k, T) is null when only T lists Q.
const TextureTile* TileOf(const TextureType* type, int k, const TextureType* relation);
// For the map reader: tile k of the first block when partnerIndex is the type's own index,
// otherwise of the block of the relation whose type has that index.
const TextureTile* TileOfPartnerIndex(const TextureType* type, int k, int partnerIndex);
// The tile can sit beside ground of `type` without a bridge: it belongs to the type, blends
// into it, or is the pure tile of one of its relations.
bool IsCompatible(const TextureType* type, const TextureTile* tile);
// The pure tile of the first relation R of `type` that borders the tile's far side F (R is F or
// lists F), F being the tile's partner when its owner is a relation of `type` and its owner
// otherwise. Relations without a pure tile are passed over.
const TextureTile* FindBridgeType(const TextureType* type, const TextureTile* tile);
// The pure tile of the relation of `type` that has the most relations itself (the earliest on
// a tie); null when `type` has no relations.
const TextureTile* DefaultBridgeType(const TextureType* type);
// Position of `relation` in the type's relations, or -1.
int RelationIndex(const TextureType* type, const TextureType* relation);

} // namespace moxel
