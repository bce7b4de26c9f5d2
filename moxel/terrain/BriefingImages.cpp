/*
 * Builds pictures of the map from its texture tiles, light and height and writes them as Targa
 * files. TexturePicture lays out the cells, LitMapPicture multiplies the light in, CutToPlayfield
 * scales the playfield's part to the wanted size, and the writing functions add alpha or a border.
 * The lit map depends on neither playfield nor output size, so the overloads that take a finished
 * one let it serve several pictures. A step that fails gives null or false, which the later steps
 * pass on.
 */
#include "terrain/BriefingImages.h"

#include "imaging/Display.h"
#include "imaging/TgaFile.h"
#include "imaging/WorkerPool.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TextureMap.h"

#include <algorithm>
#include <vector>

namespace moxel {

namespace {

// The lit pictures are composed at four pixels a texture cell, the light map's resolution.
constexpr std::int32_t kLitCellSize = 4;

// Null stands both for a size without pixels and for a bitmap that could not be made, so callers
// need one check.
std::unique_ptr<Bitmap16> NewPicture(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return Display::CreateBitmap(width, height);
}

// Nearest sampling of the whole of `source` into the side x side square at (x0, y0): target
// pixel t takes source pixel trunc(t * source size / side).
void ScaleInto(const Bitmap16& source, Bitmap16& target, std::int32_t x0, std::int32_t y0,
               std::int32_t side, std::vector<std::int32_t>& columns) {
    // An empty source leaves the square as it was; it would also give no row to read from.
    if (source.width <= 0 || source.height <= 0)
        return;
    // The caller lends the list so that its memory is used again from cell to cell. For a source
    // 10 pixels wide and side 4 it becomes 0, 2, 5, 7. The product is taken in 64 bits so that it
    // cannot overflow before the division.
    columns.resize(std::size_t(side));
    for (std::int32_t t = 0; t < side; ++t)
        columns[std::size_t(t)] = std::int32_t(std::int64_t(t) * source.width / side);
    for (std::int32_t ty = 0; ty < side; ++ty) {
        const std::uint16_t* in = source.Row(std::int32_t(std::int64_t(ty) * source.height / side));
        // Nothing is clipped here: the square must lie wholly inside the target.
        std::uint16_t* out = target.Row(y0 + ty) + x0;
        for (std::int32_t tx = 0; tx < side; ++tx)
            out[tx] = in[columns[std::size_t(tx)]];
    }
}

// Accepts 1 to kMaxTgaSide, both included.
bool ValidSize(std::int32_t size) {
    return size > 0 && size <= kMaxTgaSide;
}

// Adds the border to the picture, channel by channel min(255, picture + trunc(border * border
// alpha / 255)), the picture's own alpha kept; false when the sizes differ.
bool ApplyBorder(Image& picture, const Image& border) {
    // The border needs four bytes a pixel because its alpha is read from b[3]; the picture may
    // have three or four. A refusal comes before any pixel is changed.
    if (picture.width != border.width || picture.height != border.height ||
        border.bytesPerPixel != 4)
        return false;
    // trunc(border * alpha / 255) for every pair of values.
    static const std::vector<std::uint8_t> share = [] {
        // Filled once, on the first call, and before the rows are shared out. Value 200 at alpha
        // 128 is stored at 128 * 256 + 200 = 32968 as 25600 / 255, cut to 100.
        std::vector<std::uint8_t> table(256 * 256);
        for (int v = 0; v < 256; ++v)
            for (int a = 0; a < 256; ++a)
                table[std::size_t(a * 256 + v)] = std::uint8_t(v * a / 255);
        return table;
    }();
    // A row changes just its own pixels, so ranges of rows can run at the same time.
    RunParallelRows(picture.height, picture.width, [&](std::int64_t first, std::int64_t end) {
        for (std::int32_t y = std::int32_t(first); y < end; ++y) {
            for (std::int32_t x = 0; x < picture.width; ++x) {
                std::uint8_t* p = picture.PixelAt(x, y);
                const std::uint8_t* b = border.PixelAt(x, y);
                // The border pixel's alpha picks 256 neighbouring entries, which the three colour
                // values then index.
                const std::uint8_t* row = share.data() + std::size_t(b[3]) * 256;
                // The sum is an int and is limited before it is narrowed: 180 + 100 gives 280 and
                // is stored as 255, where a byte would have wrapped to 24.
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(std::min(255, p[c] + row[b[c]]));
            }
        }
    });
    return true;
}

// Reads a written picture back, adds the border and writes it over the same file. The file is left
// alone when either picture cannot be read or the two do not match in size.
bool AddBorder(const std::string& picturePath, const std::string& borderPath, bool withAlpha) {
    std::unique_ptr<Image> picture =
        withAlpha ? ReadUserTga32(picturePath) : ReadUserTga24(picturePath);
    std::unique_ptr<Image> border = ReadTga32(borderPath);
    if (!picture || !border || !ApplyBorder(*picture, *border))
        return false;
    return WriteTgaImage(*picture, picturePath);
}

// The picture as its Targa file reads back: the display pixels unpacked, with the alpha
// picture's values when there is one.
std::unique_ptr<Image> UnpackedPicture(const Bitmap16& picture, const Image* alpha) {
    std::unique_ptr<Image> image = alpha ? Image::Create32(picture.width, picture.height)
                                         : Image::Create24(picture.width, picture.height);
    if (!image)
        return nullptr;
    const PixelFormat& f = CurrentPixelFormat();
    RunParallelRows(picture.height, picture.width, [&](std::int64_t first, std::int64_t end) {
        for (std::int32_t y = std::int32_t(first); y < end; ++y) {
            const std::uint16_t* in = picture.Row(y);
            std::uint8_t* out = image->PixelAt(0, y);
            for (std::int32_t x = 0; x < picture.width; ++x, out += image->bytesPerPixel) {
                const Rgb8 c = f.Unpack(in[x]);
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                // The alpha picture is read at the picture's own coordinates without a check, so
                // it must be at least as large; MiniMapAlpha cuts it to exactly the side asked
                // for.
                if (alpha)
                    out[3] = *alpha->PixelAt(x, y);
            }
        }
    });
    return image;
}

// Writing the picture and then adding the border in one write: what the plain picture's write
// and AddBorder would leave. The plain picture is written when the border cannot be added
// (the result then says so), or when the bordered picture cannot be written (to tell which
// of the two writes would have failed).
BorderedPicture WriteWithBorder(const Bitmap16& picture, const Image* alpha,
                                const std::string& path, const std::string& borderPath) {
    // Picks the format by the same test as UnpackedPicture, so plain and bordered files have the
    // same depth: 32 bits with alpha, 24 without.
    const auto writePlain = [&] {
        return alpha ? WriteTga32(picture, *alpha, path) : WriteTga24(picture, path);
    };
    std::unique_ptr<Image> border = ReadTga32(borderPath);
    std::unique_ptr<Image> bordered = border ? UnpackedPicture(picture, alpha) : nullptr;
    // BorderFailed thus tells the caller that the plain picture is in the file, and PictureFailed
    // that the plain write failed too.
    if (!bordered || !ApplyBorder(*bordered, *border))
        return writePlain() ? BorderedPicture::BorderFailed : BorderedPicture::PictureFailed;
    if (WriteTgaImage(*bordered, path))
        return BorderedPicture::Written;
    return writePlain() ? BorderedPicture::BorderFailed : BorderedPicture::PictureFailed;
}

// The minimap's alpha: the top-left size x size of the alpha data file.
std::unique_ptr<Image> MiniMapAlpha(const std::string& alphaPath, std::int32_t size) {
    std::unique_ptr<Image> alphaFile = ReadTga8(alphaPath);
    // Taken pixel for pixel: a smaller alpha picture would leave pixels without a value.
    if (!alphaFile || alphaFile->width < size || alphaFile->height < size)
        return nullptr;
    std::unique_ptr<Image> alpha = Image::Create8(size, size);
    if (!alpha)
        return nullptr;
    // Copied row by row because the file may be wider than size: with size 128 and a file 256
    // wide, the right half of a row is passed over.
    for (std::int32_t y = 0; y < size; ++y)
        std::copy_n(alphaFile->PixelAt(0, y), size, alpha->PixelAt(0, y));
    return alpha;
}

} // namespace

std::unique_ptr<Bitmap16> TexturePicture(const TextureMap& textureMap, std::int32_t cellSize) {
    // The limit is divided instead of multiplying cellSize, so a huge value cannot overflow, and
    // the side kTextureMapSide * cellSize stays within kMaxTgaSide.
    if (cellSize < 1 || cellSize > kMaxTgaSide / kTextureMapSide)
        return nullptr;
    std::unique_ptr<Bitmap16> picture =
        NewPicture(kTextureMapSide * cellSize, kTextureMapSide * cellSize);
    if (!picture)
        return nullptr;
    // Cells without a tile are skipped below and keep this 0.
    picture->Fill(0);
    // The cells' pictures (a tile is turned when first asked for) before the rows of cells are
    // scaled side by side.
    std::vector<const Bitmap16*> tiles(std::size_t(kTextureMapSide) * kTextureMapSide);
    for (std::int32_t row = 0; row < kTextureMapSide; ++row)
        for (std::int32_t column = 0; column < kTextureMapSide; ++column)
            tiles[std::size_t(row) * kTextureMapSide + std::size_t(column)] =
                textureMap.CellImage(column, row);
    // The second argument is the work in one row of cells, counted in pixels: kTextureMapSide
    // cells of cellSize x cellSize.
    RunParallelRows(
        kTextureMapSide, std::int64_t(kTextureMapSide) * cellSize * cellSize,
        [&](std::int64_t first, std::int64_t end) {
            // One list for each range, since ranges running at the same time must not write to the
            // same one.
            std::vector<std::int32_t> columns;
            for (std::int32_t row = std::int32_t(first); row < end; ++row) {
                for (std::int32_t column = 0; column < kTextureMapSide; ++column) {
                    if (const Bitmap16* tile =
                            tiles[std::size_t(row) * kTextureMapSide + std::size_t(column)])
                        ScaleInto(*tile, *picture, column * cellSize, row * cellSize, cellSize,
                                  columns);
                }
            }
        });
    return picture;
}

bool MultiplyByLight(Bitmap16& picture, const Bitmap16& light) {
    // The light has to match pixel for pixel. For LitMapPicture that means a light surface of
    // kTextureMapSide * kLitCellSize pixels a side; with another size the picture stays unlit and
    // the result is false.
    if (picture.width != light.width || picture.height != light.height)
        return false;
    // trunc(texture * light / 255) per channel of the display format is what a modulating
    // blit of the light over the picture at the same size computes, many pixels a step.
    light.ModulateBlit(picture, 0, 0, picture.width, picture.height, nullptr, 0.0f, 0.0f, 1.0f,
                       1.0f);
    return true;
}

std::unique_ptr<Bitmap16> CutToPlayfield(const Bitmap16& picture, const Playfield& playfield,
                                         std::int32_t size) {
    if (!ValidSize(size))
        return nullptr;
    std::unique_ptr<Bitmap16> cut = NewPicture(size, size);
    if (!cut)
        return nullptr;
    cut->Fill(0);
    // The playfield's limits are fractions of the picture, so the same call serves lit map and
    // height surface at their own sizes. Limits of 0.25 and 0.75 take pixels 256 to 768 of a
    // picture 1024 wide.
    picture.StretchBlit(*cut, 0, 0, size, size, nullptr, playfield.UMin(), playfield.VMin(),
                        playfield.UMax(), playfield.VMax());
    return cut;
}

std::unique_ptr<Bitmap16> LitMapPicture(const TextureMap& textureMap, const TerrainLayers& layers,
                                        bool smooth) {
    // Asked for first, so that no tiles are composed when there is no light to put on them.
    const Bitmap16* light = layers.LightSurface();
    if (!light)
        return nullptr;
    std::unique_ptr<Bitmap16> picture = TexturePicture(textureMap, kLitCellSize);
    if (!picture)
        return nullptr;
    // Smoothing comes before the light, so it softens the seams and steps of the texture and
    // leaves the light's own detail alone.
    if (smooth)
        picture->Smooth();
    if (!MultiplyByLight(*picture, *light))
        return nullptr;
    return picture;
}

std::unique_ptr<Bitmap16> LitPlayfieldPicture(const Bitmap16& litMap, const Playfield& playfield,
                                              std::int32_t size, bool smooth) {
    std::unique_ptr<Bitmap16> cut = CutToPlayfield(litMap, playfield, size);
    // This works on the scaled cut. With a lit map that was itself made smooth, it is a second
    // pass, now over the light as well.
    if (cut && smooth)
        cut->Smooth();
    return cut;
}

std::unique_ptr<Bitmap16> LitPlayfieldPicture(const TextureMap& textureMap,
                                              const TerrainLayers& layers,
                                              const Playfield& playfield, std::int32_t size,
                                              bool smooth) {
    // CutToPlayfield would refuse the size too, but not until the whole lit map had been composed.
    if (!ValidSize(size))
        return nullptr;
    std::unique_ptr<Bitmap16> litMap = LitMapPicture(textureMap, layers, smooth);
    return litMap ? LitPlayfieldPicture(*litMap, playfield, size, smooth) : nullptr;
}

bool WriteTextureImage(const TextureMap& textureMap, const std::string& path, std::int32_t size,
                       bool smooth) {
    // The division drops the remainder, so the picture's side is the largest multiple of
    // kTextureMapSide within size: 2 * kTextureMapSide + 5 gives cells of 2 pixels. A size below
    // kTextureMapSide gives 0, which TexturePicture refuses.
    std::unique_ptr<Bitmap16> picture = TexturePicture(textureMap, size / kTextureMapSide);
    if (!picture)
        return false;
    if (smooth)
        picture->Smooth();
    return WriteTga24(*picture, path);
}

bool WriteLitPlayfieldImage(const TextureMap& textureMap, const TerrainLayers& layers,
                            const Playfield& playfield, const std::string& path, std::int32_t size,
                            bool smooth) {
    // A bad size is turned into a null lit map here, before the costly composing, and ends as
    // false below.
    std::unique_ptr<Bitmap16> litMap =
        ValidSize(size) ? LitMapPicture(textureMap, layers, smooth) : nullptr;
    return litMap && WriteLitPlayfieldImage(*litMap, playfield, path, size, smooth);
}

bool WriteLitPlayfieldImage(const Bitmap16& litMap, const Playfield& playfield,
                            const std::string& path, std::int32_t size, bool smooth) {
    std::unique_ptr<Bitmap16> picture = LitPlayfieldPicture(litMap, playfield, size, smooth);
    return picture && WriteTga24(*picture, path);
}

bool WriteMiniMapImage(const TextureMap& textureMap, const TerrainLayers& layers,
                       const Playfield& playfield, const std::string& path,
                       const std::string& alphaPath, std::int32_t size, bool smooth) {
    // Composes a lit map for this one picture; a caller that writes several does better to make it
    // once and use the overload below.
    std::unique_ptr<Bitmap16> litMap =
        ValidSize(size) ? LitMapPicture(textureMap, layers, smooth) : nullptr;
    return litMap && WriteMiniMapImage(*litMap, playfield, path, alphaPath, size, smooth);
}

bool WriteMiniMapImage(const Bitmap16& litMap, const Playfield& playfield, const std::string& path,
                       const std::string& alphaPath, std::int32_t size, bool smooth) {
    std::unique_ptr<Bitmap16> picture = LitPlayfieldPicture(litMap, playfield, size, smooth);
    if (!picture)
        return false;
    // The alpha is fetched before writing, so a missing or too small alpha file leaves no picture
    // without its alpha behind.
    const std::unique_ptr<Image> alpha = MiniMapAlpha(alphaPath, size);
    return alpha && WriteTga32(*picture, *alpha, path);
}

BorderedPicture WriteBorderedMiniMapImage(const Bitmap16& litMap, const Playfield& playfield,
                                          const std::string& path, const std::string& alphaPath,
                                          std::int32_t size, bool smooth,
                                          const std::string& borderPath) {
    std::unique_ptr<Bitmap16> picture = LitPlayfieldPicture(litMap, playfield, size, smooth);
    if (!picture)
        return BorderedPicture::PictureFailed;
    const std::unique_ptr<Image> alpha = MiniMapAlpha(alphaPath, size);
    // A missing alpha counts as a failure of the picture, not of the border, because nothing has
    // been written at this point.
    if (!alpha)
        return BorderedPicture::PictureFailed;
    return WriteWithBorder(*picture, alpha.get(), path, borderPath);
}

BorderedPicture WriteBorderedMegaMapImage(const Bitmap16& litMap, const Playfield& playfield,
                                          const std::string& path, std::int32_t size, bool smooth,
                                          const std::string& borderPath) {
    std::unique_ptr<Bitmap16> picture = LitPlayfieldPicture(litMap, playfield, size, smooth);
    if (!picture)
        return BorderedPicture::PictureFailed;
    // The null alpha makes this a 24-bit file, the depth in which AddMegaMapBorder reads the
    // picture back.
    return WriteWithBorder(*picture, nullptr, path, borderPath);
}

// Needs neither tiles nor light: the height surface itself is cut to the playfield, smoothed at
// most once, after scaling, and written with 8 bits a pixel.
bool WriteHeightPlayfieldImage(const TerrainLayers& layers, const Playfield& playfield,
                               const std::string& path, std::int32_t size, bool smooth) {
    const Bitmap16* height = layers.HeightSurface();
    if (!height)
        return false;
    std::unique_ptr<Bitmap16> cut = CutToPlayfield(*height, playfield, size);
    if (!cut)
        return false;
    if (smooth)
        cut->Smooth();
    return WriteTga8(*cut, path);
}

bool AddMiniMapBorder(const std::string& picturePath, const std::string& borderPath) {
    // Read with alpha, so the minimap keeps its own alpha values when it is written again.
    return AddBorder(picturePath, borderPath, true);
}

bool AddMegaMapBorder(const std::string& picturePath, const std::string& borderPath) {
    return AddBorder(picturePath, borderPath, false);
}

} // namespace moxel
