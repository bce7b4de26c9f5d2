#pragma once
// The pictures of the map that the game's interface shows (minimap, megamap, the two briefing
// pictures) and the exported texture picture. Each is composed on display bitmaps from the
// texture map, the light map and the height map, cut to the playfield where it is a playfield
// picture, and written as a Targa file. Nothing stays in memory between calls.

#include "imaging/Bitmap16.h"
#include "terrain/Playfield.h"

#include <cstdint>
#include <memory>
#include <string>

namespace moxel {

class TerrainLayers;
class TextureMap;

// Data files of the interface pictures (disk or archive).
inline constexpr const char* kMiniMapAlphaPath = "moxeldata/defaultdata/minimapalpha.tga";
inline constexpr const char* kMiniMapBorderPath = "moxeldata/defaultdata/minimapborder.tga";
inline constexpr const char* kMegaMapBorderPath = "moxeldata/defaultdata/megamapborder.tga";

inline constexpr std::int32_t kMiniMapSize = 128;
inline constexpr std::int32_t kMegaMapSize = 352;
inline constexpr std::int32_t kBriefingMapSize = 256;
inline constexpr std::int32_t kBriefingHeightMapSize = 24;
inline constexpr std::int32_t kExportedTextureSize = 512;

// The texture map at `cellSize` pixels a cell: 128 cellSize square, each cell's turned tile
// scaled into its square by nearest sampling; a cell without a picture stays black. None for
// a cell size below 1 or when the bitmap cannot be made.
std::unique_ptr<Bitmap16> TexturePicture(const TextureMap& textureMap, std::int32_t cellSize);

// Each channel of `picture` becomes trunc(value * light / 255) of the same pixel of `light`;
// false (nothing changed) when the sizes differ.
bool MultiplyByLight(Bitmap16& picture, const Bitmap16& light);

// The playfield part of a picture of the whole map, scaled to size x size by nearest sampling.
std::unique_ptr<Bitmap16> CutToPlayfield(const Bitmap16& picture, const Playfield& playfield,
                                         std::int32_t size);

// The whole texture map at four pixels a cell (the light map's resolution), smoothed once if
// asked, multiplied by the light map; none without a 512 x 512 light map. The lit playfield
// pictures are cut from it, so several of them can share one.
std::unique_ptr<Bitmap16> LitMapPicture(const TextureMap& textureMap, const TerrainLayers& layers,
                                        bool smooth);
// Its playfield part, size x size, smoothed once more if asked.
std::unique_ptr<Bitmap16> LitPlayfieldPicture(const Bitmap16& litMap, const Playfield& playfield,
                                              std::int32_t size, bool smooth);
// The lit textures of the playfield, size x size; none without a 512 x 512 light map.
std::unique_ptr<Bitmap16> LitPlayfieldPicture(const TextureMap& textureMap,
                                              const TerrainLayers& layers,
                                              const Playfield& playfield, std::int32_t size,
                                              bool smooth);

// Writers; each true on success. `path` may lie anywhere on disk.
// Unlit whole map: cell size size / 128; 24-bit.
bool WriteTextureImage(const TextureMap& textureMap, const std::string& path, std::int32_t size,
                       bool smooth);
// 24-bit.
bool WriteLitPlayfieldImage(const TextureMap& textureMap, const TerrainLayers& layers,
                            const Playfield& playfield, const std::string& path, std::int32_t size,
                            bool smooth);
// 32-bit; the alpha of each pixel is the 8-bit data file alphaPath's pixel in the same row
// and column, so the alpha picture must be at least size x size.
bool WriteMiniMapImage(const TextureMap& textureMap, const TerrainLayers& layers,
                       const Playfield& playfield, const std::string& path,
                       const std::string& alphaPath, std::int32_t size, bool smooth);
// The same from a lit map picture made once (LitMapPicture with the same smoothing).
bool WriteLitPlayfieldImage(const Bitmap16& litMap, const Playfield& playfield,
                            const std::string& path, std::int32_t size, bool smooth);
bool WriteMiniMapImage(const Bitmap16& litMap, const Playfield& playfield, const std::string& path,
                       const std::string& alphaPath, std::int32_t size, bool smooth);
// The height map's grey picture cut to the playfield, 8-bit grey.
bool WriteHeightPlayfieldImage(const TerrainLayers& layers, const Playfield& playfield,
                               const std::string& path, std::int32_t size, bool smooth);

// Read the picture written at picturePath back (32-bit for the minimap, 24-bit for the
// megamap), add the 32-bit border data file of the same size, channel by channel
// min(255, picture + trunc(border * border alpha / 255)), keeping the picture's own alpha,
// and write it again in its own form. False when a file does not read, the sizes differ or
// the write fails.
bool AddMiniMapBorder(const std::string& picturePath, const std::string& borderPath);
bool AddMegaMapBorder(const std::string& picturePath, const std::string& borderPath);

// WriteMiniMapImage then AddMiniMapBorder (WriteLitPlayfieldImage then AddMegaMapBorder) from
// a lit map picture, in one write of the finished picture: the same file, and the same
// outcome: Written; PictureFailed when the picture could not be written (nothing written);
// BorderFailed when it was written without its border.
enum class BorderedPicture { Written, PictureFailed, BorderFailed };
BorderedPicture WriteBorderedMiniMapImage(const Bitmap16& litMap, const Playfield& playfield,
                                          const std::string& path, const std::string& alphaPath,
                                          std::int32_t size, bool smooth,
                                          const std::string& borderPath);
BorderedPicture WriteBorderedMegaMapImage(const Bitmap16& litMap, const Playfield& playfield,
                                          const std::string& path, std::int32_t size, bool smooth,
                                          const std::string& borderPath);

} // namespace moxel
