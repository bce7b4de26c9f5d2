#pragma once
// A temporary base directory for the imaging tests and builders of small Targa files.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>

#include "datafiles/BaseDirectory.h"
#include "imaging/Bitmap16.h"

namespace moxel::test {

// Makes a fresh directory the base directory while it lives.
class ScratchDir {
public:
    ScratchDir() : previous(BaseDirectory()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "moxel-imaging-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            dir = pattern;
        SetBaseDirectory(dir);
    }
    ~ScratchDir() {
        SetBaseDirectory(previous);
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(dir, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    std::string Full(const std::string& rel) const { return dir + "/" + rel; }
    void WriteFile(const std::string& rel, const std::string& bytes) const {
        std::ofstream out(Full(rel), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string ReadFile(const std::string& rel) const {
        std::ifstream in(Full(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(Full(rel)); }

private:
    std::string previous;
    std::string dir;
};

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(std::uint8_t(v)));
    return s;
}

struct TgaHeaderSpec {
    int type = 2;
    int bits = 24;
    int width = 1;
    int height = 1;
    int descriptor = 0;
    int idLength = 0;
    int colourMapType = 0;
    int colourMapLength = 0;
    int colourMapBits = 0;
};

inline std::string TgaHeader(const TgaHeaderSpec& h) {
    return Bytes({h.idLength, h.colourMapType, h.type, 0, 0, h.colourMapLength & 0xFF,
                  h.colourMapLength >> 8, h.colourMapBits, 0, 0, 0, 0, h.width & 0xFF, h.width >> 8,
                  h.height & 0xFF, h.height >> 8, h.bits, h.descriptor});
}

// A bitmap whose pixels are given row by row from the top.
inline std::unique_ptr<Bitmap16> MakeBitmap(int w, int h, std::initializer_list<int> values) {
    auto b = Bitmap16::Create(w, h);
    int i = 0;
    for (int v : values)
        b->pixels[i++] = std::uint16_t(v);
    return b;
}

} // namespace moxel::test
