// The input is a Targa file, read by each of the three readers (through the data file
// system and as a file the person named); whatever reads is handed to the display
// conversion and written back out.

#include "FuzzSupport.h"

#include "imaging/Display.h"
#include "imaging/TgaFile.h"

namespace {

// Keeps the reads of the pixels from being optimised away.
volatile unsigned checksum;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    const std::string path = run.Write("textures/INPUT.TGA", data, size);

    if (auto rgb = ReadTga24("textures/INPUT.TGA")) {
        auto bitmap = Display::BitmapFromRgb(rgb->width, rgb->height, rgb->pixels.get());
        if (bitmap && bitmap->width > 0 && bitmap->height > 0)
            bitmap->Smooth();
    }
    // Touch every byte the readers claim to have made, and write it out again.
    unsigned sum = 0;
    for (const auto& image :
         {ReadTga32("textures/INPUT.TGA"), ReadTga8("textures/INPUT.TGA"), ReadUserTga24(path)}) {
        if (!image)
            continue;
        fuzz::Check(image->width <= kMaxTgaSide && image->height <= kMaxTgaSide);
        for (std::size_t i = 0; i < image->ByteCount(); ++i)
            sum += image->pixels[i];
        fuzz::Check(WriteTgaImage(*image, "out.tga"));
        auto again = image->bytesPerPixel == 1   ? ReadTga8("out.tga")
                     : image->bytesPerPixel == 3 ? ReadTga24("out.tga")
                                                 : ReadTga32("out.tga");
        fuzz::Check(again && again->ByteCount() == image->ByteCount());
        for (std::size_t i = 0; i < image->ByteCount(); ++i)
            fuzz::Check(again->pixels[i] == image->pixels[i]);
    }
    checksum = sum;
    return 0;
}
