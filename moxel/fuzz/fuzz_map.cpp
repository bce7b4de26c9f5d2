// Reads arbitrary bytes as a .map file beside a small texture family, paints over what was
// read, and checks that what is saved reads back and saves to the same bytes.
#include "terrain/TextureMap.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

class QuietSink : public moxel::MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// The data file system makes the base directory current on every open; libFuzzer's own
// relative paths (corpus, artifacts) need the directory it was started in.
const std::string& StartDirectory() {
    static const std::string dir = [] {
        char buffer[4096];
        return std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/");
    }();
    return dir;
}

char fuzzDirectory[] = "/tmp/fuzz_map-XXXXXX";

void WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Family "F": A <-> B <-> C, A -> C one way only, and D without relations; no pictures.
const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        if (!mkdtemp(fuzzDirectory))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory); });
        const std::string root = fuzzDirectory;
        std::filesystem::create_directories(root + "/moxeldata/texturefamilies");
        const std::string family = "<TYPES>\r\nA\r\nB\r\nC\r\nD\r\n</TYPES>\r\n"
                                   "<TYPE>\r\nA\r\n<RELATIONS>\r\nB\r\nab\r\nC\r\nac1\r\n"
                                   "</RELATIONS>\r\n"
                                   "<TYPE>\r\nB\r\n<RELATIONS>\r\nA\r\nba\r\nC\r\nbc\r\n"
                                   "</RELATIONS>\r\n"
                                   "<TYPE>\r\nC\r\n<RELATIONS>\r\nB\r\ncb\r\n</RELATIONS>\r\n";
        WriteBytes(root + "/moxeldata/texturefamilies/F.fam", family.data(), family.size());
        return root;
    }();
    return dir;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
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
    static QuietSink sink;
    SetMessageSink(&sink);
    const std::string& start = StartDirectory();
    const std::string& dir = FuzzDirectory();
    SetBaseDirectory(dir);
    WriteBytes(dir + "/in.map", data, size);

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
        // The family has fewer than 64 textures, so every map can be saved.
        Check(map.WriteMapFile("a.map"));
        // The first save may still move a pure tile to its type's first block; from then
        // on reading and saving is stable.
        TextureMap again;
        Check(again.ReadMapFile("a.map"));
        Check(LoadedFileVersion == EditorVersion);
        Check(again.WriteMapFile("b.map"));
        TextureMap third;
        Check(third.ReadMapFile("b.map") && third.WriteMapFile("c.map"));
        Check(ReadBytes(dir + "/b.map") == ReadBytes(dir + "/c.map"));
    }
    ResetLoadedFileVersion();
    if (::chdir(start.c_str()) != 0)
        std::abort();
    return 0;
}
