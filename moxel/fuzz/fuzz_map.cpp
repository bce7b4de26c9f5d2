// Reads arbitrary bytes as a .map file beside two texture families (a small one and the demo
// data's), paints over what was read, and checks that what is saved reads back and saves to the
// same bytes.
#include "FuzzSupport.h"

#include "datafiles/TextRecords.h"
#include "terrain/TextureMap.h"

#include <set>

namespace {

using moxel::fuzz::Check;

// Family "F": A <-> B <-> C, A -> C one way only, and D without relations; no pictures.
const char* const kSmallFamily = "<TYPES>\r\nA\r\nB\r\nC\r\nD\r\n</TYPES>\r\n"
                                 "<TYPE>\r\nA\r\n<RELATIONS>\r\nB\r\nab\r\nC\r\nac1\r\n"
                                 "</RELATIONS>\r\n"
                                 "<TYPE>\r\nB\r\n<RELATIONS>\r\nA\r\nba\r\nC\r\nbc\r\n"
                                 "</RELATIONS>\r\n"
                                 "<TYPE>\r\nC\r\n<RELATIONS>\r\nB\r\ncb\r\n</RELATIONS>\r\n";

// The demo data's family, which its sample missions use (without its pictures).
const char* const kDemoFamily = "\r\n"
                                "<TYPES>\r\n"
                                "\tGRASS\r\n"
                                "\tMEADOW\r\n"
                                "\tDIRT\r\n"
                                "\tSAND\r\n"
                                "\tROCK\r\n"
                                "\tMUD\r\n"
                                "</TYPES>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tGRASS\r\n"
                                "<RELATIONS>\r\n"
                                "\tMEADOW\r\n"
                                "\tTE_GRASS_MEADOW\r\n"
                                "\tDIRT\r\n"
                                "\tTE_GRASS_DIRT\r\n"
                                "\tSAND\r\n"
                                "\tTE_GRASS_SAND\r\n"
                                "\tROCK\r\n"
                                "\tTE_GRASS_ROCK\r\n"
                                "</RELATIONS>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tMEADOW\r\n"
                                "<RELATIONS>\r\n"
                                "\tGRASS\r\n"
                                "\tTE_GRASS_MEADOW1\r\n"
                                "</RELATIONS>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tDIRT\r\n"
                                "<RELATIONS>\r\n"
                                "\tGRASS\r\n"
                                "\tTE_GRASS_DIRT1\r\n"
                                "\tMUD\r\n"
                                "\tTE_DIRT_MUD\r\n"
                                "\tROCK\r\n"
                                "\tTE_DIRT_ROCK\r\n"
                                "\tSAND\r\n"
                                "\tTE_SAND_DIRT1\r\n"
                                "</RELATIONS>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tSAND\r\n"
                                "<RELATIONS>\r\n"
                                "\tGRASS\r\n"
                                "\tTE_GRASS_SAND1\r\n"
                                "\tDIRT\r\n"
                                "\tTE_SAND_DIRT\r\n"
                                "</RELATIONS>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tROCK\r\n"
                                "<RELATIONS>\r\n"
                                "\tGRASS\r\n"
                                "\tTE_GRASS_ROCK1\r\n"
                                "\tDIRT\r\n"
                                "\tTE_DIRT_ROCK1\r\n"
                                "</RELATIONS>\r\n"
                                "\r\n"
                                "<TYPE>\r\n"
                                "\tMUD\r\n"
                                "<RELATIONS>\r\n"
                                "\tDIRT\r\n"
                                "\tTE_DIRT_MUD1\r\n"
                                "</RELATIONS>\r\n";

void WriteFamilies(const moxel::fuzz::Run& run) {
    static bool written = false;
    if (written)
        return;
    written = true;
    run.Write("moxeldata/texturefamilies/F.fam", kSmallFamily);
    run.Write("moxeldata/texturefamilies/TEMPERATE.FAM", kDemoFamily);
}

// Every cell holds a tile of the family.
void CheckCells(const moxel::TextureMap& map) {
    std::set<const moxel::TextureTile*> tiles;
    for (const auto& type : map.FamilySet()->types)
        for (const auto& block : type->blocks)
            for (const auto& tile : block)
                tiles.insert(tile.get());
    Check(map.Width() == 128 && map.Height() == 128);
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c)
            Check(tiles.count(map.CellTile(c, r)) == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    WriteFamilies(run);
    run.Write("in.map", data, size);

    TextureMap map;
    if (map.ReadMapFile("in.map")) {
        CheckCells(map);
        // A few strokes over whatever was read, placed by the input's first bytes.
        for (std::size_t i = 0; i + 2 < size && i < 9; i += 3) {
            map.SelectTextureType(data[i] % 5);
            map.SetBrushSize(data[i] % 7);
            map.PaintAt(float(data[i + 1]) / 255.0f, float(data[i + 2]) / 255.0f);
        }
        CheckCells(map);
        // Both families have fewer than 64 textures, so every map can be saved.
        Check(map.WriteMapFile("a.map"));
        // The first save may still move a pure tile to its type's first block; from then
        // on reading and saving is stable.
        TextureMap again;
        Check(again.ReadMapFile("a.map"));
        Check(LoadedFileVersion == EditorVersion);
        Check(again.WriteMapFile("b.map"));
        TextureMap third;
        Check(third.ReadMapFile("b.map") && third.WriteMapFile("c.map"));
        Check(run.Read("b.map") == run.Read("c.map"));
    }
    ResetLoadedFileVersion();
    return 0;
}
