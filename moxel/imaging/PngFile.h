#pragma once
// PNG pictures of display bitmaps, for previews and exports meant for people rather than the
// game (which reads Targa files only).

#include "imaging/Bitmap16.h"

#include <string>

namespace moxel {

// 8-bit RGB, rows from the top, each pixel unpacked with the display's pixel format as the
// Targa writers do. Written through an OutputFile, so a failed write leaves any old file
// untouched and reports false; false also for an empty path or bitmap.
bool WritePng(const Bitmap16& bitmap, const std::string& path);

} // namespace moxel
