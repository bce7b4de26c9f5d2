#pragma once
// Computes the light map from the height map and the sun: each height cell is shaded by the
// angle between its surface normal and the sunlight, and mixed from the sun and ambient
// colours by how deep a ray marched from the cell toward the sun runs below higher ground.
//
// The work is split by rows over worker threads; every pixel is computed by the same
// arithmetic whatever the split, so the picture does not depend on the number of threads.

#include "imaging/Bitmap16.h"
#include "imaging/Image.h"

#include <cstdint>
#include <string>

namespace moxel {

// What the progress window shows. Every call comes from the thread that called Run.
class LightmapProgress {
public:
    virtual ~LightmapProgress() = default;
    virtual void Open(const std::string& caption) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetRange(std::int32_t minimum, std::int32_t maximum) = 0;
    virtual void SetPosition(std::int32_t position) = 0;
    virtual void Close() = 0;
};

inline constexpr const char* kLightmapProgressCaption = "Generating Lightmap";
inline constexpr const char* kLightmapNormalsText = "Calculating Normals...";
inline constexpr const char* kLightmapTracingText = "Tracing Light...";

// x along the columns (east), y up, z along the rows (south).
struct LightVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

class LightmapGenerator {
public:
    // Red in bits 0-7, green 8-15, blue 16-23.
    std::uint32_t sunColour = 0xFFFFFF;
    std::uint32_t ambientColour = 0;
    // Degrees: compass direction of the sun (0 east, 90 north) and height above the horizon.
    float sunDirection = 135;
    float sunElevation = 45;
    // Metres of occluding ground, plus one, that make a full shadow.
    float shadowFade = 0;
    // From the sun toward the ground, of unit length; set at the start of Run.
    LightVector lightVector;
    // 0: one thread per hardware thread.
    unsigned threadCount = 0;

    // Overwrites the light surface with the computed picture in the display's pixel format.
    // Both must be 512 x 512 and the height image one byte a pixel. False, with the surface
    // untouched, when they are not or memory runs out.
    bool Run(const Image& heightImage, Bitmap16& lightSurface,
             LightmapProgress* progress = nullptr);

    static LightVector LightVectorFor(float sunDirection, float sunElevation);
};

} // namespace moxel
