#pragma once
// The four raster layers of the open map: the height map (an 8-bit image and its grey display
// picture), the light map, the bump map and the cloud map (display pictures), each with the
// path of the file it was last read from. The map document owns one.
//
// An import that fails keeps the layer and path it would have replaced, so that a layer once
// read is never absent while the map is open. Before the first successful import of a layer
// it is absent and its path empty.

#include "imaging/Bitmap16.h"
#include "imaging/Image.h"
#include "terrain/EnvironmentSettings.h"
#include "terrain/MapGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

class LightmapProgress;

enum class LayerKind { Height, Light, Bump, Cloud };

// One layer whole: its pictures, the file it was read from and (the light map) whether it was
// generated. What the edit history keeps of a layer that an import or a generation replaced.
struct LayerContents {
    std::string path;
    std::unique_ptr<Image> image; // the height map's heights; null for the other layers
    std::unique_ptr<Bitmap16> surface;
    std::uint8_t rendered = 0; // the light map's lightMapRendered
    // The memory the pictures hold.
    std::size_t Bytes() const;
};

// Opened through the data file system, so they may lie on disk or in an archive.
inline constexpr const char* kDefaultHeightMapPath = "moxeldata/defaultdata/defaultheightmap.tga";
inline constexpr const char* kDefaultLightMapPath = "moxeldata/defaultdata/defaultlightmap.tga";
inline constexpr const char* kDefaultBumpMapPath = "moxeldata/defaultdata/defaultbumpmap.tga";
inline constexpr const char* kDefaultCloudMapPath = "moxeldata/defaultdata/defaultcloudmap.tga";

class TerrainLayers {
public:
    // Each import reads `path` and, when that does not read as an image of the layer's kind,
    // the layer's default file instead; the path actually read becomes the layer's path. A
    // wrong size is reported through the message sink and fails the import. False, with the
    // previous layer kept, when neither file reads, the size is wrong or memory runs out.
    //
    // 8-bit Targa of exactly 512 x 512. After a successful import the document recomputes
    // the slope map over the playfield, when it has one.
    bool ImportHeightMap(const std::string& path);
    // 24-bit Targa of exactly 512 x 512; clears lightMapRendered.
    bool ImportLightMap(const std::string& path);
    // 24-bit Targa of any size.
    bool ImportBumpMap(const std::string& path);
    // 8-bit Targa of exactly 128 x 128, kept as a grey display picture.
    bool ImportCloudMap(const std::string& path);

    // Ground height at world X = x and row-distance r (kMapSize - Z); 0 without a height map.
    float HeightAt(float x, float r) const;
    GroundPoint MapToGround(float u, float v) const;

    // Computes the light map from the height map and the environment's sun into the light map
    // picture and sets lightMapRendered. On failure (no layers to work on, or memory runs out)
    // shows "Failed to generate lightmap" and leaves lightMapRendered as it was. threadCount 0
    // uses one thread per hardware thread.
    bool GenerateLightMap(const EnvironmentSettings& environment,
                          LightmapProgress* progress = nullptr, unsigned threadCount = 0);

    // A copy of the layer as it stands (an absent layer copies as absent); false when memory
    // runs out.
    bool CopyLayer(LayerKind kind, LayerContents& copy) const;
    // Exchanges the layer, pictures, path and flag, with `contents`.
    void SwapLayer(LayerKind kind, LayerContents& contents);
    // Whether the layer is as `contents` holds it: the same path, flag and pixels.
    bool LayerEquals(LayerKind kind, const LayerContents& contents) const;

    // Null while the layer is absent.
    const Image* HeightImage() const { return heightImage.get(); }
    const Bitmap16* HeightSurface() const { return heightSurface.get(); }
    const Bitmap16* LightSurface() const { return lightSurface.get(); }
    const Bitmap16* BumpSurface() const { return bumpSurface.get(); }
    const Bitmap16* CloudSurface() const { return cloudSurface.get(); }

    // The file each layer was last read from (saving copies it into the mission); empty while
    // the layer has never been read.
    std::string heightMapPath;
    std::string lightMapPath;
    std::string bumpMapPath;
    std::string cloudMapPath;
    // 1 after the light map was generated, 0 after it was read from a file: decides whether
    // saving writes the picture or copies lightMapPath.
    std::uint8_t lightMapRendered = 0;

private:
    std::unique_ptr<Image> heightImage;
    std::unique_ptr<Bitmap16> heightSurface;
    std::unique_ptr<Bitmap16> lightSurface;
    std::unique_ptr<Bitmap16> bumpSurface;
    std::unique_ptr<Bitmap16> cloudSurface;
};

} // namespace moxel
