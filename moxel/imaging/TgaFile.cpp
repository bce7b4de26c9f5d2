/*
 * Reads Targa files into Image or Bitmap16 and writes them back, flipping between bottom-up B G R
 * rows in the file and top-down rows in memory. The readers share ReadTgaPixels, which checks the
 * header and leaves a pointer to the stored or expanded pixels; ReadTga copies those to an Image,
 * while the bitmap readers pack them with the current display format. TgaBitmapBatch postpones the
 * packing, so its bitmaps hold unset pixels until Finish has run. The writers build the whole
 * pixel body in memory and hand it to WriteTgaFile.
 */
#include "imaging/TgaFile.h"

#include "datafiles/DataFile.h"
#include "datafiles/OutputFile.h"
#include "imaging/Display.h"
#include "imaging/WorkerPool.h"

#include <algorithm>
#include <vector>

namespace moxel {

namespace {

constexpr std::size_t kHeaderSize = 18;

enum class TgaKind { Rgb24, Rgba32, Index8 };

// Low byte first whatever the machine's byte order or the pointer's alignment: 0x40 0x01 gives
// 0x0140, which is 320.
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Types 1, 2 and 3 are colour-mapped, true-colour and grey; 9, 10 and 11 are their run-length
// forms. The bit depth must match too, so the callers can rely on bpp following from the kind.
bool Accepts(TgaKind kind, int type, int bits) {
    switch (kind) {
    case TgaKind::Rgb24:
        return (type == 2 || type == 10) && bits == 24;
    case TgaKind::Rgba32:
        return (type == 2 || type == 10) && bits == 32;
    case TgaKind::Index8:
        return (type == 1 || type == 3 || type == 9 || type == 11) && bits == 8;
    }
    return false;
}

// Expands run-length packets into `out`, which holds exactly the image's pixels. False when
// the data ends first. Packets may run across rows; a packet running past the last pixel is
// cut there.
bool DecodeRle(const std::uint8_t* data, std::size_t size, std::size_t bpp,
               std::vector<std::uint8_t>& out) {
    std::size_t pos = 0;
    std::size_t done = 0;
    const std::size_t total = out.size();
    while (done < total) {
        if (pos >= size)
            return false;
        const std::uint8_t packet = data[pos++];
        // The low seven bits hold the count less one: 0x83 repeats the next pixel 4 times, 0x03 is
        // followed by 4 separate pixels.
        const std::size_t count = std::size_t(packet & 0x7F) + 1;
        // Both total and done are multiples of bpp, so at least one pixel is left here and the
        // loop advances. With 2 pixels left, a packet of 5 takes 2.
        const std::size_t take = std::min(count, (total - done) / bpp);
        if (packet & 0x80) {
            if (size - pos < bpp)
                return false;
            for (std::size_t i = 0; i < take; ++i)
                std::copy_n(data + pos, bpp, out.data() + done + i * bpp);
            pos += bpp;
        } else {
            if (size - pos < take * bpp)
                return false;
            std::copy_n(data + pos, take * bpp, out.data() + done);
            // Can move pos past size only when the packet was cut. Then done reaches total and the
            // loop ends before size - pos is computed again, which would wrap.
            pos += count * bpp;
        }
        done += take * bpp;
    }
    return true;
}

// The pixels of a Targa file as stored: rows from the bottom up, B G R (A) or one byte a
// pixel. Holds the file, which `data` points into (or into the expanded run-length data).
struct TgaPixels {
    DataFile file;
    std::vector<std::uint8_t> decoded;
    const std::uint8_t* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t bpp = 0;
    bool inverted = false; // colour-mapped values v stand for 255 - v
};

// Reads and checks the file and finds its pixels; false for anything the readers refuse.
bool ReadTgaPixels(const std::string& path, TgaKind kind, bool userPath, TgaPixels& tga) {
    if (path.empty())
        return false;
    DataFile& file = tga.file;
    if (!(userPath ? OpenUserDataFile(file, path) : OpenDataFile(file, path)))
        return false;
    std::uint8_t header[kHeaderSize];
    if (file.Read(header, kHeaderSize) != kHeaderSize)
        return false;
    const int type = header[2];
    const int bits = header[16];
    if (!Accepts(kind, type, bits))
        return false;
    const std::size_t bpp = std::size_t(bits) / 8;
    const std::int32_t width = U16(header + 12);
    const std::int32_t height = U16(header + 14);
    // A side of 0 passes; such a picture needs no pixel bytes and its rows are never visited.
    if (width > kMaxTgaSide || height > kMaxTgaSide)
        return false;

    // The ID field and the colour map come before the pixels; the colour map is not used.
    const std::size_t restSize = file.size > file.position ? file.size - file.position : 0;
    const std::uint8_t* rest = file.contents.get() + file.position;
    std::size_t skip = header[0];
    // Entry sizes round up to whole bytes: 256 entries of 24 bits skip 768 bytes, and 15-bit
    // entries take 2 bytes each.
    if (header[1] != 0)
        skip += std::size_t(U16(header + 5)) * ((std::size_t(header[7]) + 7) / 8);
    if (skip > restSize)
        return false;
    const std::uint8_t* data = rest + skip;
    const std::size_t available = restSize - skip;

    const std::size_t count = std::size_t(width) * std::size_t(height);
    const std::size_t needed = count * bpp;
    if (type >= 9) {
        // Every packet takes at least 1 + bpp bytes for at most 128 pixels.
        if (count > available / (1 + bpp) * 128)
            return false;
        // Coming after the bound above, this resize cannot be made huge by a short file with large
        // sides in its header. With 400 bytes of 24-bit data, more than 400 / 4 * 128 = 12800
        // pixels are refused.
        tga.decoded.resize(needed);
        if (!DecodeRle(data, available, bpp, tga.decoded))
            return false;
        // Points into the vector, which must not be resized from here on.
        data = tga.decoded.data();
    } else if (available < needed) {
        return false;
    }
    tga.data = data;
    tga.width = width;
    tga.height = height;
    tga.bpp = bpp;
    // Grey files, types 3 and 11, keep their values as stored.
    tga.inverted = type == 1 || type == 9;
    return true;
}

// File row of image row y (the rows are stored from the bottom up).
const std::uint8_t* FileRow(const TgaPixels& tga, std::int32_t y) {
    // In a picture 4 rows high, image row 0 is file row 3. The caller must keep y between 0 and
    // height - 1, as nothing is checked here.
    return tga.data + std::size_t(tga.height - 1 - y) * std::size_t(tga.width) * tga.bpp;
}

std::unique_ptr<Image> ReadTga(const std::string& path, TgaKind kind, bool userPath = false) {
    TgaPixels tga;
    if (!ReadTgaPixels(path, kind, userPath, tga))
        return nullptr;
    const std::int32_t width = tga.width, height = tga.height;
    const std::size_t bpp = tga.bpp;
    // The buffer may start unset because the loops below write each byte of each row. Accepts has
    // tied the kind to the depth, so the size chosen here equals bpp.
    std::unique_ptr<Image> image = Image::CreateForOverwrite(width, height,
                                                             kind == TgaKind::Rgb24    ? 3
                                                             : kind == TgaKind::Rgba32 ? 4
                                                                                       : 1);
    if (!image)
        return nullptr;
    const std::size_t rowBytes = std::size_t(width) * bpp;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = FileRow(tga, y);
        std::uint8_t* out = image->PixelAt(0, y);
        if (bpp == 1) {
            if (tga.inverted) {
                for (std::size_t x = 0; x < rowBytes; ++x)
                    out[x] = std::uint8_t(255 - in[x]);
            } else {
                std::copy_n(in, rowBytes, out);
            }
            continue;
        }
        for (std::int32_t x = 0; x < width; ++x, in += bpp, out += bpp) {
            // Swaps the first and third bytes, from B G R in the file to R G B in the image.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (bpp == 4)
                out[3] = in[3];
        }
    }
    return image;
}

// Reads the file and allocates its bitmap, pixels unset; none as ReadTga24Bitmap gives none.
std::unique_ptr<Bitmap16> StartTgaBitmap(const std::string& path, bool userPath, bool* outOfMemory,
                                         TgaPixels& tga) {
    // Cleared first, so that a refused file leaves it false and only a failed bitmap allocation
    // sets it. This lets the caller tell a bad file from a lack of memory.
    if (outOfMemory)
        *outOfMemory = false;
    if (!ReadTgaPixels(path, TgaKind::Rgb24, userPath, tga))
        return nullptr;
    auto bitmap = Display::CreateBitmapForOverwrite(tga.width, tga.height);
    if (!bitmap && outOfMemory)
        *outOfMemory = true;
    return bitmap;
}

// Packs rows y0 up to but not including y1. It only reads tga and pack and writes only its own
// rows, so separate ranges of one bitmap can run at the same time. The input must be 24-bit, since
// the step is fixed at 3 bytes.
void PackRows(const TgaPixels& tga, const PackTable& pack, Bitmap16& bitmap, std::int32_t y0,
              std::int32_t y1) {
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t* in = FileRow(tga, y);
        std::uint16_t* out = bitmap.Row(y);
        for (std::int32_t x = 0; x < tga.width; ++x, in += 3)
            out[x] = pack.Pack(in[2], in[1], in[0]);
    }
}

std::unique_ptr<Bitmap16> ReadTgaBitmap(const std::string& path, bool userPath, bool* outOfMemory) {
    TgaPixels tga;
    auto bitmap = StartTgaBitmap(path, userPath, outOfMemory, tga);
    if (!bitmap)
        return nullptr;
    // Built once before the work is split, and only read by the workers. The table, like tga, is a
    // local that the lambda holds by reference, so both must last until all rows are packed.
    const PackTable pack(CurrentPixelFormat());
    RunParallelRows(tga.height, tga.width, [&](std::int64_t first, std::int64_t end) {
        PackRows(tga, pack, *bitmap, std::int32_t(first), std::int32_t(end));
    });
    return bitmap;
}

// The caller must supply a body that matches the sides and the depth and is already in file order;
// its length is not compared with the header.
bool WriteTgaFile(const std::string& path, std::uint8_t type, std::uint8_t bits,
                  std::uint8_t descriptor, std::int32_t width, std::int32_t height,
                  const std::vector<std::uint8_t>& body) {
    // The header has 16 bits for each side, so a larger value would be cut to a wrong size.
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    std::uint8_t header[kHeaderSize] = {}; // no ID, no colour map, origin 0
    header[2] = type;
    header[12] = std::uint8_t(width & 0xFF);
    header[13] = std::uint8_t(width >> 8);
    header[14] = std::uint8_t(height & 0xFF);
    header[15] = std::uint8_t(height >> 8);
    header[16] = bits;
    header[17] = descriptor;
    OutputFile out;
    if (!out.Open(path, OutputFile::Mode::Binary))
        return false;
    out.Write(header, kHeaderSize);
    if (!body.empty())
        out.Write(body.data(), body.size());
    return out.Commit();
}

// Bitmap rows top-down into file rows bottom-up; `put` writes one pixel's bytes.
template <typename Put>
std::vector<std::uint8_t> BottomUp(const Bitmap16& bitmap, std::size_t bpp, Put put) {
    // Negative sides count as 0, which keeps the size below from wrapping to a huge value. The
    // callers still pass the bitmap's own sides to WriteTgaFile, which refuses negative ones.
    const std::int32_t w = std::max(bitmap.width, 0), h = std::max(bitmap.height, 0);
    std::vector<std::uint8_t> body(std::size_t(w) * std::size_t(h) * bpp);
    RunParallelRows(h, w, [&](std::int64_t first, std::int64_t end) {
        for (std::int32_t y = std::int32_t(first); y < end; ++y) {
            // Each image row has its own slice of the body, so workers on different rows never
            // write the same bytes.
            std::uint8_t* out = body.data() + std::size_t(h - 1 - y) * std::size_t(w) * bpp;
            const std::uint16_t* in = bitmap.Row(y);
            for (std::int32_t x = 0; x < w; ++x, out += bpp)
                put(out, in[x], x, y);
        }
    });
    return body;
}

// Adds the overlay, scaled by its alpha, onto the base without darkening the base first. The base
// is read with 3 or 4 bytes a pixel and the result keeps that depth, while the overlay must be a
// 32-bit file in both cases.
bool Combine(const std::string& basePath, const std::string& overlayPath,
             const std::string& outPath, bool base24) {
    const auto base = base24 ? ReadTga24(basePath) : ReadTga32(basePath);
    const auto overlay = ReadTga32(overlayPath);
    if (!base || !overlay || base->width != overlay->width || base->height != overlay->height)
        return false;
    const std::size_t bpp = std::size_t(base->bytesPerPixel);
    const std::int32_t w = base->width, h = base->height;
    std::vector<std::uint8_t> body(base->ByteCount());
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* out = body.data() + std::size_t(h - 1 - y) * std::size_t(w) * bpp;
        for (std::int32_t x = 0; x < w; ++x, out += bpp) {
            const std::uint8_t* b = base->PixelAt(x, y);
            const std::uint8_t* o = overlay->PixelAt(x, y);
            // Brings alpha to the range 0 to 1. With alpha 128, an overlay value of 100 adds 50,
            // so a base of 200 becomes 250; an overlay value of 200 adds 100, and the sum of 300
            // is held at 255.
            const float a = float(o[3]) * 0.003921569f;
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::uint8_t(std::min(255, b[c] + int(a * float(o[c]))));
            out[0] = rgb[2];
            out[1] = rgb[1];
            out[2] = rgb[0];
            // The result takes its alpha from the base; the overlay's alpha only weights its
            // colours.
            if (bpp == 4)
                out[3] = b[3];
        }
    }
    return base24 ? WriteTgaFile(outPath, 2, 24, 0, w, h, body)
                  : WriteTgaFile(outPath, 2, 32, 8, w, h, body);
}

} // namespace

std::unique_ptr<Image> ReadTga24(const std::string& path) {
    return ReadTga(path, TgaKind::Rgb24);
}
std::unique_ptr<Image> ReadTga32(const std::string& path) {
    return ReadTga(path, TgaKind::Rgba32);
}
std::unique_ptr<Image> ReadTga8(const std::string& path) {
    return ReadTga(path, TgaKind::Index8);
}
// The User readers differ from the ones above only in opening the path with OpenUserDataFile
// instead of OpenDataFile.
std::unique_ptr<Image> ReadUserTga24(const std::string& path) {
    return ReadTga(path, TgaKind::Rgb24, true);
}
std::unique_ptr<Image> ReadUserTga8(const std::string& path) {
    return ReadTga(path, TgaKind::Index8, true);
}
std::unique_ptr<Image> ReadUserTga32(const std::string& path) {
    return ReadTga(path, TgaKind::Rgba32, true);
}
std::unique_ptr<Bitmap16> ReadTga24Bitmap(const std::string& path, bool* outOfMemory) {
    return ReadTgaBitmap(path, false, outOfMemory);
}
std::unique_ptr<Bitmap16> ReadUserTga24Bitmap(const std::string& path, bool* outOfMemory) {
    return ReadTgaBitmap(path, true, outOfMemory);
}

// 64 MiB of source data, counting file contents and expanded pixels but not the bitmaps handed
// out.
constexpr std::size_t kMaxPendingBytes = std::size_t(64) << 20;

// A picture read but not yet packed. The bitmap pointer does not own: the bitmap belongs to
// whoever called Add and must stay alive until Finish has run.
struct TgaBitmapBatch::Pending {
    TgaPixels tga;
    Bitmap16* bitmap = nullptr;
};

TgaBitmapBatch::TgaBitmapBatch() = default;

// Packs whatever is still waiting, so bitmaps from Add must either outlive the batch or be
// finished before they are freed.
TgaBitmapBatch::~TgaBitmapBatch() {
    Finish();
}

// Reads the file at once but returns a bitmap whose pixels may still be unset. Call Finish before
// using them, because an earlier packing happens only when the size limit is passed. A file that
// fails is not queued and leaves the waiting ones as they were.
std::unique_ptr<Bitmap16> TgaBitmapBatch::Add(const std::string& path, bool* outOfMemory) {
    auto entry = std::make_unique<Pending>();
    auto bitmap = StartTgaBitmap(path, false, outOfMemory, entry->tga);
    if (!bitmap)
        return nullptr;
    entry->bitmap = bitmap.get();
    // Run-length files count twice, as the file's bytes and the expanded pixels are both held
    // until Finish.
    pendingBytes += entry->tga.file.size + entry->tga.decoded.size();
    // Moves only the pointer; the entry stays where it is on the heap, so its data pointer remains
    // valid.
    pending.push_back(std::move(entry));
    // The files wait in memory for Finish; a family of huge pictures is packed in parts.
    if (pendingBytes > kMaxPendingBytes)
        Finish();
    return bitmap;
}

// Spreads the work by picture rather than by row, each task filling a different bitmap. The
// display format is read now, not when the files were added. Calling it again with nothing waiting
// does nothing.
void TgaBitmapBatch::Finish() {
    if (pending.empty())
        return;
    const PackTable pack(CurrentPixelFormat());
    RunParallel(int(pending.size()), [&](int i) {
        const Pending& p = *pending[std::size_t(i)];
        PackRows(p.tga, pack, *p.bitmap, 0, p.tga.height);
    });
    // Frees the files only after the packing, which reads from them.
    pending.clear();
    pendingBytes = 0;
}

// Writes an Image by its depth: 1 byte as grey, 3 or 4 as true-colour. Null pixels are accepted
// only when the image has no bytes to write.
bool WriteTgaImage(const Image& image, const std::string& path) {
    const std::int32_t bpp = image.bytesPerPixel;
    if (path.empty() || (bpp != 1 && bpp != 3 && bpp != 4) || image.width < 0 || image.height < 0 ||
        (image.ByteCount() > 0 && !image.pixels))
        return false;
    const std::int32_t w = image.width, h = image.height;
    const std::size_t rowBytes = std::size_t(w) * std::size_t(bpp);
    std::vector<std::uint8_t> body(image.ByteCount());
    RunParallelRows(h, w, [&](std::int64_t first, std::int64_t end) {
        for (std::int32_t y = std::int32_t(first); y < end; ++y) {
            const std::uint8_t* in = image.PixelAt(0, y);
            std::uint8_t* out = body.data() + std::size_t(h - 1 - y) * rowBytes;
            if (bpp == 1) {
                std::copy_n(in, rowBytes, out);
                continue;
            }
            for (std::int32_t x = 0; x < w; ++x, in += bpp, out += bpp) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                if (bpp == 4)
                    out[3] = in[3];
            }
        }
    });
    // Type 3 is plain grey, so ReadTga8 gives these values back without inverting them.
    if (bpp == 1)
        return WriteTgaFile(path, 3, 8, 8, w, h, body);
    return WriteTgaFile(path, 2, std::uint8_t(bpp * 8), 0, w, h, body);
}

bool WriteTga24(const Bitmap16& bitmap, const std::string& path) {
    if (path.empty())
        return false;
    const PixelFormat& f = CurrentPixelFormat();
    // The colours were already reduced to the display's channel widths, so the low bits that
    // Unpack cannot restore are written as 0.
    const auto body = BottomUp(bitmap, 3, [&](std::uint8_t* out, std::uint16_t p, int, int) {
        const Rgb8 c = f.Unpack(p);
        out[0] = c.b;
        out[1] = c.g;
        out[2] = c.r;
    });
    return WriteTgaFile(path, 2, 24, 0, bitmap.width, bitmap.height, body);
}

bool WriteTga32(const Bitmap16& bitmap, const Image& alpha, const std::string& path) {
    // PixelAt does no range check, so the alpha image must match the bitmap's size and have one
    // byte a pixel before it is indexed by bitmap coordinates.
    if (path.empty() || alpha.bytesPerPixel != 1 || alpha.width != bitmap.width ||
        alpha.height != bitmap.height)
        return false;
    const PixelFormat& f = CurrentPixelFormat();
    const auto body = BottomUp(bitmap, 4, [&](std::uint8_t* out, std::uint16_t p, int x, int y) {
        const Rgb8 c = f.Unpack(p);
        out[0] = c.b;
        out[1] = c.g;
        out[2] = c.r;
        out[3] = *alpha.PixelAt(x, y);
    });
    return WriteTgaFile(path, 2, 32, 0, bitmap.width, bitmap.height, body);
}

// Writes each pixel's truncated channel mean. White in 565 unpacks to 248, 252, 248 and is stored
// as 249, not 255.
bool WriteTga8(const Bitmap16& bitmap, const std::string& path) {
    if (path.empty())
        return false;
    const PixelFormat& f = CurrentPixelFormat();
    const auto body = BottomUp(
        bitmap, 1, [&](std::uint8_t* out, std::uint16_t p, int, int) { *out = f.Grey(p); });
    return WriteTgaFile(path, 3, 8, 8, bitmap.width, bitmap.height, body);
}

// Needs a 32-bit base and keeps its alpha channel in the output.
bool CombineTga32(const std::string& basePath, const std::string& overlayPath,
                  const std::string& outPath) {
    return Combine(basePath, overlayPath, outPath, false);
}

// Needs a 24-bit base, and the output has no alpha channel.
bool CombineTga24(const std::string& basePath, const std::string& overlayPath,
                  const std::string& outPath) {
    return Combine(basePath, overlayPath, outPath, true);
}

} // namespace moxel
