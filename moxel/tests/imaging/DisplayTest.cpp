/*
 * Exercises the display through a headless one of 40 by 20 pixels, whose screen and window can be
 * read back pixel by pixel. Drawing goes to the screen, and the window changes only when a test
 * presents, fills or inverts it, so the tests compare the two surfaces. The current display is
 * shared by the whole process: the fixture creates it before a test and destroys it afterwards.
 * Fatal errors end the process and are tested in a child process.
 */
#include "ImagingTestSupport.h"

#include "datafiles/MessageSink.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/TgaFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace moxel {
namespace {

using test::Bytes;
using test::TempDir;
using test::TgaHeader;

class DisplayTest : public ::testing::Test {
protected:
    // CreateDisplay takes ownership, so the pointer is fetched back from CurrentDisplay. The cast
    // holds because the object just handed over is a HeadlessDisplay.
    void SetUp() override {
        ASSERT_TRUE(CreateDisplay(std::make_unique<HeadlessDisplay>(40, 20)));
        display = static_cast<HeadlessDisplay*>(CurrentDisplay());
    }
    // Without this the next test in the same process could not create its display, since a second
    // one is refused while the first exists.
    void TearDown() override { DestroyDisplay(); }
    // Borrowed from the current display and invalid once TearDown has run.
    HeadlessDisplay* display = nullptr;
};

TEST_F(DisplayTest, OneDisplayPerProcess) {
    // Both a second display and a null one are refused, and the refusal must leave the first
    // display current and its size unchanged.
    EXPECT_FALSE(CreateDisplay(std::make_unique<HeadlessDisplay>(8, 8)));
    EXPECT_FALSE(CreateDisplay(nullptr));
    EXPECT_EQ(CurrentDisplay(), display);
    EXPECT_EQ(display->ScreenWidth(), 40);
    EXPECT_EQ(display->ScreenHeight(), 20);
    EXPECT_EQ(display->Screen().ownsPixels, 0);
    EXPECT_EQ(display->Screen().colourKey, 0xF81F);
    EXPECT_EQ(display->Screen().GetPixel(39, 19), 0);
}

TEST_F(DisplayTest, BitmapsGetTheMagentaColourKey) {
    const auto bitmap = Display::CreateBitmap(3, 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->colourKey, Display::Pack(255, 0, 255));
    EXPECT_EQ(bitmap->ownsPixels, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bitmap->pixels[i], 0);
    // Creation reports failure with a null pointer. The second size is 2^15 * 2^14 = 2^29 pixels,
    // or 1 GiB at two bytes each.
    EXPECT_FALSE(Display::CreateBitmap(-1, 2));
    EXPECT_FALSE(Display::CreateBitmap(1 << 15, 1 << 14));

    // Three bytes per pixel in the order red, green, blue, with no padding between rows: red and
    // green on top, blue and white below.
    const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    const auto fromRgb = Display::BitmapFromRgb(2, 2, rgb);
    ASSERT_TRUE(fromRgb);
    EXPECT_EQ(fromRgb->pixels[0], 0xF800);
    EXPECT_EQ(fromRgb->pixels[1], 0x07E0);
    EXPECT_EQ(fromRgb->pixels[2], 0x001F);
    EXPECT_EQ(fromRgb->pixels[3], 0xFFFF);
    EXPECT_FALSE(Display::BitmapFromRgb(2, 2, nullptr));
}

TEST_F(DisplayTest, LoadImagePacksATrueColourFile) {
    TempDir dir;
    // Targa stores true colour as blue, green, red, so 0, 0, 255 is a red pixel and 255, 0, 0 a
    // blue one.
    dir.WriteFile("pic.tga", TgaHeader({.type = 2, .bits = 24, .width = 2, .height = 1}) +
                                 Bytes({0, 0, 255, 255, 0, 0}));
    const auto bitmap = Display::LoadImage("pic.tga");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 2);
    EXPECT_EQ(bitmap->pixels[0], 0xF800);
    EXPECT_EQ(bitmap->pixels[1], 0x001F);
    EXPECT_EQ(bitmap->colourKey, 0xF81F);
    EXPECT_FALSE(Display::LoadImage(""));
    EXPECT_FALSE(Display::LoadImage("missing.tga"));
}

// The pixels set in `b` with `colour`, as "x,y" strings.
std::set<std::string> PixelsOf(const Bitmap16& b, std::uint16_t colour) {
    // Returning the complete set lets a test demand exactly these pixels, so extra ones fail as
    // well as missing ones.
    std::set<std::string> s;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.GetPixel(x, y) == colour)
                s.insert(std::to_string(x) + "," + std::to_string(y));
    return s;
}

TEST_F(DisplayTest, TextIsWhiteOverABlackShadowOrGreyWhenDimmed) {
    Bitmap16& screen = display->Screen();
    const std::uint16_t background = Display::Pack(0, 0, 255);
    const std::uint16_t white = Display::Pack(255, 255, 255);
    const std::uint16_t black = Display::Pack(0, 0, 0);
    const std::uint16_t grey = Display::Pack(128, 128, 128);
    // '|' is the middle column of the cell, seven pixels high.
    std::set<std::string> bar, shadow;
    // Text at (3, 3) puts the bar in column 3 + 2 = 5, rows 3 to 9; the shadow lies one pixel
    // right and down, in column 6, rows 4 to 10.
    for (int r = 0; r < 7; ++r) {
        bar.insert("5," + std::to_string(3 + r));
        shadow.insert("6," + std::to_string(4 + r));
    }

    // Blue differs from white, black and grey, so the background is never counted as text or
    // shadow.
    screen.Fill(background);
    display->DrawText(3, 3, "|", false);
    EXPECT_EQ(PixelsOf(screen, white), bar);
    EXPECT_EQ(PixelsOf(screen, black), shadow);

    screen.Fill(background);
    display->DrawText(3, 3, "|", true);
    EXPECT_EQ(PixelsOf(screen, grey), bar);
    EXPECT_EQ(PixelsOf(screen, white).size(), 0u);

    // Text running off every edge is cut, not written past the buffer.
    display->DrawText(-4, -3, "Edge", false);
    // Only columns 36 to 39 and rows 17 to 19 remain for the first line, and the second starts
    // below the screen.
    display->DrawText(36, 17, "Edge\nof the screen", true);
    display->DrawText(-100000, 5, std::string("\xE9\x01", 2), false);
}

TEST_F(DisplayTest, PresentFillAndInvertWorkOnTheWindow) {
    display->Screen().Fill(0x1234);
    display->FillWindow(0, 255, 0);
    EXPECT_EQ(display->Window().GetPixel(39, 19), 0x07E0);
    // Copies the top left 10 by 5 pixels, columns 0 to 9 and rows 0 to 4; the green around them
    // must stay.
    display->Present(10, 5);
    EXPECT_EQ(display->presentCount, 1);
    EXPECT_EQ(display->Window().GetPixel(9, 4), 0x1234);
    EXPECT_EQ(display->Window().GetPixel(10, 4), 0x07E0);
    EXPECT_EQ(display->Window().GetPixel(9, 5), 0x07E0);

    display->InvertRect(8, 3, 100, 100);
    // The complement is computed as an int, so the cast cuts it back to 16 bits: ~0x1234 becomes
    // 0xEDCB.
    EXPECT_EQ(display->Window().GetPixel(9, 4), std::uint16_t(~0x1234));
    EXPECT_EQ(display->Window().GetPixel(39, 19), std::uint16_t(~0x07E0));
    EXPECT_EQ(display->Window().GetPixel(7, 4), 0x1234);
    // Inverting the same rectangle twice restores the window.
    display->InvertRect(8, 3, 100, 100);
    EXPECT_EQ(display->Window().GetPixel(9, 4), 0x1234);
    // The last two arguments are a size: from -5, three pixels reach only to -3.
    display->InvertRect(-5, -5, 3, 3); // wholly outside
    display->Present(1000, 1000);      // larger than the window

    // A part: only its pixels, cut to the window; an empty or outside part copies nothing.
    display->Screen().Fill(0x4321);
    // Right and bottom are exclusive: columns 30 to 34 and rows 10 to 11 are copied. The rest
    // still holds 0x1234 from the full Present above.
    display->PresentRect(ClipRect{30, 10, 35, 12});
    EXPECT_EQ(display->Window().GetPixel(30, 10), 0x4321);
    EXPECT_EQ(display->Window().GetPixel(34, 11), 0x4321);
    EXPECT_EQ(display->Window().GetPixel(35, 11), 0x1234);
    EXPECT_EQ(display->Window().GetPixel(30, 12), 0x1234);
    EXPECT_EQ(display->Window().GetPixel(29, 10), 0x1234);
    display->PresentRect(ClipRect{-10, -10, 2, 1});
    EXPECT_EQ(display->Window().GetPixel(1, 0), 0x4321);
    EXPECT_EQ(display->Window().GetPixel(2, 0), 0x1234);
    display->PresentRect(ClipRect{5, 5, 5, 9});
    display->PresentRect(ClipRect{900, 900, 2000, 2000});
    EXPECT_EQ(display->Window().GetPixel(5, 5), 0x1234);
}

TEST(DisplayFatal, FatalErrorShowsTheMessageAndExitsWithOne) {
    // EXPECT_EXIT runs the call in a child process and matches its standard error, so the exit
    // does not end the test run. Here there is neither a display nor a sink set by the test.
    EXPECT_EXIT(Display::FatalError("Couldn't allocate for x.tga"), ::testing::ExitedWithCode(1),
                "Couldn't allocate for x.tga");
    EXPECT_EXIT(
        {
            CreateDisplay(std::make_unique<HeadlessDisplay>(2, 2));
            struct Echo : MessageSink {
                // Echoes the caption with the text to standard error, where the pattern below can
                // check both.
                void ShowMessage(const std::string& text, const std::string& caption) override {
                    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
                }
            } echo;
            SetMessageSink(&echo);
            Display::FatalError("SetDisplayMode Fail");
        },
        ::testing::ExitedWithCode(1), "\\[Fatal Error\\] SetDisplayMode Fail");
}

} // namespace
} // namespace moxel
