// Feeds arbitrary bytes to the Targa readers as a file in a scratch base directory, and
// hands whatever reads to the display conversion.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "datafiles/BaseDirectory.h"
#include "imaging/Display.h"
#include "imaging/TgaFile.h"

namespace {

// Keeps the reads of the pixels from being optimised away.
volatile unsigned checksum;

// The data file system makes the base directory current on every open; libFuzzer's own
// relative paths (corpus, artifacts) need the directory it was started in.
const std::string& StartDirectory() {
    static const std::string dir = [] {
        char buffer[4096];
        return std::string(::getcwd(buffer, sizeof buffer) ? buffer : "/");
    }();
    return dir;
}

// A plain buffer: it must outlive the clean-up at exit.
char scratch[] = "/tmp/fuzz_tga.XXXXXX";

const char* ScratchDirectory() {
    static const bool made = [] {
        if (!::mkdtemp(scratch))
            std::abort();
        moxel::SetBaseDirectory(scratch);
        std::atexit([] {
            std::remove((std::string(scratch) + "/INPUT.TGA").c_str());
            ::rmdir(scratch);
        });
        return true;
    }();
    (void)made;
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& start = StartDirectory();
    const std::string path = std::string(ScratchDirectory()) + "/INPUT.TGA";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    if (auto rgb = moxel::ReadTga24("INPUT.TGA")) {
        auto bitmap = moxel::Display::BitmapFromRgb(rgb->width, rgb->height, rgb->pixels.get());
        if (bitmap && bitmap->width > 0 && bitmap->height > 0)
            bitmap->Smooth();
    }
    // Touch every byte the readers claim to have made.
    unsigned sum = 0;
    for (const auto& image : {moxel::ReadTga32("INPUT.TGA"), moxel::ReadTga8("INPUT.TGA")}) {
        for (std::size_t i = 0; image && i < image->ByteCount(); ++i)
            sum += image->pixels[i];
    }
    checksum = sum;
    if (::chdir(start.c_str()) != 0)
        std::abort();
    return 0;
}
