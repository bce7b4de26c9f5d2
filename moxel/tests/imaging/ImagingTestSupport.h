#pragma once
// Builders of small Targa files and bitmaps for the imaging tests.

#include "imaging/Bitmap16.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace moxel::test {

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
