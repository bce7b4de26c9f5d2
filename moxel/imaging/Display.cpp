/*
 * Holds the one process-wide display and, beside it, a pointer to the pixel format that the static
 * packing functions read. CreateDisplay sets both and DestroyDisplay puts the pointer back to
 * 5-6-5, so packing works with or without a display. Bitmaps built here take their colour key, and
 * BitmapFromRgb its pixels, from the format current at that moment; a later change of display does
 * not repack them.
 */
#include "imaging/Display.h"

#include "datafiles/MessageSink.h"
#include "imaging/TgaFile.h"

#include <cstdlib>
#include <new>

namespace moxel {

namespace {

// Built on first call, so it is usable even from another file's static initialisation.
std::unique_ptr<Display>& CurrentDisplayHolder() {
    static std::unique_ptr<Display> display;
    return display;
}

constexpr PixelFormat kDefaultFormat = PixelFormat::Rgb565();
// Points into the installed display, so it must be moved off before that display is destroyed.
const PixelFormat* currentFormat = &kDefaultFormat;

} // namespace

// The size is tested in 64 bits before anything is allocated. An empty screen still gets one word,
// so null means failure alone.
static std::unique_ptr<std::uint16_t[]> AllocateScreen(std::int32_t width, std::int32_t height) {
    std::unique_ptr<std::uint16_t[]> memory;
    if (width >= 0 && height >= 0 && std::int64_t(width) * height <= Bitmap16::kMaxPixels) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        memory.reset(new (std::nothrow) std::uint16_t[count ? count : 1]());
    }
    if (!memory)
        Display::FatalError("Failed to create Bitmap interface to DirectDraw surface");
    return memory;
}

// The screen wraps the raw pointer, so screenMemory must stay declared before it.
Display::Display(std::int32_t screenWidth, std::int32_t screenHeight, const PixelFormat& f)
    : format(f), screenMemory(AllocateScreen(screenWidth, screenHeight)),
      screen(screenMemory.get(), screenWidth, screenHeight) {
    // Uses its own format because the static Pack still follows whichever display is installed,
    // not this one.
    screen.colourKey = format.Pack(255, 0, 255);
}

Display::~Display() = default;

// All or nothing: with 600 rows, the band 0 to 300 draws no text and 0 to 600 draws it all.
void Display::DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed,
                             std::int32_t top, std::int32_t bottom) {
    // A display that cannot cut its text is only ever asked for whole bands.
    if (top <= 0 && bottom >= screen.height)
        DrawText(x, y, text, dimmed);
}

void Display::ShowFatalMessage(const std::string& message) {
    ShowMessage(message, "Fatal Error");
}

std::uint16_t Display::Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return currentFormat->Pack(r, g, b);
}

std::uint16_t Display::PackRounded(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return currentFormat->PackRounded(r, g, b);
}

Rgb8 Display::Unpack(std::uint16_t pixel) {
    return currentFormat->Unpack(pixel);
}

std::uint8_t Display::Grey(std::uint16_t pixel) {
    return currentFormat->Grey(pixel);
}

std::unique_ptr<Bitmap16> Display::CreateBitmap(std::int32_t width, std::int32_t height) {
    auto bitmap = Bitmap16::Create(width, height);
    if (bitmap)
        bitmap->colourKey = Pack(255, 0, 255);
    return bitmap;
}

std::unique_ptr<Bitmap16> Display::CreateBitmapForOverwrite(std::int32_t width,
                                                            std::int32_t height) {
    auto bitmap = Bitmap16::CreateForOverwrite(width, height);
    if (bitmap)
        bitmap->colourKey = Pack(255, 0, 255);
    return bitmap;
}

std::unique_ptr<Bitmap16> Display::BitmapFromRgb(std::int32_t width, std::int32_t height,
                                                 const std::uint8_t* rgb) {
    auto bitmap = CreateBitmapForOverwrite(width, height);
    // A null buffer is accepted only when there are no pixels to read.
    if (!bitmap || (!rgb && bitmap->width > 0 && bitmap->height > 0))
        return nullptr;
    const PackTable pack(*currentFormat);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::uint16_t* out = bitmap->pixels;
    // Rows follow each other without padding: a 2 × 2 picture reads 12 bytes.
    for (std::size_t i = 0; i < count; ++i, rgb += 3)
        out[i] = pack.Pack(rgb[0], rgb[1], rgb[2]);
    return bitmap;
}

std::unique_ptr<Bitmap16> Display::LoadImage(const std::string& path) {
    if (path.empty())
        return nullptr;
    bool outOfMemory = false;
    auto bitmap = ReadTga24Bitmap(path, &outOfMemory);
    if (outOfMemory)
        FatalError("Couldn't allocate for " + path);
    return bitmap;
}

void Display::FatalError(const std::string& message) {
    if (Display* display = CurrentDisplay())
        display->ShowFatalMessage(message);
    else
        ShowMessage(message, "Fatal Error");
    std::exit(1);
}

bool CreateDisplay(std::unique_ptr<Display> display) {
    auto& holder = CurrentDisplayHolder();
    // A refused display is destroyed with the parameter.
    if (holder || !display)
        return false;
    holder = std::move(display);
    // Read through the holder, since `display` is null after the move.
    currentFormat = &holder->Format();
    return true;
}

void DestroyDisplay() {
    currentFormat = &kDefaultFormat;
    CurrentDisplayHolder().reset();
}

Display* CurrentDisplay() {
    return CurrentDisplayHolder().get();
}

const PixelFormat& CurrentPixelFormat() {
    return *currentFormat;
}

} // namespace moxel
