/*
 * Loads, copies, swaps, compares and regenerates the raster layers of a map. An import reads a
 * file or its default, checks the size where the layer has a fixed one, builds the display
 * picture, and assigns the members only after the last check, so an early return leaves the old
 * layer whole. CopyLayer, SwapLayer and LayerEquals work on a LayerContents, which lets a caller
 * keep a layer's earlier state and exchange it back later. GenerateLightMap needs a height image
 * and an existing light picture, so both layers must have been filled before it can succeed.
 */
#include "terrain/TerrainLayers.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "imaging/TgaFile.h"
#include "imaging/WorkerPool.h"
#include "terrain/LightmapGenerator.h"

#include <algorithm>
#include <utility>

namespace moxel {

namespace {

// An image is taken only when it is of the layer's kind.
std::unique_ptr<Image> OfKind(std::unique_ptr<Image> image, std::int32_t bytesPerPixel) {
    // A null image passes through as null; one with another pixel size is freed here, so callers
    // have only null to test for.
    return image && image->bytesPerPixel == bytesPerPixel ? std::move(image) : nullptr;
}

// The file given (named by the person or the mission directory, so it may lie anywhere),
// or the layer's default data file when the given one does not read as an 8-bit image;
// `readPath` becomes the path that was read.
std::unique_ptr<Image> ReadGreyLayer(const std::string& path, const char* fallback,
                                     std::string& readPath) {
    if (auto image = OfKind(ReadUserTga8(path), 1)) {
        readPath = path;
        return image;
    }
    // The default must pass the same kind test as the given file. When both fail, readPath keeps
    // the value the caller gave it.
    auto image = OfKind(ReadTga8(fallback), 1);
    if (image)
        readPath = fallback;
    return image;
}

// The colour layers are read straight into display bitmaps: the file given, else the
// layer's default data file; `readPath` becomes the path that was read.
std::unique_ptr<Bitmap16> ReadColourLayer(const std::string& path, const char* fallback,
                                          std::string& readPath) {
    if (auto surface = ReadUserTga24Bitmap(path)) {
        readPath = path;
        return surface;
    }
    auto surface = ReadTga24Bitmap(fallback);
    if (surface)
        readPath = fallback;
    return surface;
}

// Each height (or cloud density) byte h becomes the display's grey (h, h, h), rounded so that
// neighbouring values spread over the channels' steps.
std::unique_ptr<Bitmap16> GreySurface(const Image& image) {
    auto surface = Display::CreateBitmapForOverwrite(image.width, image.height);
    if (!surface)
        return nullptr;
    // The table is built once and only read afterwards, so the workers can share it and each pixel
    // costs a single lookup.
    const std::array<std::uint16_t, 256> grey = RoundedGreyTable(CurrentPixelFormat());
    // Each worker gets its own half-open range of rows and writes to those rows alone, so no
    // locking is needed. Together the ranges cover the whole bitmap, which is why it need not be
    // cleared first.
    RunParallelRows(image.height, image.width, [&](std::int64_t first, std::int64_t end) {
        for (std::int32_t y = std::int32_t(first); y < end; ++y) {
            const std::uint8_t* in = image.PixelAt(0, y);
            std::uint16_t* out = surface->Row(y);
            for (std::int32_t x = 0; x < image.width; ++x)
                out[x] = grey[in[x]];
        }
    });
    return surface;
}

bool IsSquareOf(const Bitmap16& image, std::int32_t side) {
    return image.width == side && image.height == side;
}

} // namespace

bool TerrainLayers::ImportHeightMap(const std::string& path) {
    std::string readPath;
    auto image = ReadGreyLayer(path, kDefaultHeightMapPath, readPath);
    if (!image)
        return false;
    // Comparing the height with the width suffices once the width is known to be right: 512 x 256
    // passes the first test and fails the second. The default file goes through this check too.
    if (image->width != kHeightMapSide || image->height != image->width) {
        ShowMessage("Heightmap aspects are invalid (" + std::to_string(image->width) + " x " +
                    std::to_string(image->height) + ")!");
        return false;
    }
    auto surface = GreySurface(*image);
    if (!surface)
        return false;
    // Heights, picture and path change together, past the last early return, so they describe the
    // same file. The old image is freed here, and pointers obtained earlier from HeightImage() or
    // HeightSurface() end with it.
    heightImage = std::move(image);
    heightSurface = std::move(surface);
    heightMapPath = readPath;
    return true;
}

bool TerrainLayers::ImportLightMap(const std::string& path) {
    std::string readPath;
    auto surface = ReadColourLayer(path, kDefaultLightMapPath, readPath);
    if (!surface)
        return false;
    if (!IsSquareOf(*surface, kHeightMapSide)) {
        ShowMessage("New lightmap does not match map aspects!");
        return false;
    }
    lightSurface = std::move(surface);
    lightMapPath = readPath;
    // The picture now matches the file at lightMapPath, so saving may copy that file again.
    lightMapRendered = 0;
    return true;
}

bool TerrainLayers::ImportBumpMap(const std::string& path) {
    std::string readPath;
    auto surface = ReadColourLayer(path, kDefaultBumpMapPath, readPath);
    if (!surface)
        return false;
    bumpSurface = std::move(surface);
    bumpMapPath = readPath;
    return true;
}

bool TerrainLayers::ImportCloudMap(const std::string& path) {
    std::string readPath;
    const auto image = ReadGreyLayer(path, kDefaultCloudMapPath, readPath);
    if (!image)
        return false;
    if (image->width != kCloudMapSide || image->height != image->width) {
        ShowMessage("Cloudmap aspects are " + std::to_string(image->width) + " x " +
                    std::to_string(image->height) + ", must be " + std::to_string(kCloudMapSide) +
                    " x " + std::to_string(kCloudMapSide) + "!");
        return false;
    }
    // Only the grey picture outlives this call; the 8-bit image is dropped on return, so a copied
    // cloud layer has a null image.
    auto surface = GreySurface(*image);
    if (!surface)
        return false;
    cloudSurface = std::move(surface);
    cloudMapPath = readPath;
    return true;
}

std::size_t LayerContents::Bytes() const {
    std::size_t bytes = path.size();
    if (image)
        bytes += image->ByteCount();
    // A display pixel takes 2 bytes, so a 512 x 512 picture adds 524,288. The sides are widened
    // before multiplying, which keeps a large picture from overflowing 32 bits.
    if (surface)
        bytes += std::size_t(surface->width) * std::size_t(surface->height) * 2;
    return bytes;
}

namespace {

bool CopyBitmap(const Bitmap16* from, std::unique_ptr<Bitmap16>& to) {
    // Clearing first means a failed allocation leaves null, not an older picture. An absent source
    // counts as a successful copy, and null is then the right result.
    to.reset();
    if (!from)
        return true;
    to = Bitmap16::CreateForOverwrite(from->width, from->height);
    if (!to)
        return false;
    // SameBitmap compares the colour key as well, so without this line a fresh copy could differ
    // from its source.
    to->colourKey = from->colourKey;
    for (std::int32_t y = 0; y < from->height; ++y)
        std::copy_n(from->Row(y), from->width, to->Row(y));
    return true;
}

bool SameBitmap(const Bitmap16* a, const Bitmap16* b) {
    // With at least one pointer null, a == b holds only when both are, so two absent pictures are
    // equal and an absent one never equals a present one.
    if (!a || !b)
        return a == b;
    if (a->width != b->width || a->height != b->height || a->colourKey != b->colourKey)
        return false;
    for (std::int32_t y = 0; y < a->height; ++y)
        if (!std::equal(a->Row(y), a->Row(y) + a->width, b->Row(y)))
            return false;
    return true;
}

bool SameImage(const Image* a, const Image* b) {
    if (!a || !b)
        return a == b;
    // The sizes are compared first, so the byte comparison runs only over buffers of the same
    // layout.
    return a->width == b->width && a->height == b->height && a->bytesPerPixel == b->bytesPerPixel &&
           std::equal(a->PixelAt(0, 0), a->PixelAt(0, 0) + a->ByteCount(), b->PixelAt(0, 0));
}

} // namespace

bool TerrainLayers::CopyLayer(LayerKind kind, LayerContents& copy) const {
    // Resets what the layer does not use: a light, bump or cloud copy has no image, and only the
    // light map sets rendered. After a false return the copy may be partly filled and must not be
    // swapped in.
    copy = LayerContents{};
    switch (kind) {
    case LayerKind::Height:
        copy.path = heightMapPath;
        if (heightImage) {
            copy.image = Image::CreateForOverwrite(heightImage->width, heightImage->height,
                                                   heightImage->bytesPerPixel);
            if (!copy.image)
                return false;
            std::copy_n(heightImage->PixelAt(0, 0), heightImage->ByteCount(),
                        copy.image->PixelAt(0, 0));
        }
        return CopyBitmap(heightSurface.get(), copy.surface);
    case LayerKind::Light:
        copy.path = lightMapPath;
        copy.rendered = lightMapRendered;
        return CopyBitmap(lightSurface.get(), copy.surface);
    case LayerKind::Bump:
        copy.path = bumpMapPath;
        return CopyBitmap(bumpSurface.get(), copy.surface);
    case LayerKind::Cloud:
        copy.path = cloudMapPath;
        return CopyBitmap(cloudSurface.get(), copy.surface);
    }
    return false;
}

// Only ownership changes hands, with no pixels copied, so a second swap with the same contents
// restores the first state. The contents must come from a layer of the same kind, as neither kind
// nor size is checked here.
void TerrainLayers::SwapLayer(LayerKind kind, LayerContents& contents) {
    switch (kind) {
    case LayerKind::Height:
        std::swap(heightMapPath, contents.path);
        std::swap(heightImage, contents.image);
        std::swap(heightSurface, contents.surface);
        break;
    case LayerKind::Light:
        std::swap(lightMapPath, contents.path);
        std::swap(lightSurface, contents.surface);
        std::swap(lightMapRendered, contents.rendered);
        break;
    case LayerKind::Bump:
        std::swap(bumpMapPath, contents.path);
        std::swap(bumpSurface, contents.surface);
        break;
    case LayerKind::Cloud:
        std::swap(cloudMapPath, contents.path);
        std::swap(cloudSurface, contents.surface);
        break;
    }
}

bool TerrainLayers::LayerEquals(LayerKind kind, const LayerContents& contents) const {
    switch (kind) {
    case LayerKind::Height:
        // The cheap path comparison comes first and spares the pixel scan when it differs. Equal
        // pixels read from different files still count as a different layer.
        return heightMapPath == contents.path &&
               SameImage(heightImage.get(), contents.image.get()) &&
               SameBitmap(heightSurface.get(), contents.surface.get());
    case LayerKind::Light:
        return lightMapPath == contents.path && lightMapRendered == contents.rendered &&
               SameBitmap(lightSurface.get(), contents.surface.get());
    case LayerKind::Bump:
        return bumpMapPath == contents.path &&
               SameBitmap(bumpSurface.get(), contents.surface.get());
    case LayerKind::Cloud:
        return cloudMapPath == contents.path &&
               SameBitmap(cloudSurface.get(), contents.surface.get());
    }
    return false;
}

float TerrainLayers::HeightAt(float x, float r) const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return heightImage ? moxel::HeightAt(*heightImage, x, r) : 0.0f;
}

GroundPoint TerrainLayers::MapToGround(float u, float v) const {
    const WorldPoint world = MapToWorld(u, v);
    // The height lookup takes the distance from the north edge, not world Z, hence kMapSize * v.
    // On a side of 6400, v = 0.25 gives r = 1600, which is Z = 4800.
    return GroundPoint{world.x, HeightAt(kMapSize * u, kMapSize * v), world.z};
}

bool TerrainLayers::GenerateLightMap(const EnvironmentSettings& environment,
                                     LightmapProgress* progress, unsigned threadCount) {
    LightmapGenerator generator;
    generator.sunColour = environment.sunColour;
    generator.ambientColour = environment.ambientColour;
    generator.sunDirection = environment.sunDirection;
    generator.sunElevation = environment.sunElevation;
    generator.shadowFade = environment.shadowFade;
    generator.threadCount = threadCount;
    // The picture is rewritten in place, so a caller that wants to undo the generation must take
    // its CopyLayer beforehand. The null tests come first because the call dereferences both
    // pointers.
    if (!heightImage || !lightSurface || !generator.Run(*heightImage, *lightSurface, progress)) {
        ShowMessage("Failed to generate lightmap");
        return false;
    }
    // lightMapPath still names the file last read, which no longer matches the picture; this flag
    // makes saving write the picture instead.
    lightMapRendered = 1;
    return true;
}

} // namespace moxel
