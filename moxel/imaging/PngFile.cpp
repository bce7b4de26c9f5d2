/*
 * Writes a 16-bit bitmap as a PNG through libpng, one unpacked row at a time. WritePng owns the
 * row buffer, the output file and the libpng structs, while Encode makes the calls that can fail.
 * An error travels from WriteData or libpng to Fail, which jumps back into Encode, and the file is
 * committed only when Encode reports success.
 */
#include "imaging/PngFile.h"

#include "datafiles/OutputFile.h"
#include "imaging/Display.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace moxel {

namespace {

// png_error does not return, so a failed write ends the encoding at once instead of letting later
// rows follow a hole.
void WriteData(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<OutputFile*>(png_get_io_ptr(png));
    if (!file->Write(data, length))
        png_error(png, "write failed");
}

// Passed explicitly because libpng's default flush would treat the io pointer as a FILE, and here
// it is an OutputFile.
void FlushData(png_structp) {}

// libpng's failures end in its jump buffer; nothing is printed.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// Only plain values live in this frame, since a failure leaves it by longjmp.
bool Encode(png_structp png, png_infop info, const Bitmap16& bitmap, const PixelFormat& format,
            std::uint8_t* row) {
    // Has to run before the libpng calls below, as Fail jumps to the point saved here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(bitmap.width), png_uint_32(bitmap.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        const std::uint16_t* pixels = bitmap.Row(y);
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            const Rgb8 c = format.Unpack(pixels[x]);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool WritePng(const Bitmap16& bitmap, const std::string& path) {
    if (path.empty() || bitmap.width <= 0 || bitmap.height <= 0 || !bitmap.pixels)
        return false;
    std::unique_ptr<std::uint8_t[]> row(new (std::nothrow)
                                            std::uint8_t[std::size_t(bitmap.width) * 3]);
    OutputFile file;
    if (!row || !file.Open(path, OutputFile::Mode::Binary))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &file, WriteData, FlushData);
        written = Encode(png, info, bitmap, CurrentPixelFormat(), row.get());
    }
    // Reached on success and failure alike; libpng accepts null structs here, so a failed creation
    // needs no separate path.
    png_destroy_write_struct(&png, &info);
    return written && file.Commit();
}

} // namespace moxel
