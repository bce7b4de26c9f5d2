#include "imaging/Bitmap16.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "imaging/Display.h"
#include "imaging/WorkerPool.h"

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
    // The whole picture (fractions 0 and 1): trunc(j * size / length) in doubles is the
    // integer quotient floor(j * size / length) as long as j * size < 2^53 (the quotient's
    // rounding error, j * size / (length 2^53), is then below its distance 1 / length from
    // the next whole number), which these bounds keep; stepped without a division.
    if (f0 == 0.0f && f1 == 1.0f && first >= 0 && length > 0 && size <= (1 << 20) &&
        last <= (std::int64_t(1) << 30)) {
        const std::int64_t step = size / length, rest = size % length;
        std::int64_t quotient = first * size / length;
        std::int64_t remainder = first * size % length;
        for (std::int64_t j = first; j < last; ++j) {
            table.push_back(std::int32_t(std::min<std::int64_t>(quotient, size - 1)));
            quotient += step;
            remainder += rest;
            if (remainder >= length) {
                remainder -= length;
                ++quotient;
            }
        }
        return table;
    }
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

// Where a nearest-sample stretch lands: the destination rectangle cut to what may be drawn,
// and the source column of each of its columns and the source row of each of its rows.
struct StretchPlan {
    Span area{0, 0, 0, 0};
    std::vector<std::int32_t> cols;
    std::vector<std::int32_t> rows;
};

bool PlanStretch(const Bitmap16& src, const Bitmap16& dest, std::int32_t x, std::int32_t y,
                 std::int32_t w, std::int32_t h, const ClipRect* clip, float fx0, float fy0,
                 float fx1, float fy1, StretchPlan& plan) {
    if (w == -1)
        w = src.width;
    if (h == -1)
        h = src.height;
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0)
        return false;
    Span s{x, y, std::int64_t(x) + w, std::int64_t(y) + h};
    const Span area = DrawableArea(dest, clip);
    s.Cut(area.x0, area.y0, area.x1, area.y1);
    if (s.Empty())
        return false;
    plan.area = s;
    plan.cols = StretchTable(s.x0 - x, s.x1 - x, src.width, w, fx0, fx1);
    plan.rows = StretchTable(s.y0 - y, s.y1 - y, src.height, h, fy0, fy1);
    return true;
}

// m = min(255, trunc(a * b * 0.003921569f)) for channel values a and b of 0-255 is exactly
// floor(a * b / 255) for every pair, which is (a * b * 0x8081) >> 23: all integer, eight or
// sixteen pixels at a time.
constexpr std::uint32_t kDivide255 = 0x8081;
constexpr int kDivide255Shift = 23;

struct ModulateChannel {
    int shift;
    int low; // 8 - bits
    std::uint16_t mask;
};

inline std::uint16_t ModulatePixel(std::uint16_t d, std::uint16_t s, const ModulateChannel* c) {
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t a = std::uint32_t((s >> c[k].shift) & c[k].mask) << c[k].low;
        const std::uint32_t b = std::uint32_t((d >> c[k].shift) & c[k].mask) << c[k].low;
        const std::uint32_t m = (a * b * kDivide255) >> kDivide255Shift;
        out |= (m >> c[k].low) << c[k].shift;
    }
    return std::uint16_t(out);
}

#if defined(__SSE2__)
// A channel's shifts, constants of the format: the channel lifted to 0-255 (its bits on top
// of the low byte) is one shift and one mask of the pixel; and m = trunc(a * b / 255) is the
// high half of a * b * 0x8081 (h) shifted down by 7, so the packed result, m's top bits back
// in the channel's place, is one shift and one mask of h.
template <int Shift, int Bits> struct ChannelShifts {
    static constexpr int low = 8 - Bits;
    static constexpr int lift = Shift + Bits - 8; // right when positive, left when negative
    static constexpr std::int16_t byteMask = std::int16_t(((1 << Bits) - 1) << low);
    static constexpr int back = Shift - 7 - low; // left when positive, right when negative
    static constexpr std::int16_t fieldMask = std::int16_t(((1 << Bits) - 1) << Shift);
};

template <int Shift, int Bits> inline __m128i LiftChannel(__m128i p) {
    using C = ChannelShifts<Shift, Bits>;
    const __m128i mask = _mm_set1_epi16(C::byteMask);
    if constexpr (C::lift >= 0)
        return _mm_and_si128(_mm_srli_epi16(p, C::lift), mask);
    else
        return _mm_and_si128(_mm_slli_epi16(p, -C::lift), mask);
}

// One channel of eight pixels.
template <int Shift, int Bits> inline __m128i ModulateLanes(__m128i s, __m128i d) {
    using C = ChannelShifts<Shift, Bits>;
    // a * b is at most 255 * 255 and fits the 16-bit lanes.
    const __m128i h =
        _mm_mulhi_epu16(_mm_mullo_epi16(LiftChannel<Shift, Bits>(s), LiftChannel<Shift, Bits>(d)),
                        _mm_set1_epi16(std::int16_t(kDivide255)));
    const __m128i field = _mm_set1_epi16(C::fieldMask);
    if constexpr (C::back >= 0)
        return _mm_and_si128(_mm_slli_epi16(h, C::back), field);
    else
        return _mm_and_si128(_mm_srli_epi16(h, -C::back), field);
}

template <int RS, int RB, int GS, int GB, int BS, int BB>
std::size_t ModulateRowFixed(std::uint16_t* out, const std::uint16_t* light, std::size_t count) {
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(light + j));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + j));
        const __m128i result =
            _mm_or_si128(_mm_or_si128(ModulateLanes<RS, RB>(s, d), ModulateLanes<GS, GB>(s, d)),
                         ModulateLanes<BS, BB>(s, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), result);
    }
    return j;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MOXEL_MODULATE_AVX2 1
// The same on sixteen pixels, for processors that have the wider registers.
template <int Shift, int Bits>
__attribute__((target("avx2"))) inline __m256i LiftChannel16(__m256i p) {
    using C = ChannelShifts<Shift, Bits>;
    const __m256i mask = _mm256_set1_epi16(C::byteMask);
    if constexpr (C::lift >= 0)
        return _mm256_and_si256(_mm256_srli_epi16(p, C::lift), mask);
    else
        return _mm256_and_si256(_mm256_slli_epi16(p, -C::lift), mask);
}

template <int Shift, int Bits>
__attribute__((target("avx2"))) inline __m256i ModulateLanes16(__m256i s, __m256i d) {
    using C = ChannelShifts<Shift, Bits>;
    const __m256i h = _mm256_mulhi_epu16(
        _mm256_mullo_epi16(LiftChannel16<Shift, Bits>(s), LiftChannel16<Shift, Bits>(d)),
        _mm256_set1_epi16(std::int16_t(kDivide255)));
    const __m256i field = _mm256_set1_epi16(C::fieldMask);
    if constexpr (C::back >= 0)
        return _mm256_and_si256(_mm256_slli_epi16(h, C::back), field);
    else
        return _mm256_and_si256(_mm256_srli_epi16(h, -C::back), field);
}

template <int RS, int RB, int GS, int GB, int BS, int BB>
__attribute__((target("avx2"))) std::size_t
ModulateRowFixedAvx2(std::uint16_t* out, const std::uint16_t* light, std::size_t count) {
    std::size_t j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(light + j));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + j));
        const __m256i result = _mm256_or_si256(
            _mm256_or_si256(ModulateLanes16<RS, RB>(s, d), ModulateLanes16<GS, GB>(s, d)),
            ModulateLanes16<BS, BB>(s, d));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), result);
    }
    return j + ModulateRowFixed<RS, RB, GS, GB, BS, BB>(out + j, light + j, count - j);
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

template <int RS, int RB, int GS, int GB, int BS, int BB>
std::size_t ModulateRowFast(std::uint16_t* out, const std::uint16_t* light, std::size_t count) {
#if defined(MOXEL_MODULATE_AVX2)
    if (HasAvx2())
        return ModulateRowFixedAvx2<RS, RB, GS, GB, BS, BB>(out, light, count);
#endif
    return ModulateRowFixed<RS, RB, GS, GB, BS, BB>(out, light, count);
}
#endif

// out[j] = modulated(out[j], light[j]) for j < count.
void ModulateRow(std::uint16_t* out, const std::uint16_t* light, std::size_t count,
                 const ModulateChannel* c) {
    std::size_t j = 0;
#if defined(__SSE2__)
    const auto is = [c](int rs, int rb, int gs, int gb, int bs, int bb) {
        return c[0].shift == rs && c[0].low == 8 - rb && c[1].shift == gs && c[1].low == 8 - gb &&
               c[2].shift == bs && c[2].low == 8 - bb;
    };
    // The display formats there are; others take the pixel-by-pixel way.
    if (is(11, 5, 5, 6, 0, 5))
        j = ModulateRowFast<11, 5, 5, 6, 0, 5>(out, light, count);
    else if (is(10, 5, 5, 5, 0, 5))
        j = ModulateRowFast<10, 5, 5, 5, 0, 5>(out, light, count);
    else if (is(0, 5, 5, 6, 11, 5))
        j = ModulateRowFast<0, 5, 5, 6, 11, 5>(out, light, count);
#endif
    for (; j < count; ++j)
        out[j] = ModulatePixel(out[j], light[j], c);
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

std::unique_ptr<Bitmap16> Bitmap16::Make(std::int32_t w, std::int32_t h, bool zeroed) {
    if (w < 0 || h < 0 || std::int64_t(w) * h > kMaxPixels)
        return nullptr;
    auto bitmap = std::unique_ptr<Bitmap16>(new (std::nothrow) Bitmap16());
    if (!bitmap)
        return nullptr;
    const std::size_t count = std::max<std::size_t>(std::size_t(w) * std::size_t(h), 1);
    bitmap->storage.reset(zeroed ? new (std::nothrow) std::uint16_t[count]()
                                 : new (std::nothrow) std::uint16_t[count]);
    if (!bitmap->storage)
        return nullptr;
    bitmap->pixels = bitmap->storage.get();
    bitmap->width = w;
    bitmap->height = h;
    bitmap->ownsPixels = 1;
    return bitmap;
}

std::unique_ptr<Bitmap16> Bitmap16::Create(std::int32_t w, std::int32_t h) {
    return Make(w, h, true);
}

std::unique_ptr<Bitmap16> Bitmap16::CreateForOverwrite(std::int32_t w, std::int32_t h) {
    return Make(w, h, false);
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
    // The first row is filled word by word, the others are copies of it (a block copy
    // moves many words at once).
    const std::size_t count = std::size_t(s.x1 - s.x0);
    std::uint16_t* first = Row(std::int32_t(s.y0)) + s.x0;
    std::fill_n(first, count, colour);
    for (std::int64_t row = s.y0 + 1; row < s.y1; ++row)
        std::memcpy(Row(std::int32_t(row)) + s.x0, first, count * sizeof(std::uint16_t));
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

namespace {

// Samples source rows along a stretch's column table, out[j] = in[cols[j]], in the cheapest
// way the table allows: one copy when the columns follow one another (the same scale), a
// strided walk when they step evenly (shrinking), each source pixel doubled or quadrupled in
// one store when every run but the cut ends has two or four (magnified by 2 or 4), a fill a
// run when runs are long (much magnified), the table otherwise. Each form is checked against
// the whole table before it is taken. Only for a destination that is not the source.
class RowSampler {
public:
    RowSampler(const std::vector<std::int32_t>& table, bool separate) : cols(table) {
        const std::size_t count = cols.size();
        if (!separate || count == 0)
            return;
        const std::int64_t step = count > 1 ? std::int64_t(cols[1]) - cols[0] : 1;
        bool even = step >= 1;
        for (std::size_t j = 1; j < count && even; ++j)
            even = std::int64_t(cols[j]) - cols[j - 1] == step;
        if (even) {
            way = step == 1 ? Way::Copy : Way::Stride;
            stride = std::size_t(step);
            return;
        }
        for (std::size_t j = 1; j <= count; ++j)
            if (j == count || cols[j] != cols[j - 1])
                runEnds.push_back(j);
        for (const std::size_t k : {std::size_t(2), std::size_t(4)}) {
            // The first run may be cut short; from there on runs of k with consecutive sources.
            head = runEnds[0];
            if (head > k)
                continue;
            bool fits = true;
            for (std::size_t j = head; j < count && fits; ++j)
                fits = std::size_t(cols[j]) == std::size_t(cols[head]) + (j - head) / k;
            if (fits) {
                way = k == 2 ? Way::Double : Way::Quadruple;
                return;
            }
        }
        if (runEnds.size() * 8 <= count)
            way = Way::Runs;
    }

    void Sample(const std::uint16_t* in, std::uint16_t* out) const {
        const std::size_t count = cols.size();
        switch (way) {
        case Way::Copy:
            std::memcpy(out, in + cols[0], count * sizeof(std::uint16_t));
            return;
        case Way::Stride: {
            const std::uint16_t* from = in + cols[0];
            std::size_t j = 0;
#if defined(__SSE2__)
            if (stride == 2) {
                // Eight even pixels of sixteen: each 32-bit lane's low word, sign-extended so
                // that packing with signed saturation gives it back unchanged. The sixteenth
                // pixel is read too, so it must not lie past the last one sampled.
                for (; j + 9 <= count; j += 8) {
                    const __m128i a =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * j));
                    const __m128i b =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * j + 8));
                    const __m128i lowA = _mm_srai_epi32(_mm_slli_epi32(a, 16), 16);
                    const __m128i lowB = _mm_srai_epi32(_mm_slli_epi32(b, 16), 16);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                                     _mm_packs_epi32(lowA, lowB));
                }
            }
#endif
            for (; j < count; ++j)
                out[j] = from[j * stride];
            return;
        }
        case Way::Double:
            Repeat<2, std::uint32_t>(in, out, 0x00010001u);
            return;
        case Way::Quadruple:
            Repeat<4, std::uint64_t>(in, out, 0x0001000100010001u);
            return;
        case Way::Runs: {
            std::size_t start = 0;
            for (const std::size_t end : runEnds) {
                std::fill(out + start, out + end, in[cols[start]]);
                start = end;
            }
            return;
        }
        case Way::Table:
            for (std::size_t j = 0; j < count; ++j)
                out[j] = in[cols[j]];
            return;
        }
    }

private:
    enum class Way { Table, Copy, Stride, Double, Quadruple, Runs };

    // The cut first run, then every whole run of K as one store of K copies, then the rest.
    template <std::size_t K, typename Word>
    void Repeat(const std::uint16_t* in, std::uint16_t* out, Word spread) const {
        const std::size_t count = cols.size();
        std::size_t j = 0;
        for (; j < head; ++j)
            out[j] = in[cols[j]];
        const std::uint16_t* from = in + cols[head < count ? head : 0];
        for (; j + K <= count; j += K, ++from) {
            const Word copies = Word(*from) * spread;
            std::memcpy(out + j, &copies, sizeof copies);
        }
        for (; j < count; ++j)
            out[j] = in[cols[j]];
    }

    const std::vector<std::int32_t>& cols;
    Way way = Way::Table;
    std::size_t stride = 1;
    std::size_t head = 0;
    std::vector<std::size_t> runEnds;
};

} // namespace

void Bitmap16::StretchBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h, const ClipRect* clip, float fx0, float fy0, float fx1,
                           float fy1) const {
    StretchPlan plan;
    if (!PlanStretch(*this, dest, x, y, w, h, clip, fx0, fy0, fx1, fy1, plan))
        return;
    const std::size_t count = plan.cols.size();
    const std::vector<std::int32_t>& cols = plan.cols;
    // A magnified source row lands on several destination rows in a run: the first is
    // sampled, the others copy it (not when drawing onto itself, where rows may change).
    const bool copyRepeats = &dest != this;
    const RowSampler sampler(cols, copyRepeats);
    const auto rows = [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            std::uint16_t* out =
                dest.Row(std::int32_t(plan.area.y0 + std::int64_t(i))) + plan.area.x0;
            if (copyRepeats && i > first && plan.rows[i] == plan.rows[i - 1]) {
                std::memcpy(out, out - dest.width, count * sizeof(std::uint16_t));
                continue;
            }
            sampler.Sample(Row(plan.rows[i]), out);
        }
    };
    // Onto another bitmap the rows are independent and may be drawn side by side.
    if (!copyRepeats) {
        rows(0, plan.rows.size());
        return;
    }
    RunParallelRows(
        std::int64_t(plan.rows.size()), std::int64_t(count),
        [&](std::int64_t first, std::int64_t end) { rows(std::size_t(first), std::size_t(end)); });
}

void Bitmap16::ModulateBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w,
                            std::int32_t h, const ClipRect* clip, float fx0, float fy0, float fx1,
                            float fy1) const {
    StretchPlan plan;
    if (!PlanStretch(*this, dest, x, y, w, h, clip, fx0, fy0, fx1, fy1, plan))
        return;
    const PixelFormat& f = CurrentPixelFormat();
    ModulateChannel channels[3];
    const ChannelFormat* formats[3] = {&f.red, &f.green, &f.blue};
    for (int k = 0; k < 3; ++k)
        channels[k] = ModulateChannel{formats[k]->shift, 8 - formats[k]->bits,
                                      std::uint16_t(formats[k]->size - 1)};
    const std::size_t count = plan.cols.size();
    // The sampled source row is kept while the source row repeats; drawing onto itself
    // samples each pixel as it goes, since earlier rows may have changed it.
    const bool self = &dest == this;
    if (self) {
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            std::uint16_t* out =
                dest.Row(std::int32_t(plan.area.y0 + std::int64_t(i))) + plan.area.x0;
            const std::uint16_t* in = Row(plan.rows[i]);
            for (std::size_t j = 0; j < count; ++j)
                out[j] = ModulatePixel(out[j], in[plan.cols[j]], channels);
        }
        return;
    }
    // Onto another bitmap the rows are independent and may be drawn side by side.
    const RowSampler sampler(plan.cols, true);
    RunParallelRows(std::int64_t(plan.rows.size()), std::int64_t(count),
                    [&](std::int64_t first, std::int64_t end) {
                        std::vector<std::uint16_t> light(count);
                        std::int32_t sampledRow = -1;
                        for (std::size_t i = std::size_t(first); i < std::size_t(end); ++i) {
                            std::uint16_t* out =
                                dest.Row(std::int32_t(plan.area.y0 + std::int64_t(i))) +
                                plan.area.x0;
                            if (plan.rows[i] != sampledRow) {
                                sampler.Sample(Row(plan.rows[i]), light.data());
                                sampledRow = plan.rows[i];
                            }
                            ModulateRow(out, light.data(), count, channels);
                        }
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
    Outline(TruncToInt(corner0.x), TruncToInt(corner0.y), TruncToInt(corner1.x),
            TruncToInt(corner1.y), colour);
}

void Bitmap16::Outline(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                       std::uint16_t colour) {
    HLine(x0, x1, y0, colour);
    HLine(x0, x1, y1, colour);
    VLine(x0, y0, y1, colour);
    VLine(x1, y0, y1, colour);
}

namespace {

// dest = src turned by 1, 2 or 3 quarter turns clockwise, both n x n and distinct. The
// pixel at (row r, column c) goes to (c, n-1-r), (n-1-r, n-1-c) or (n-1-c, r). Every
// destination row is written in one go; the quarter turns read the source in small square
// blocks, so that the columns they walk stay in the cache.
#if defined(__SSE2__)
// The 8 x 8 block of rows[0..7] (eight pixels each) transposed: columns[i] is every row's
// pixel i.
inline void Transpose8(const __m128i rows[8], __m128i columns[8]) {
    __m128i t[8], u[8];
    for (int k = 0; k < 4; ++k) {
        t[2 * k] = _mm_unpacklo_epi16(rows[2 * k], rows[2 * k + 1]);
        t[2 * k + 1] = _mm_unpackhi_epi16(rows[2 * k], rows[2 * k + 1]);
    }
    for (int k = 0; k < 2; ++k) {
        u[4 * k] = _mm_unpacklo_epi32(t[4 * k], t[4 * k + 2]);
        u[4 * k + 1] = _mm_unpackhi_epi32(t[4 * k], t[4 * k + 2]);
        u[4 * k + 2] = _mm_unpacklo_epi32(t[4 * k + 1], t[4 * k + 3]);
        u[4 * k + 3] = _mm_unpackhi_epi32(t[4 * k + 1], t[4 * k + 3]);
    }
    for (int k = 0; k < 4; ++k) {
        columns[2 * k] = _mm_unpacklo_epi64(u[k], u[k + 4]);
        columns[2 * k + 1] = _mm_unpackhi_epi64(u[k], u[k + 4]);
    }
}

// The quarter turns of a side that is a multiple of 8, an 8 x 8 block at a time.
void RotateSquareBlocks(const std::uint16_t* src, std::uint16_t* dest, std::size_t side,
                        int quarterTurns) {
    __m128i rows[8], columns[8];
    for (std::size_t y0 = 0; y0 < side; y0 += 8) {
        for (std::size_t x0 = 0; x0 < side; x0 += 8) {
            // One turn: destination (y0 + i, x0 + k) holds source (n-1-x0-k, y0 + i), so the
            // source rows from n-1-x0 upward, transposed, are the destination rows. Three
            // turns: destination (y0 + i, x0 + k) holds source (x0 + k, n-1-y0-i), so column
            // j of the source rows from x0 at n-8-y0 is destination row y0 + 7 - j.
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint16_t* in = quarterTurns == 1
                                              ? src + (side - 1 - x0 - k) * side + y0
                                              : src + (x0 + k) * side + (side - 8 - y0);
                rows[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            }
            Transpose8(rows, columns);
            for (std::size_t i = 0; i < 8; ++i) {
                const std::size_t y = quarterTurns == 1 ? y0 + i : y0 + 7 - i;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + y * side + x0), columns[i]);
            }
        }
    }
}
#endif

void RotateSquare(const std::uint16_t* src, std::uint16_t* dest, std::int32_t n, int quarterTurns) {
    const std::size_t side = std::size_t(n);
#if defined(__SSE2__)
    if (quarterTurns != 2 && side % 8 == 0) {
        RotateSquareBlocks(src, dest, side, quarterTurns);
        return;
    }
#endif
    if (quarterTurns == 2) {
        for (std::size_t y = 0; y < side; ++y) {
            const std::uint16_t* in = src + (side - 1 - y) * side;
            std::uint16_t* out = dest + y * side;
            for (std::size_t x = 0; x < side; ++x)
                out[x] = in[side - 1 - x];
        }
        return;
    }
    constexpr std::size_t block = 16;
    for (std::size_t y0 = 0; y0 < side; y0 += block) {
        const std::size_t y1 = std::min(side, y0 + block);
        for (std::size_t x0 = 0; x0 < side; x0 += block) {
            const std::size_t x1 = std::min(side, x0 + block);
            for (std::size_t y = y0; y < y1; ++y) {
                std::uint16_t* out = dest + y * side;
                if (quarterTurns == 1) {
                    // Destination (y, x) holds source (n-1-x, y).
                    for (std::size_t x = x0; x < x1; ++x)
                        out[x] = src[(side - 1 - x) * side + y];
                } else {
                    // Destination (y, x) holds source (x, n-1-y).
                    for (std::size_t x = x0; x < x1; ++x)
                        out[x] = src[x * side + (side - 1 - y)];
                }
            }
        }
    }
}

} // namespace

void Bitmap16::Rotate(int quarterTurns) {
    if (quarterTurns < 1 || quarterTurns > 3 || width != height || width == 0)
        return;
    const std::vector<std::uint16_t> old(pixels, pixels + std::size_t(width) * std::size_t(width));
    RotateSquare(old.data(), pixels, width, quarterTurns);
}

std::unique_ptr<Bitmap16> Bitmap16::RotatedCopy(int quarterTurns) const {
    auto copy = CreateForOverwrite(width, height);
    if (!copy)
        return nullptr;
    copy->colourKey = colourKey;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (quarterTurns < 1 || quarterTurns > 3 || width != height || width == 0)
        std::copy_n(pixels, count, copy->pixels);
    else
        RotateSquare(pixels, copy->pixels, width, quarterTurns);
    return copy;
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
