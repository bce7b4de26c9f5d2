#include "imaging/Bitmap16.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "imaging/Display.h"

namespace moxel {

namespace {

// Half-open rectangle in 64-bit arithmetic so that no caller's coordinates can overflow.
struct Span {
    std::int64_t x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    void Cut(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        x0 = std::max(x0, l);
        y0 = std::max(y0, t);
        x1 = std::min(x1, r);
        y1 = std::min(y1, b);
    }
};

// The part of dest that a drawing call may touch: dest itself, cut to the clip if given.
Span DrawableArea(const Bitmap16& dest, const ClipRect* clip) {
    Span s{0, 0, dest.width, dest.height};
    if (clip)
        s.Cut(clip->left, clip->top, clip->right, clip->bottom);
    return s;
}

// Source column (or row) for each destination column of a nearest-sample stretch, computed
// from the position in the uncut rectangle so that clipping never shifts the samples.
std::vector<std::int32_t> StretchTable(std::int64_t first, std::int64_t last, std::int32_t size,
                                       std::int32_t length, float f0, float f1) {
    std::vector<std::int32_t> table;
    table.reserve(std::size_t(last - first));
    const double start = double(f0) * size;
    const double span = (double(f1) - double(f0)) * size;
    for (std::int64_t j = first; j < last; ++j) {
        const double s = std::trunc(start + double(j) * span / length);
        std::int32_t v = 0;
        if (s >= size)
            v = size - 1;
        else if (s > 0)
            v = std::int32_t(s);
        table.push_back(v);
    }
    return table;
}

template <typename Op>
void StretchCore(const Bitmap16& src, Bitmap16& dest, std::int32_t x, std::int32_t y,
                 std::int32_t w, std::int32_t h, const ClipRect* clip, float fx0, float fy0,
                 float fx1, float fy1, Op op) {
    if (w == -1)
        w = src.width;
    if (h == -1)
        h = src.height;
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0)
        return;
    Span s{x, y, std::int64_t(x) + w, std::int64_t(y) + h};
    const Span area = DrawableArea(dest, clip);
    s.Cut(area.x0, area.y0, area.x1, area.y1);
    if (s.Empty())
        return;
    const auto cols = StretchTable(s.x0 - x, s.x1 - x, src.width, w, fx0, fx1);
    const auto rows = StretchTable(s.y0 - y, s.y1 - y, src.height, h, fy0, fy1);
    const std::size_t count = cols.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint16_t* in = src.Row(rows[i]);
        std::uint16_t* out = dest.Row(std::int32_t(s.y0 + std::int64_t(i))) + s.x0;
        for (std::size_t j = 0; j < count; ++j)
            out[j] = op(out[j], in[cols[j]]);
    }
}

// Table of the modulated channel for every pair (source, destination) of channel values,
// already shifted into place.
std::vector<std::uint16_t> ModulateTable(const ChannelFormat& c) {
    std::vector<std::uint16_t> table(std::size_t(c.size) * std::size_t(c.size));
    const int low = 8 - c.bits;
    for (int s = 0; s < c.size; ++s) {
        for (int d = 0; d < c.size; ++d) {
            const float v = float(s << low) * float(d << low) * 0.003921569f;
            const int m = std::min(255, int(v));
            table[std::size_t(s * c.size + d)] = std::uint16_t((m >> low) << c.shift);
        }
    }
    return table;
}

std::int32_t TruncToInt(float v) {
    if (!(v == v))
        return 0;
    const double d = std::trunc(double(v));
    if (d <= -2147483648.0)
        return INT32_MIN;
    if (d >= 2147483647.0)
        return INT32_MAX;
    return std::int32_t(d);
}

} // namespace

Bitmap16::Bitmap16(std::uint16_t* memory, std::int32_t w, std::int32_t h)
    : pixels(memory), width(w), height(h) {}

std::unique_ptr<Bitmap16> Bitmap16::Create(std::int32_t w, std::int32_t h) {
    if (w < 0 || h < 0 || std::int64_t(w) * h > MaxPixels)
        return nullptr;
    auto bitmap = std::unique_ptr<Bitmap16>(new (std::nothrow) Bitmap16());
    if (!bitmap)
        return nullptr;
    const std::size_t count = std::max<std::size_t>(std::size_t(w) * std::size_t(h), 1);
    bitmap->storage.reset(new (std::nothrow) std::uint16_t[count]());
    if (!bitmap->storage)
        return nullptr;
    bitmap->pixels = bitmap->storage.get();
    bitmap->width = w;
    bitmap->height = h;
    bitmap->ownsPixels = 1;
    return bitmap;
}

void Bitmap16::Fill(std::uint16_t colour, std::int32_t x, std::int32_t y, std::int32_t w,
                    std::int32_t h, const ClipRect* clip) {
    if (w == 0)
        w = width;
    if (h == 0)
        h = height;
    if (w < 0 || h < 0)
        return;
    Span s{x, y, std::int64_t(x) + w, std::int64_t(y) + h};
    const Span area = DrawableArea(*this, clip);
    s.Cut(area.x0, area.y0, area.x1, area.y1);
    if (s.Empty())
        return;
    for (std::int64_t row = s.y0; row < s.y1; ++row)
        std::fill_n(Row(std::int32_t(row)) + s.x0, s.x1 - s.x0, colour);
}

namespace {

void CopyBlock(const Bitmap16& src, Bitmap16& dest, const ClipRect* clip, std::int64_t dx,
               std::int64_t dy, std::int64_t w, std::int64_t h, std::int64_t sx, std::int64_t sy) {
    if (w <= 0 || h <= 0)
        return;
    const Span area = DrawableArea(dest, clip);
    // Cut the left and top edges against both bitmaps, moving both corners together.
    const std::int64_t cutX = std::max({std::int64_t(0), -sx, area.x0 - dx});
    const std::int64_t cutY = std::max({std::int64_t(0), -sy, area.y0 - dy});
    dx += cutX;
    sx += cutX;
    w -= cutX;
    dy += cutY;
    sy += cutY;
    h -= cutY;
    w = std::min({w, src.width - sx, area.x1 - dx});
    h = std::min({h, src.height - sy, area.y1 - dy});
    if (w <= 0 || h <= 0)
        return;
    const std::size_t bytes = std::size_t(w) * sizeof(std::uint16_t);
    // Within one bitmap, copy rows in the order that does not overwrite unread ones.
    const bool upward = &src == &dest && dy > sy;
    for (std::int64_t i = 0; i < h; ++i) {
        const std::int64_t r = upward ? h - 1 - i : i;
        std::memmove(dest.Row(std::int32_t(dy + r)) + dx, src.Row(std::int32_t(sy + r)) + sx,
                     bytes);
    }
}

} // namespace

void Bitmap16::Blit(Bitmap16& dest, std::int32_t dx, std::int32_t dy, std::int32_t w,
                    std::int32_t h, std::int32_t sx, std::int32_t sy) const {
    CopyBlock(*this, dest, nullptr, dx, dy, w == 0 ? width : w, h == 0 ? height : h, sx, sy);
}

void Bitmap16::BlitClipped(Bitmap16& dest, const ClipRect& clip, std::int32_t dx, std::int32_t dy,
                           std::int32_t w, std::int32_t h, std::int32_t sx, std::int32_t sy) const {
    CopyBlock(*this, dest, &clip, dx, dy, w == 0 ? width : w, h == 0 ? height : h, sx, sy);
}

void Bitmap16::StretchBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h, const ClipRect* clip, float fx0, float fy0, float fx1,
                           float fy1) const {
    StretchCore(*this, dest, x, y, w, h, clip, fx0, fy0, fx1, fy1,
                [](std::uint16_t, std::uint16_t s) { return s; });
}

void Bitmap16::ModulateBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w,
                            std::int32_t h, const ClipRect* clip, float fx0, float fy0, float fx1,
                            float fy1) const {
    const PixelFormat& f = CurrentPixelFormat();
    const auto tr = ModulateTable(f.red);
    const auto tg = ModulateTable(f.green);
    const auto tb = ModulateTable(f.blue);
    const auto index = [](const ChannelFormat& c, std::uint16_t s, std::uint16_t d) {
        return std::size_t(((s >> c.shift) & (c.size - 1)) * c.size +
                           ((d >> c.shift) & (c.size - 1)));
    };
    StretchCore(*this, dest, x, y, w, h, clip, fx0, fy0, fx1, fy1,
                [&](std::uint16_t d, std::uint16_t s) {
                    return std::uint16_t(tr[index(f.red, s, d)] | tg[index(f.green, s, d)] |
                                         tb[index(f.blue, s, d)]);
                });
}

void Bitmap16::StampScaled(Bitmap16& dest, std::int32_t dx, std::int32_t dy, std::int32_t w,
                           std::int32_t h, std::uint16_t colour, const ClipRect* clip) const {
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;
    Span s{dx, dy, std::int64_t(dx) + w, std::int64_t(dy) + h};
    const Span area = DrawableArea(dest, clip);
    s.Cut(area.x0, area.y0, area.x1, area.y1);
    if (s.Empty())
        return;
    // 16.16 fixed-point steps through the source.
    const std::int64_t stepX = std::int64_t(width) * 65536 / w;
    const std::int64_t stepY = std::int64_t(height) * 65536 / h;
    std::vector<std::int32_t> cols;
    cols.reserve(std::size_t(s.x1 - s.x0));
    for (std::int64_t x = s.x0; x < s.x1; ++x)
        cols.push_back(std::int32_t(std::min<std::int64_t>(((x - dx) * stepX) >> 16, width - 1)));
    for (std::int64_t y = s.y0; y < s.y1; ++y) {
        const auto row = std::min<std::int64_t>(((y - dy) * stepY) >> 16, height - 1);
        const std::uint16_t* in = Row(std::int32_t(row));
        std::uint16_t* out = dest.Row(std::int32_t(y)) + s.x0;
        for (std::size_t j = 0; j < cols.size(); ++j) {
            if (in[cols[j]] != colourKey)
                out[j] = colour;
        }
    }
}

void Bitmap16::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    std::uint16_t colour) {
    // Pixel i of the line lies i steps along the major axis and round(i * minor / major)
    // along the minor one, halves rounded down as the stepping form of the algorithm does. Only the
    // steps whose major coordinate is inside the bitmap are visited, so far-away end points cost
    // nothing.
    const std::int64_t ax = x0, ay = y0;
    const std::int64_t dx = std::abs(std::int64_t(x1) - x0);
    const std::int64_t dy = std::abs(std::int64_t(y1) - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t start = xMajor ? ax : ay;
    const int step = xMajor ? sx : sy;
    const std::int64_t limit = xMajor ? width : height;
    std::int64_t lo = step > 0 ? -start : start - (limit - 1);
    std::int64_t hi = step > 0 ? limit - 1 - start : start;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, major);
    for (std::int64_t i = lo; i <= hi; ++i) {
        std::int64_t k = 0;
        if (major > 0) {
            using Wide = unsigned __int128;
            k = std::int64_t((Wide(2) * Wide(i) * Wide(minor) + Wide(major) - 1) /
                             (Wide(2) * major));
        }
        const std::int64_t a = start + step * i;
        if (xMajor) {
            const std::int64_t b = ay + sy * k;
            if (b >= 0 && b < height)
                Row(std::int32_t(b))[a] = colour;
        } else {
            const std::int64_t b = ax + sx * k;
            if (b >= 0 && b < width)
                Row(std::int32_t(a))[b] = colour;
        }
    }
}

void Bitmap16::HLine(std::int32_t x0, std::int32_t x1, std::int32_t y, std::uint16_t colour) {
    if (x0 > x1)
        std::swap(x0, x1);
    if (y < 0 || y >= height || x1 < 0 || x0 >= width)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width - 1);
    std::fill_n(Row(y) + x0, x1 - x0 + 1, colour);
}

void Bitmap16::VLine(std::int32_t x, std::int32_t y0, std::int32_t y1, std::uint16_t colour) {
    if (y0 > y1)
        std::swap(y0, y1);
    if (x < 0 || x >= width || y1 < 0 || y0 >= height)
        return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height - 1);
    for (std::int32_t y = y0; y <= y1; ++y)
        Row(y)[x] = colour;
}

void Bitmap16::Rectangle(FloatPoint corner0, FloatPoint corner1, std::uint16_t colour) {
    const std::int32_t x0 = TruncToInt(corner0.x), y0 = TruncToInt(corner0.y);
    const std::int32_t x1 = TruncToInt(corner1.x), y1 = TruncToInt(corner1.y);
    HLine(x0, x1, y0, colour);
    HLine(x0, x1, y1, colour);
    VLine(x0, y0, y1, colour);
    VLine(x1, y0, y1, colour);
}

void Bitmap16::Rotate(int quarterTurns) {
    if (quarterTurns < 1 || quarterTurns > 3 || width != height || width == 0)
        return;
    const std::int32_t n = width;
    const std::vector<std::uint16_t> old(pixels, pixels + std::size_t(n) * std::size_t(n));
    for (std::int32_t r = 0; r < n; ++r) {
        for (std::int32_t c = 0; c < n; ++c) {
            const std::uint16_t p = old[std::size_t(r) * n + c];
            if (quarterTurns == 1)
                Row(c)[n - 1 - r] = p;
            else if (quarterTurns == 2)
                Row(n - 1 - r)[n - 1 - c] = p;
            else
                Row(n - 1 - c)[r] = p;
        }
    }
}

void Bitmap16::Smooth() {
    if (width <= 0 || height <= 0)
        return;
    const PixelFormat& f = CurrentPixelFormat();
    const std::vector<std::uint16_t> old(pixels, pixels + std::size_t(width) * std::size_t(height));
    const auto at = [&](std::int32_t x, std::int32_t y) {
        return f.Unpack(old[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    };
    // A one-pixel-wide bitmap has no neighbour on either side; the pixel stands for itself.
    const auto next = [](std::int32_t i, std::int32_t n) {
        return i + 1 < n ? i + 1 : std::max(i - 1, 0);
    };
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int32_t yb = next(y, height);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t xr = next(x, width);
            const Rgb8 a = at(x, y), b = at(xr, y), c = at(x, yb), d = at(xr, yb);
            Row(y)[x] = f.Pack(std::uint8_t((a.r + b.r + c.r + d.r) / 4),
                               std::uint8_t((a.g + b.g + c.g + d.g) / 4),
                               std::uint8_t((a.b + b.b + c.b + d.b) / 4));
        }
    }
}

} // namespace moxel
