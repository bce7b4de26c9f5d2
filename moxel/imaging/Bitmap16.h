#pragma once
// A 16-bit picture in the display's pixel format, and the drawing primitives the map view is
// made of. Every primitive keeps to the destination's bounds whatever it is asked to draw.

#include "imaging/ClipRect.h"

#include <cstdint>
#include <memory>

namespace moxel {

struct FloatPoint {
    float x = 0;
    float y = 0;
};

class Bitmap16 {
public:
    // Largest number of pixels a bitmap may have (512 MiB of pixel memory).
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;

    Bitmap16() = default;
    // Wraps memory owned elsewhere (the display's screen buffer): width × height words.
    Bitmap16(std::uint16_t* memory, std::int32_t width, std::int32_t height);
    Bitmap16(const Bitmap16&) = delete;
    Bitmap16& operator=(const Bitmap16&) = delete;

    // A bitmap owning its pixels, all 0, colour key 0 (Display::CreateBitmap sets magenta).
    // None for a negative size, more than kMaxPixels or when memory runs out.
    static std::unique_ptr<Bitmap16> Create(std::int32_t width, std::int32_t height);
    // The same with the pixels left unset, for a caller that writes every one of them.
    static std::unique_ptr<Bitmap16> CreateForOverwrite(std::int32_t width, std::int32_t height);

    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    std::uint16_t* Row(std::int32_t y) { return pixels + std::int64_t(y) * width; }
    const std::uint16_t* Row(std::int32_t y) const { return pixels + std::int64_t(y) * width; }
    // 0 outside the bitmap.
    std::uint16_t GetPixel(std::int32_t x, std::int32_t y) const {
        return Contains(x, y) ? Row(y)[x] : 0;
    }
    // Ignored outside the bitmap.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint16_t colour) {
        if (Contains(x, y))
            Row(y)[x] = colour;
    }

    // w or h of 0 stands for the bitmap's width or height. The rectangle is cut to the clip
    // (when given) and to the bitmap.
    void Fill(std::uint16_t colour, std::int32_t x = 0, std::int32_t y = 0, std::int32_t w = 0,
              std::int32_t h = 0, const ClipRect* clip = nullptr);

    // Copies the w × h block at (sx, sy) of this bitmap to (dx, dy) of dest; w or h of 0 stands
    // for this bitmap's width or height. The block is cut to both bitmaps (the other corner
    // moves with the cut), so nothing outside either is touched.
    void Blit(Bitmap16& dest, std::int32_t dx, std::int32_t dy, std::int32_t w = 0,
              std::int32_t h = 0, std::int32_t sx = 0, std::int32_t sy = 0) const;
    // Blit, further cut to the clip rectangle.
    void BlitClipped(Bitmap16& dest, const ClipRect& clip, std::int32_t dx, std::int32_t dy,
                     std::int32_t w = 0, std::int32_t h = 0, std::int32_t sx = 0,
                     std::int32_t sy = 0) const;

    // Scales the part fx0..fx1 across and fy0..fy1 down (fractions of this bitmap) to the
    // w × h rectangle at (x, y) of dest, nearest sample; w or h of -1 stands for this
    // bitmap's own size. Clipping never changes which source pixel lands where.
    void StretchBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     const ClipRect* clip, float fx0, float fy0, float fx1, float fy1) const;
    // As StretchBlit, multiplying each destination channel by the source channel / 255.
    void ModulateBlit(Bitmap16& dest, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h, const ClipRect* clip, float fx0, float fy0, float fx1,
                      float fy1) const;
    // Draws this bitmap scaled to w × h at (dx, dy) as a silhouette: each destination pixel
    // whose source pixel is not the colour key becomes `colour`.
    void StampScaled(Bitmap16& dest, std::int32_t dx, std::int32_t dy, std::int32_t w,
                     std::int32_t h, std::uint16_t colour, const ClipRect* clip = nullptr) const;

    // Both ends included; pixels outside the bitmap are skipped.
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint16_t colour);
    // Ends in either order, clamped into the bitmap, both included.
    void HLine(std::int32_t x0, std::int32_t x1, std::int32_t y, std::uint16_t colour);
    void VLine(std::int32_t x, std::int32_t y0, std::int32_t y1, std::uint16_t colour);
    // Outline with opposite corners (truncated to whole pixels).
    void Rectangle(FloatPoint corner0, FloatPoint corner1, std::uint16_t colour);
    // The same with whole-pixel corners.
    void Outline(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                 std::uint16_t colour);

    // Turns a square bitmap in place by 1, 2 or 3 quarter turns clockwise; other counts and
    // non-square bitmaps are left alone.
    void Rotate(int quarterTurns);
    // A new bitmap with this one's colour key holding what Rotate(quarterTurns) would make of
    // this one; none when memory runs out.
    std::unique_ptr<Bitmap16> RotatedCopy(int quarterTurns) const;
    // Each pixel becomes the mean of itself and its right, lower and lower-right neighbours
    // (at the last column and row the neighbours on the other side stand in).
    void Smooth();

    std::uint16_t* pixels = nullptr;
    std::uint16_t colourKey = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t ownsPixels = 0;

private:
    static std::unique_ptr<Bitmap16> Make(std::int32_t width, std::int32_t height, bool zeroed);
    std::unique_ptr<std::uint16_t[]> storage;
};

} // namespace moxel
