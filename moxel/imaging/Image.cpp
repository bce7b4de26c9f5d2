/*
 * Makes pixel buffers without throwing. The creators differ only in the bytes per pixel and the
 * zeroing they pass to Create, which checks the size, allocates the object and then its pixels.
 */
#include "imaging/Image.h"

#include <algorithm>
#include <new>

namespace moxel {

namespace {
// 2^30 bytes: far beyond any picture of the game, small enough to fail cleanly.
constexpr std::size_t kMaxImageBytes = std::size_t(1) << 30;
} // namespace

std::unique_ptr<Image> Image::Create(std::int32_t w, std::int32_t h, std::int32_t bpp,
                                     bool zeroed) {
    if (w < 0 || h < 0)
        return nullptr;
    // Two non-negative 32-bit sides times at most 4 stay below 2^64, so with a 64-bit size_t the
    // product cannot wrap before the limit check.
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * std::size_t(bpp);
    if (bytes > kMaxImageBytes)
        return nullptr;
    auto image = std::unique_ptr<Image>(new (std::nothrow) Image());
    if (!image)
        return nullptr;
    // An image with a zero side still gets one byte, so a null buffer below can only mean that
    // memory ran out.
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    image->pixels.reset(zeroed ? new (std::nothrow) std::uint8_t[size]()
                               : new (std::nothrow) std::uint8_t[size]);
    if (!image->pixels)
        return nullptr;
    image->width = w;
    image->height = h;
    image->bytesPerPixel = bpp;
    return image;
}

std::unique_ptr<Image> Image::Create24(std::int32_t w, std::int32_t h) {
    return Create(w, h, 3);
}
std::unique_ptr<Image> Image::Create32(std::int32_t w, std::int32_t h) {
    return Create(w, h, 4);
}
std::unique_ptr<Image> Image::Create8(std::int32_t w, std::int32_t h) {
    return Create(w, h, 1);
}
std::unique_ptr<Image> Image::CreateForOverwrite(std::int32_t w, std::int32_t h, std::int32_t bpp) {
    if (bpp != 1 && bpp != 3 && bpp != 4)
        return nullptr;
    return Create(w, h, bpp, false);
}

} // namespace moxel
