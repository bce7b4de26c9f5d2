#pragma once
// Targa files: the readers (through the data file system, so images may come from archives),
// the writers of display bitmaps and the compositing of border images.
//
// Files are written uncompressed with rows from the bottom up and pixels as B, G, R (, A).
// The readers take types 2 and 10 (true colour) and 1, 3, 9 and 11 (8-bit index or grey),
// skip the ID field and any colour map, and always flip the rows: the game's files have
// their origin at the lower left whatever their descriptor says.

#include "imaging/Bitmap16.h"
#include "imaging/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

// Larger files are refused before anything is allocated.
constexpr std::int32_t kMaxTgaSide = 16384;

// Type 2 or 10 with 24 bits a pixel; an RGB image. None when the path is empty, the file is
// missing, of another kind, too large or shorter than its header promises.
std::unique_ptr<Image> ReadTga24(const std::string& path);
// Type 2 or 10 with 32 bits a pixel; an RGBA image.
std::unique_ptr<Image> ReadTga32(const std::string& path);
// Type 1, 3, 9 or 11 with 8 bits a pixel; a one-byte image. Colour-mapped values v are read
// as 255 - v and the colour map itself is ignored.
std::unique_ptr<Image> ReadTga8(const std::string& path);
// The same for a file the person named (chosen in a file dialog, or in the mission
// directory they chose), which may lie anywhere on disk: see OpenUserDataFile.
std::unique_ptr<Image> ReadUserTga24(const std::string& path);
std::unique_ptr<Image> ReadUserTga8(const std::string& path);
std::unique_ptr<Image> ReadUserTga32(const std::string& path);
// ReadTga24 (ReadUserTga24) and Display::BitmapFromRgb in one pass, without the RGB image in
// between: the same pixels packed in the current display's format. None for every file the
// RGB reader refuses, and when the bitmap cannot be allocated (then *outOfMemory is set).
std::unique_ptr<Bitmap16> ReadTga24Bitmap(const std::string& path, bool* outOfMemory = nullptr);
std::unique_ptr<Bitmap16> ReadUserTga24Bitmap(const std::string& path, bool* outOfMemory = nullptr);

// ReadTga24Bitmap for many files: each file is read and checked when it is added, so that
// what fails and in which order is as with one call each, and the packing of all their
// pixels is done at once by Finish, spread over the worker threads.
class TgaBitmapBatch {
public:
    TgaBitmapBatch();
    ~TgaBitmapBatch(); // finishes
    TgaBitmapBatch(const TgaBitmapBatch&) = delete;
    TgaBitmapBatch& operator=(const TgaBitmapBatch&) = delete;

    // As ReadTga24Bitmap, except that the bitmap's pixels are set only by Finish (or by an
    // Add that finds too many files waiting): it must live until then and must not be read
    // before.
    std::unique_ptr<Bitmap16> Add(const std::string& path, bool* outOfMemory = nullptr);
    // Packs the pixels of every bitmap added since the last call.
    void Finish();

private:
    struct Pending;
    std::vector<std::unique_ptr<Pending>> pending;
    std::size_t pendingBytes = 0;
};

// The writers unpack the bitmap with the display's pixel format and write through an
// OutputFile, so a failed write leaves any old file untouched and reports false.
// Type 2, 24 bits, descriptor 0.
bool WriteTga24(const Bitmap16& bitmap, const std::string& path);
// Type 2, 32 bits, descriptor 0; the alpha bytes come from `alpha`, a one-byte image of the
// bitmap's size (false otherwise).
bool WriteTga32(const Bitmap16& bitmap, const Image& alpha, const std::string& path);
// Type 3, 8 bits, descriptor 8; each pixel is the display pixel's grey value.
bool WriteTga8(const Bitmap16& bitmap, const std::string& path);

// Writes an image as it stands, in the forms the bitmap writers use: one byte a pixel as
// type 3 (descriptor 8), three as type 2 with 24 bits, four as type 2 with 32 bits
// (descriptor 0). False for another pixel size or a failed write (any old file untouched).
bool WriteTgaImage(const Image& image, const std::string& path);

// Lays the 32-bit overlay over the base: each colour channel becomes
// min(255, base + trunc(overlay alpha / 255 × overlay)); the base's alpha stays. False, with
// nothing written, when a file does not read or the sizes differ.
// Both 32-bit; writes 32 bits with descriptor 8.
bool CombineTga32(const std::string& basePath, const std::string& overlayPath,
                  const std::string& outPath);
// Base 24-bit, overlay 32-bit; writes 24 bits with descriptor 0.
bool CombineTga24(const std::string& basePath, const std::string& overlayPath,
                  const std::string& outPath);

} // namespace moxel
