#pragma once
// One tile of a texture family: its place in the 3 x 3 block of a relation, the types it
// joins, and its picture in the display format, turned when first asked for and cached
// scaled to the size in which the map view draws a cell.

#include "imaging/Bitmap16.h"
#include "imaging/TgaFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace moxel {

class TextureType;

// The pictures read while one family loads, by texture name, unturned: a texture that many
// tiles use (each block names some of its pictures several times, in different turns) is
// read once. The files are read in the order they are asked for; their pixels are converted
// together by Finish, spread over the worker threads.
class TexturePictures {
public:
    // "textures/<name>.tga" as Display::LoadImage gives it (a picture that memory cannot hold
    // is fatal); null when it does not load. Its pixels are there only after Finish.
    std::shared_ptr<const Bitmap16> Picture(const std::string& textureName);
    void Finish() { batch.Finish(); }

private:
    std::map<std::string, std::shared_ptr<const Bitmap16>> pictures;
    // Goes first, finishing every picture while they all still live.
    TgaBitmapBatch batch;
};

class TextureTile {
public:
    // Loads "textures/<name>.tga" as a display bitmap and turns it by `rotation` quarter turns
    // clockwise; name and rotation are kept either way. A missing or unreadable picture shows
    // "Failed to load <path>" and leaves the tile without an image; returns whether it loaded.
    bool Load(const std::string& textureName, std::uint8_t quarterTurns);
    // The same, taking the picture from (and adding it to) `pictures`: the tile comes out as
    // the plain Load would make it, message included, once the pictures are finished. It is
    // turned when Image is first asked for.
    bool Load(const std::string& textureName, std::uint8_t quarterTurns, TexturePictures& pictures);

    // The picture turned by `rotation`; null when the texture failed to load. A turned copy is
    // made on the first call (memory running out then is fatal, as at load).
    const Bitmap16* Image() const;

    // Makes scaledImage a size x size nearest-sample copy of image, unless one was made for
    // this zoom already. A tile without an image gets a plain black copy, so drawing never
    // has to tell the two apart. False when size is not positive or the bitmap cannot be made.
    // The scaled copy is a cache of the picture, so this works on const tiles.
    bool PrepareScaled(float zoom, std::int32_t size) const;

    bool IsPure() const { return index == 5; }

    std::uint8_t index = 0;               // 1-9: 1 top-left, 2 top, ... 5 centre ... 9 bottom-right
    const TextureType* owner = nullptr;   // the type whose block holds the tile
    const TextureType* partner = nullptr; // the type it blends into; the owner for index 5
    std::string name;                     // texture name without directory and extension
    std::uint8_t rotation = 0;            // quarter turns applied to the picture

    mutable std::unique_ptr<Bitmap16> scaledImage;
    mutable float scaledZoom = -1.0f; // the zoom scaledImage was made for; -1 when none

private:
    // Unturned, shared with the family's other tiles of the texture; null when it failed.
    std::shared_ptr<const Bitmap16> picture;
    mutable std::unique_ptr<Bitmap16> turned;
};

} // namespace moxel
