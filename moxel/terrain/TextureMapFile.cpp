// The .map file of the texture map; its layout is described in TextureMap.h.
#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/OutputFile.h"
#include "datafiles/TextRecords.h"
#include "terrain/TextureMap.h"

#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

namespace moxel {

namespace {

// A string in a NUL-terminated field; longer strings are cut to fit, the rest is zeros.
bool PutField(OutputFile& out, const std::string& text) {
    // Zero-initialised, and at most 254 bytes are copied in, so the last byte is a terminator even
    // for a name that was cut.
    std::array<char, kMapFileFieldSize> field{};
    std::memcpy(field.data(), text.data(), std::min(text.size(), kMapFileFieldSize - 1));
    return out.Write(field.data(), field.size());
}

// At most 254 characters, whether or not the field holds its terminator.
std::string FieldText(const std::uint8_t* field) {
    // The length is bounded because a field read from a file may lack its terminator.
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, kMapFileFieldSize - 1));
}

bool ReadExactly(std::FILE* file, void* dest, std::size_t count) {
    return std::fread(dest, 1, count, file) == count;
}

} // namespace

bool TextureMap::WriteMapFile(const std::string& path) const {
    if (path.empty())
        return false;
    const std::size_t count = cells.size();

    // Name table in order of first use; tiles of one texture share an entry.
    std::vector<std::string> names;
    std::map<std::string, int> nameIndex;
    // Remembers the name index per tile, so the string lookup runs once per distinct tile instead
    // of once per cell.
    std::unordered_map<const TextureTile*, int> tileIndex;
    std::vector<std::uint8_t> cellBytes(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const TextureTile* tile = cells[i];
        if (!tile)
            continue;
        auto known = tileIndex.find(tile);
        if (known == tileIndex.end()) {
            // The size is taken before the name is appended, so it equals the position the name
            // will get. A name already present keeps its first index, which is how several tiles
            // come to share an entry.
            auto [entry, added] = nameIndex.emplace(tile->name, int(names.size()));
            if (added)
                names.push_back(tile->name);
            known = tileIndex.emplace(tile, entry->second).first;
        }
        // Name index 5 with rotation 2 gives 5 + 128 = 133. An index of 64 or more would wrap in
        // the mask, but the check below refuses such a map before these bytes are written.
        cellBytes[i] = std::uint8_t((known->second & 0x3F) | ((tile->rotation & 3) << 6));
    }
    // Comes before the output is opened, so a refused map leaves an existing file alone.
    if (names.size() > kMaxMapTextureNames) {
        ShowMessage("The texture map uses more than 64 different textures and cannot be saved");
        return false;
    }

    OutputFile out;
    if (!out.Open(path, OutputFile::Mode::Binary))
        return false;
    PutField(out, EditorVersion);
    out.PutU32(std::uint32_t(width));
    out.PutU32(std::uint32_t(height));
    out.Write(cellBytes.data(), cellBytes.size());
    out.PutU8(std::uint8_t(names.size()));
    for (const std::string& name : names)
        PutField(out, name);
    PutField(out, familySet ? familySet->name : std::string());
    // Starts as zeros, so a cell without a tile is stored with tile index 0, outside the valid
    // 1-9.
    std::vector<std::uint8_t> tiles(count * 3, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const TextureTile* tile = cells[i];
        if (!tile)
            continue;
        const std::uint8_t owner = tile->owner ? tile->owner->index : 0;
        // A pure tile stores its own type as partner, whatever its partner pointer says.
        const std::uint8_t partner =
            tile->partner && !tile->IsPure() ? tile->partner->index : owner;
        tiles[3 * i] = owner;
        tiles[3 * i + 1] = partner;
        tiles[3 * i + 2] = tile->index;
    }
    out.Write(tiles.data(), tiles.size());
    // Results of the single writes are not looked at here; the caller gets the outcome of the
    // commit.
    return out.Commit();
}

bool TextureMap::ReadMapFile(const std::string& path, bool reuseLoadedFamily) {
    if (path.empty())
        return false;
    StdioFile file = OpenStdioFile(path, "rb");
    if (!file)
        return false;

    // The whole layout is read before anything changes, so a damaged file leaves the map
    // as it was. The sizes stored in the file are not used: the map is always 128 x 128.
    constexpr std::size_t count = std::size_t(kTextureMapSide) * kTextureMapSide;
    std::array<std::uint8_t, kMapFileFieldSize> version{};
    std::array<std::uint8_t, kMapFileFieldSize> family{};
    // One scratch buffer serves all sections that are read only to move past them. The name count
    // is a byte, so the largest section is 255 * 255 = 65,025 bytes, more than the 16,384 cell
    // bytes.
    std::vector<std::uint8_t> skipped(std::max(count, kMapFileFieldSize * 255));
    std::vector<std::uint8_t> tiles(3 * count);
    std::uint8_t nameCount = 0;
    // The chain stops at the first short read and runs left to right, so the name count is known
    // before it sizes the name section.
    const bool complete = ReadExactly(file.get(), version.data(), version.size()) &&
                          ReadExactly(file.get(), skipped.data(), 8) &&
                          ReadExactly(file.get(), skipped.data(), count) &&
                          ReadExactly(file.get(), &nameCount, 1) &&
                          ReadExactly(file.get(), skipped.data(), kMapFileFieldSize * nameCount) &&
                          ReadExactly(file.get(), family.data(), family.size()) &&
                          ReadExactly(file.get(), tiles.data(), tiles.size());
    file.reset();
    if (!complete) {
        ShowMessage("Map file " + path + " is damaged");
        return false;
    }

    LoadedFileVersion = FieldText(version.data());
    const std::string familyName = FieldText(family.data());
    // Either branch leaves a family set in place. The cells are rebuilt only afterwards, because
    // their tiles must come from the set now in use.
    if (reuseLoadedFamily && familySet && familySet->name == familyName) {
        ReuseLoadedFamily();
    } else if (!SelectTextureFamily(familyName)) {
        ShowMessage("Could not open texture family file " + familyName + "!");
        return false;
    }

    const TextureTile* fallback = DefaultTile(*familySet);
    // Starting from the default tile means a failed lookup below needs no handling of its own.
    Grid restored(count, fallback);
    for (std::size_t i = 0; i < count; ++i) {
        const TextureType* owner = FindType(*familySet, tiles[3 * i]);
        // The bytes were stored as owner, partner, tile index, but the lookup takes the tile index
        // before the partner.
        const TextureTile* tile = TileOfPartnerIndex(owner, tiles[3 * i + 2], tiles[3 * i + 1]);
        if (tile)
            restored[i] = tile;
    }
    // The sides change together with the cells, since the width is the row stride for finding a
    // cell; a reset during the selection may have kept another size.
    width = kTextureMapSide;
    height = kTextureMapSide;
    cells = std::move(restored);
    changed.assign(count, 1);
    // Needed even after a reset by the selection, because the cells have been replaced once more
    // since then.
    NewGeneration();
    // Selecting a first family does not set the brush tile, so it is set here for both cases.
    currentTile = fallback;
    currentType = 0;
    return true;
}

} // namespace moxel
