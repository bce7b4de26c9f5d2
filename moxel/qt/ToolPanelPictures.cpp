/*
 * Turns 16-bit bitmaps into QImages pixel by pixel, scaling through a temporary bitmap when a size
 * is asked for.
 */
#include "qt/ToolPanelPictures.h"

#include "imaging/Bitmap16.h"
#include "imaging/Display.h"

#include <memory>

namespace moxel {

QImage ImageOfBitmap(const Bitmap16& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return QImage();
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        const std::uint16_t* row = bitmap.Row(y);
        // Format_RGB32 keeps one 32-bit QRgb per pixel, so a scan line can be filled as an array.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            const Rgb8 c = Display::Unpack(row[x]);
            out[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

QImage ScaledPicture(const Bitmap16* source, std::int32_t width, std::int32_t height) {
    if (!source || width <= 0 || height <= 0)
        return QImage();
    const std::unique_ptr<Bitmap16> scaled = Bitmap16::Create(width, height);
    if (!scaled)
        return QImage();
    source->StretchBlit(*scaled, 0, 0, width, height, nullptr, 0, 0, 1, 1);
    // The pixels are copied, so the temporary bitmap may go on return.
    return ImageOfBitmap(*scaled);
}

} // namespace moxel
