#include "refdata/TextureTile.h"

#include "datafiles/MessageSink.h"
#include "imaging/Display.h"

namespace moxel {

bool TextureTile::Load(const std::string& textureName, std::uint8_t quarterTurns) {
    name = textureName;
    rotation = quarterTurns;
    scaledImage.reset();
    scaledZoom = -1.0f;
    const std::string path = "textures/" + textureName + ".tga";
    image = Display::LoadImage(path);
    if (!image) {
        ShowMessage("Failed to load " + path);
        return false;
    }
    image->Rotate(quarterTurns);
    return true;
}

const Bitmap16* TexturePictures::Picture(const std::string& textureName) {
    auto it = pictures.find(textureName);
    if (it == pictures.end())
        it = pictures.emplace(textureName, Display::LoadImage("textures/" + textureName + ".tga"))
                 .first;
    return it->second.get();
}

bool TextureTile::Load(const std::string& textureName, std::uint8_t quarterTurns,
                       TexturePictures& pictures) {
    name = textureName;
    rotation = quarterTurns;
    scaledImage.reset();
    scaledZoom = -1.0f;
    const std::string path = "textures/" + textureName + ".tga";
    const Bitmap16* picture = pictures.Picture(textureName);
    if (!picture) {
        image.reset();
        ShowMessage("Failed to load " + path);
        return false;
    }
    image = picture->RotatedCopy(quarterTurns);
    if (!image)
        Display::FatalError("Couldn't allocate for " + path);
    return true;
}

bool TextureTile::PrepareScaled(float zoom, std::int32_t size) const {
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
    if (image && image->width > 0 && image->height > 0)
        image->StretchBlit(*scaledImage, 0, 0, size, size, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    scaledZoom = zoom;
    return true;
}

} // namespace moxel
