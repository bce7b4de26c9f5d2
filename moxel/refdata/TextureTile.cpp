/*
 * Gives tiles their pictures and keeps two copies made on demand, one turned and one scaled. A
 * tile either reads its own file or shares a picture through TexturePictures, whose pixels must be
 * finished before Image or PrepareScaled is called. Both ways of loading first drop the copies, as
 * they were made from the former picture.
 */
#include "refdata/TextureTile.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"

namespace moxel {

namespace {

std::string TexturePath(const std::string& textureName) {
    return "textures/" + textureName + ".tga";
}

// Any other value, 0 included, leaves the picture unturned.
bool Turns(std::uint8_t quarterTurns) {
    return quarterTurns >= 1 && quarterTurns <= 3;
}

} // namespace

bool TextureTile::Load(const std::string& textureName, std::uint8_t quarterTurns) {
    name = textureName;
    rotation = quarterTurns;
    scaledImage.reset();
    scaledZoom = -1.0f;
    turned.reset();
    const std::string path = TexturePath(textureName);
    picture = Display::LoadImage(path);
    if (!picture) {
        ShowMessage("Failed to load " + path);
        return false;
    }
    // The picture is turned at once here. The overload that takes shared pictures cannot do so,
    // because their pixels are still waiting for Finish.
    Image();
    return true;
}

std::shared_ptr<const Bitmap16> TexturePictures::Picture(const std::string& textureName) {
    auto it = pictures.find(textureName);
    if (it == pictures.end()) {
        const std::string path = TexturePath(textureName);
        bool outOfMemory = false;
        std::shared_ptr<const Bitmap16> loaded = batch.Add(path, &outOfMemory);
        if (outOfMemory)
            Display::FatalError("Couldn't allocate for " + path);
        // A failed load is stored as null too, so the missing file is not tried again for the next
        // tile.
        it = pictures.emplace(textureName, std::move(loaded)).first;
    }
    return it->second;
}

bool TextureTile::Load(const std::string& textureName, std::uint8_t quarterTurns,
                       TexturePictures& pictures) {
    name = textureName;
    rotation = quarterTurns;
    scaledImage.reset();
    scaledZoom = -1.0f;
    turned.reset();
    picture = pictures.Picture(textureName);
    if (!picture) {
        ShowMessage("Failed to load " + TexturePath(textureName));
        return false;
    }
    return true;
}

const Bitmap16* TextureTile::Image() const {
    if (!picture || !Turns(rotation))
        return picture.get();
    if (!turned) {
        turned = picture->RotatedCopy(rotation);
        if (!turned)
            Display::FatalError("Couldn't allocate for " + TexturePath(name));
    }
    return turned.get();
}

bool TextureTile::PrepareScaled(float zoom, std::int32_t size) const {
    // Only the zoom is compared, not the size, so callers must pass the same size whenever they
    // pass the same zoom.
    if (scaledImage && scaledZoom == zoom)
        return true;
    scaledImage.reset();
    scaledZoom = -1.0f;
    if (size <= 0)
        return false;
    scaledImage = Display::CreateBitmap(size, size);
    if (!scaledImage)
        return false;
    // A new bitmap is black, which is how a tile without a picture is shown.
    const Bitmap16* image = Image();
    if (image && image->width > 0 && image->height > 0)
        image->StretchBlit(*scaledImage, 0, 0, size, size, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    // Set last, so a failed attempt never passes for a valid copy.
    scaledZoom = zoom;
    return true;
}

} // namespace moxel
