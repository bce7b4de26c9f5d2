#include "terrain/TerrainLayers.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"
#include "imaging/TgaFile.h"
#include "terrain/LightmapGenerator.h"

namespace moxel {

namespace {

// An image is taken only when it is of the layer's kind.
std::unique_ptr<Image> OfKind(std::unique_ptr<Image> image, std::int32_t bytesPerPixel) {
    return image && image->bytesPerPixel == bytesPerPixel ? std::move(image) : nullptr;
}

// The file given (named by the person or the mission directory, so it may lie anywhere),
// or the layer's default data file when the given one does not read as an image of the
// layer's kind; `readPath` becomes the path that was read.
std::unique_ptr<Image> ReadLayer(bool grey, const std::string& path, const char* fallback,
                                 std::string& readPath) {
    const std::int32_t bytesPerPixel = grey ? 1 : 3;
    if (auto image = OfKind(grey ? ReadUserTga8(path) : ReadUserTga24(path), bytesPerPixel)) {
        readPath = path;
        return image;
    }
    auto image = OfKind(grey ? ReadTga8(fallback) : ReadTga24(fallback), bytesPerPixel);
    if (image)
        readPath = fallback;
    return image;
}

// Each height (or cloud density) byte h becomes the display's grey (h, h, h), rounded so that
// neighbouring values spread over the channels' steps.
std::unique_ptr<Bitmap16> GreySurface(const Image& image) {
    auto surface = Display::CreateBitmap(image.width, image.height);
    if (!surface)
        return nullptr;
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* in = image.PixelAt(0, y);
        std::uint16_t* out = surface->Row(y);
        for (std::int32_t x = 0; x < image.width; ++x)
            out[x] = Display::PackRounded(in[x], in[x], in[x]);
    }
    return surface;
}

// A picture too large for the memory fails the import instead of ending the program: the
// previous layer stays, and nothing the person has not saved is lost.
std::unique_ptr<Bitmap16> RgbSurface(const Image& image) {
    return Display::BitmapFromRgb(image.width, image.height, image.pixels.get());
}

bool IsSquareOf(const Image& image, std::int32_t side) {
    return image.width == side && image.height == side;
}

} // namespace

bool TerrainLayers::ImportHeightMap(const std::string& path) {
    std::string readPath;
    auto image = ReadLayer(true, path, DefaultHeightMapPath, readPath);
    if (!image)
        return false;
    if (image->width != HeightMapSide || image->height != image->width) {
        ShowMessage("Heightmap aspects are invalid (" + std::to_string(image->width) + " x " +
                    std::to_string(image->height) + ")!");
        return false;
    }
    auto surface = GreySurface(*image);
    if (!surface)
        return false;
    heightImage = std::move(image);
    heightSurface = std::move(surface);
    heightMapPath = readPath;
    return true;
}

bool TerrainLayers::ImportLightMap(const std::string& path) {
    std::string readPath;
    const auto image = ReadLayer(false, path, DefaultLightMapPath, readPath);
    if (!image)
        return false;
    if (!IsSquareOf(*image, HeightMapSide)) {
        ShowMessage("New lightmap does not match map aspects!");
        return false;
    }
    auto surface = RgbSurface(*image);
    if (!surface)
        return false;
    lightSurface = std::move(surface);
    lightMapPath = readPath;
    lightMapRendered = 0;
    return true;
}

bool TerrainLayers::ImportBumpMap(const std::string& path) {
    std::string readPath;
    const auto image = ReadLayer(false, path, DefaultBumpMapPath, readPath);
    if (!image)
        return false;
    auto surface = RgbSurface(*image);
    if (!surface)
        return false;
    bumpSurface = std::move(surface);
    bumpMapPath = readPath;
    return true;
}

bool TerrainLayers::ImportCloudMap(const std::string& path) {
    std::string readPath;
    const auto image = ReadLayer(true, path, DefaultCloudMapPath, readPath);
    if (!image)
        return false;
    if (image->width != CloudMapSide || image->height != image->width) {
        ShowMessage("Cloudmap aspects are " + std::to_string(image->width) + " x " +
                    std::to_string(image->height) + ", must be " + std::to_string(CloudMapSide) +
                    " x " + std::to_string(CloudMapSide) + "!");
        return false;
    }
    auto surface = GreySurface(*image);
    if (!surface)
        return false;
    cloudSurface = std::move(surface);
    cloudMapPath = readPath;
    return true;
}

float TerrainLayers::HeightAt(float x, float r) const {
    return heightImage ? moxel::HeightAt(*heightImage, x, r) : 0.0f;
}

GroundPoint TerrainLayers::MapToGround(float u, float v) const {
    const WorldPoint world = MapToWorld(u, v);
    return GroundPoint{world.x, HeightAt(MapSize * u, MapSize * v), world.z};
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
    if (!heightImage || !lightSurface || !generator.Run(*heightImage, *lightSurface, progress)) {
        ShowMessage("Failed to generate lightmap");
        return false;
    }
    lightMapRendered = 1;
    return true;
}

} // namespace moxel
