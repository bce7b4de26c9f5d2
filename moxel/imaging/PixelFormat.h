#pragma once
// The layout of the red, green and blue channels in a 16-bit display pixel, and the packing
// between 8-bit channel values and 16-bit pixels.

#include <array>
#include <cstdint>
#include <optional>

namespace moxel {

struct ChannelFormat {
    int shift = 0; // position of the channel's lowest bit
    int bits = 0;  // number of bits of the channel (1 to 8)
    int size = 1;  // 2 to the power of bits
};

struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb8&) const = default;
};

struct PixelFormat {
    ChannelFormat red;
    ChannelFormat green;
    ChannelFormat blue;

    // None when a mask is empty, not one contiguous run of bits, wider than 8 bits, outside
    // the low 16 bits or overlapping another.
    static std::optional<PixelFormat> FromMasks(std::uint32_t redMask, std::uint32_t greenMask,
                                                std::uint32_t blueMask);
    static constexpr PixelFormat Rgb565() {
        PixelFormat f;
        f.red = {11, 5, 32};
        f.green = {5, 6, 64};
        f.blue = {0, 5, 32};
        return f;
    }
    static constexpr PixelFormat Rgb555() {
        PixelFormat f;
        f.red = {10, 5, 32};
        f.green = {5, 5, 32};
        f.blue = {0, 5, 32};
        return f;
    }

    std::uint32_t RedMask() const { return std::uint32_t(red.size - 1) << red.shift; }
    std::uint32_t GreenMask() const { return std::uint32_t(green.size - 1) << green.shift; }
    std::uint32_t BlueMask() const { return std::uint32_t(blue.size - 1) << blue.shift; }

    // Keeps the top bits of each channel.
    std::uint16_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        return std::uint16_t(((r >> (8 - red.bits)) << red.shift) |
                             ((g >> (8 - green.bits)) << green.shift) |
                             ((b >> (8 - blue.bits)) << blue.shift));
    }
    // Adds a quarter, a half and three quarters of a channel step to red, green and blue
    // before dropping the low bits, so that grey ramps spread over neighbouring pixel values.
    std::uint16_t PackRounded(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
    // The low bits of each channel come back as 0.
    Rgb8 Unpack(std::uint16_t pixel) const {
        return Rgb8{UnpackChannel(pixel, red), UnpackChannel(pixel, green),
                    UnpackChannel(pixel, blue)};
    }
    // Truncated mean of the unpacked channels, in single precision.
    std::uint8_t Grey(std::uint16_t pixel) const {
        const Rgb8 c = Unpack(pixel);
        return std::uint8_t(float(int(c.r) + int(c.g) + int(c.b)) * 0.33333334f);
    }

    bool operator==(const PixelFormat& o) const {
        return RedMask() == o.RedMask() && GreenMask() == o.GreenMask() &&
               BlueMask() == o.BlueMask();
    }

private:
    static std::uint8_t UnpackChannel(std::uint16_t pixel, const ChannelFormat& c) {
        return std::uint8_t(((pixel >> c.shift) & (c.size - 1)) << (8 - c.bits));
    }
};

// A format's packing as lookups, for loops over many pixels: each channel's part of the pixel
// is the same for every pixel, so a pixel is the OR of three table entries.
struct PackTable {
    explicit PackTable(const PixelFormat& format);
    std::uint16_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        return std::uint16_t(red[r] | green[g] | blue[b]);
    }
    std::array<std::uint16_t, 256> red;
    std::array<std::uint16_t, 256> green;
    std::array<std::uint16_t, 256> blue;
};

// The format's PackRounded grey (h, h, h) of every byte h.
std::array<std::uint16_t, 256> RoundedGreyTable(const PixelFormat& format);

} // namespace moxel
