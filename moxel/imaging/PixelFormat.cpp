/*
 * Turns channel masks into shifts and widths, and packs 8-bit channels into 16-bit pixels with
 * rounding or through 256-entry tables.
 */
#include "imaging/PixelFormat.h"

#include <algorithm>
#include <bit>

namespace moxel {

namespace {

std::optional<ChannelFormat> ChannelFromMask(std::uint32_t mask) {
    if (mask == 0 || mask > 0xFFFF)
        return std::nullopt;
    // For 0x07E0 the shift is 5 and the bit count 6, and 0x07E0 >> 5 is 63, one less than 64. A
    // mask with a gap such as 0x0500 gives 5 where 3 is needed and is refused.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // One contiguous run: shifting it down gives 2^bits - 1.
    if ((mask >> shift) != (1u << bits) - 1 || bits > 8)
        return std::nullopt;
    return ChannelFormat{shift, bits, 1 << bits};
}

int PackRoundedChannel(std::uint8_t value, const ChannelFormat& c, int quarters) {
    const int step = 1 << (8 - c.bits);
    // A 5-bit channel has a step of 8, so 1, 2 or 3 quarters add 2, 4 or 6. The sum can pass the
    // top: (255 + 6) >> 3 is 32, which the next line cuts to 31 before it spills into the
    // neighbouring channel.
    const int v = (value + step * quarters / 4) >> (8 - c.bits);
    return std::min(v, c.size - 1) << c.shift;
}

} // namespace

std::optional<PixelFormat> PixelFormat::FromMasks(std::uint32_t redMask, std::uint32_t greenMask,
                                                  std::uint32_t blueMask) {
    if ((redMask & greenMask) || (redMask & blueMask) || (greenMask & blueMask))
        return std::nullopt;
    const auto r = ChannelFromMask(redMask);
    const auto g = ChannelFromMask(greenMask);
    const auto b = ChannelFromMask(blueMask);
    if (!r || !g || !b)
        return std::nullopt;
    PixelFormat f;
    f.red = *r;
    f.green = *g;
    f.blue = *b;
    return f;
}

std::uint16_t PixelFormat::PackRounded(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    return std::uint16_t(PackRoundedChannel(r, red, 1) | PackRoundedChannel(g, green, 2) |
                         PackRoundedChannel(b, blue, 3));
}

PackTable::PackTable(const PixelFormat& format) {
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t c = std::uint8_t(v);
        // The two zero channels add no bits, so ORing one entry from each table equals a direct
        // Pack.
        red[std::size_t(v)] = format.Pack(c, 0, 0);
        green[std::size_t(v)] = format.Pack(0, c, 0);
        blue[std::size_t(v)] = format.Pack(0, 0, c);
    }
}

std::array<std::uint16_t, 256> RoundedGreyTable(const PixelFormat& format) {
    std::array<std::uint16_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t c = std::uint8_t(v);
        table[std::size_t(v)] = format.PackRounded(c, c, c);
    }
    return table;
}

} // namespace moxel
