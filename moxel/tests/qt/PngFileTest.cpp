// The PNG writer's files read back by a second decoder, Qt's, with the pixels the Targa
// writers would write.

#include "imaging/PngFile.h"

#include "imaging/Display.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace moxel {
namespace {

TEST(PngFile, ReadsBackWithEveryPixelUnpacked) {
    test::TempDir dir;
    // Every 16-bit value once, in a picture wider than high.
    auto bitmap = Bitmap16::Create(512, 128);
    ASSERT_TRUE(bitmap);
    for (int i = 0; i < 512 * 128; ++i)
        bitmap->pixels[i] = std::uint16_t(i);
    ASSERT_TRUE(WritePng(*bitmap, dir.Path("all.png")));

    QImage image(QString::fromStdString(dir.Path("all.png")), "PNG");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(512, 128));
    int differing = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 512; ++x) {
            const Rgb8 c = Display::Unpack(bitmap->pixels[y * 512 + x]);
            differing += image.pixel(x, y) != qRgb(c.r, c.g, c.b);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST(PngFile, AFailedWriteReportsFalseAndLeavesTheOldFile) {
    test::TempDir dir;
    auto bitmap = Bitmap16::Create(4, 4);
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(WritePng(*bitmap, ""));
    EXPECT_FALSE(WritePng(*bitmap, dir.Path("missing/x.png")));
    std::filesystem::create_directories(dir.Path("taken.png"));
    EXPECT_FALSE(WritePng(*bitmap, dir.Path("taken.png")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("taken.png")));
    Bitmap16 empty;
    EXPECT_FALSE(WritePng(empty, dir.Path("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("empty.png")));
    // Over an old file: replaced whole.
    dir.WriteFile("old.png", "old bytes");
    ASSERT_TRUE(WritePng(*bitmap, dir.Path("old.png")));
    EXPECT_EQ(QImage(QString::fromStdString(dir.Path("old.png"))).size(), QSize(4, 4));
}

} // namespace
} // namespace moxel
