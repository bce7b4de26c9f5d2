#pragma once
// The process-wide 16-bit display: the screen buffer everything is drawn into, its pixel
// format, text, presentation to the window and the fatal error box. The window toolkit's
// layer implements it; HeadlessDisplay serves tests and the command line.

#include "imaging/Bitmap16.h"
#include "imaging/ClipRect.h"
#include "imaging/PixelFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

class Display {
public:
    // Allocates the screen buffer (all 0); a display without one is fatal.
    Display(std::int32_t screenWidth, std::int32_t screenHeight, const PixelFormat& format);
    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The screen-sized bitmap the map view draws into; it wraps the display's buffer.
    Bitmap16& Screen() { return screen; }
    const Bitmap16& Screen() const { return screen; }
    std::int32_t ScreenWidth() const { return screen.width; }
    std::int32_t ScreenHeight() const { return screen.height; }
    const PixelFormat& Format() const { return format; }

    // Onto the screen bitmap with a transparent background: dimmed text in grey (128, 128,
    // 128); other text in black one pixel down and right, then in white at (x, y).
    virtual void DrawText(std::int32_t x, std::int32_t y, const std::string& text, bool dimmed) = 0;
    // Whether DrawTextInBand may be used, from any thread at once: the map view then draws
    // its overlays in bands of rows side by side, else in one piece on its own thread.
    virtual bool DrawsTextInBands() const { return false; }
    // DrawText cut to the screen rows [top, bottom): there the same pixels, elsewhere none.
    virtual void DrawTextInBand(std::int32_t x, std::int32_t y, const std::string& text,
                                bool dimmed, std::int32_t top, std::int32_t bottom);
    // Copies the top-left width × height of the screen to the top-left of the window.
    virtual void Present(std::int32_t width, std::int32_t height) = 0;
    // Copies the screen's pixels in [left, right) x [top, bottom) to the same place of the
    // window (cut to both): a paint stroke shows the cells it changed without copying, and
    // having the window repaint, the whole view.
    virtual void PresentRect(const ClipRect& rect) = 0;
    // Fills the window's whole client area.
    virtual void FillWindow(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
    // Inverts the window's pixels in the rectangle; twice restores them.
    virtual void InvertRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) = 0;
    // Shows a fatal error in the display's own way (a modal "Fatal Error" box in the
    // editor). By default through the message sink with caption "Fatal Error".
    virtual void ShowFatalMessage(const std::string& message);

    // Pixel packing with the current display's format (5-6-5 while there is no display).
    static std::uint16_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static std::uint16_t PackRounded(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static Rgb8 Unpack(std::uint16_t pixel);
    static std::uint8_t Grey(std::uint16_t pixel);

    // A new bitmap, pixels 0, colour key magenta; none for a bad size or lack of memory.
    static std::unique_ptr<Bitmap16> CreateBitmap(std::int32_t width, std::int32_t height);
    // The same with the pixels left unset, for a caller that writes every one of them.
    static std::unique_ptr<Bitmap16> CreateBitmapForOverwrite(std::int32_t width,
                                                              std::int32_t height);
    // Packs a top-down R, G, B buffer of width × height pixels.
    static std::unique_ptr<Bitmap16> BitmapFromRgb(std::int32_t width, std::int32_t height,
                                                   const std::uint8_t* rgb);
    // ReadTga24 and BitmapFromRgb; none for an empty path or a failed read. A bitmap that
    // cannot be allocated is fatal ("Couldn't allocate for <path>").
    static std::unique_ptr<Bitmap16> LoadImage(const std::string& path);

    // Shows the message (through the current display, or the message sink when there is
    // none) and ends the process with exit code 1.
    [[noreturn]] static void FatalError(const std::string& message);

protected:
    PixelFormat format;

private:
    std::unique_ptr<std::uint16_t[]> screenMemory;
    Bitmap16 screen;
};

// Installs the process-wide display: false when one exists already or `display` is null.
bool CreateDisplay(std::unique_ptr<Display> display);
// Releases the process-wide display, if any.
void DestroyDisplay();
// Null while there is no display.
Display* CurrentDisplay();
// The current display's format, or 5-6-5 while there is no display.
const PixelFormat& CurrentPixelFormat();

} // namespace moxel
