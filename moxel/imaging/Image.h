#pragma once
// A plain pixel buffer used while converting between files and the display: rows from the
// top, each row from the left, 3 (R G B), 4 (R G B A) or 1 (grey or index) bytes a pixel.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace moxel {

class Image {
public:
    // Pixels all 0. None for a negative size or when memory runs out.
    static std::unique_ptr<Image> Create24(std::int32_t width, std::int32_t height);
    static std::unique_ptr<Image> Create32(std::int32_t width, std::int32_t height);
    static std::unique_ptr<Image> Create8(std::int32_t width, std::int32_t height);
    // 1, 3 or 4 bytes a pixel, left unset, for a caller that writes every byte.
    static std::unique_ptr<Image> CreateForOverwrite(std::int32_t width, std::int32_t height,
                                                     std::int32_t bytesPerPixel);

    std::size_t ByteCount() const {
        return std::size_t(width) * std::size_t(height) * std::size_t(bytesPerPixel);
    }
    std::uint8_t* PixelAt(std::int32_t x, std::int32_t y) {
        return pixels.get() +
               (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(bytesPerPixel);
    }
    const std::uint8_t* PixelAt(std::int32_t x, std::int32_t y) const {
        return pixels.get() +
               (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(bytesPerPixel);
    }

    std::int32_t width = 0;
    std::int32_t height = 0;
    // Set by the Create function that made the image, so that users can check what they got.
    std::int32_t bytesPerPixel = 0;
    std::unique_ptr<std::uint8_t[]> pixels;

private:
    static std::unique_ptr<Image> Create(std::int32_t width, std::int32_t height,
                                         std::int32_t bytesPerPixel, bool zeroed = true);
};

} // namespace moxel
