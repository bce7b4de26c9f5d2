#pragma once
// Pictures of the display's 16-bit bitmaps for the panel's and the dialogs' widgets.

#include <QImage>

#include <cstdint>

namespace moxel {

class Bitmap16;

// A copy of the bitmap, its pixels read in the display's pixel format.
QImage ImageOfBitmap(const Bitmap16& bitmap);
// The whole source scaled (nearest sample) to width x height; a null image without a source
// or a size.
QImage ScaledPicture(const Bitmap16* source, std::int32_t width, std::int32_t height);

} // namespace moxel
