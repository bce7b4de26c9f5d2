/*
 * Keeps the playfield square inside the map's border while it is moved and resized, and copies it
 * to and from the environment settings. PlayfieldOf returns a separate copy, so a change reaches
 * the settings only through SetPlayfield.
 */
#include "terrain/Playfield.h"

#include <algorithm>

namespace moxel {

namespace {

constexpr float kFarBorder = kMapSize - kPlayfieldBorder;

float LimitOrigin(float value, float aspect) {
    if (value < kPlayfieldBorder)
        return kPlayfieldBorder;
    // The far border is at 6400 - 500 = 5900 m: with a side of 2000, an origin of 4000 goes back
    // to 3900.
    if (value + aspect > kFarBorder)
        return kFarBorder - aspect;
    return value;
}

} // namespace

bool Playfield::WithinLimits() const {
    // A NaN in any field fails its comparison and makes the result false.
    return originX >= kPlayfieldBorder && originZ >= kPlayfieldBorder &&
           originX + aspect <= kFarBorder && originZ + aspect <= kFarBorder &&
           aspect >= kMinPlayfieldAspect && aspect <= kMaxPlayfieldAspect;
}

void Playfield::MoveOriginTo(float x, float z) {
    originX = LimitOrigin(x, aspect);
    originZ = LimitOrigin(z, aspect);
}

void Playfield::Grow() {
    aspect += kPlayfieldAspectStep;
    if (aspect > kMaxPlayfieldAspect)
        aspect = kMaxPlayfieldAspect;
    // One side serves both axes, so the larger origin decides: at 4000, a side grown from 1850 to
    // 1950 is cut to 1900.
    if (originX + aspect > kFarBorder || originZ + aspect > kFarBorder)
        aspect = kFarBorder - std::max(originX, originZ);
}

void Playfield::Shrink() {
    aspect -= kPlayfieldAspectStep;
    if (aspect < kMinPlayfieldAspect)
        aspect = kMinPlayfieldAspect;
}

Playfield PlayfieldOf(const EnvironmentSettings& environment) {
    return Playfield{environment.playfieldOriginX, environment.playfieldOriginZ,
                     environment.playfieldAspect};
}

void SetPlayfield(EnvironmentSettings& environment, const Playfield& playfield) {
    environment.playfieldOriginX = playfield.originX;
    environment.playfieldOriginZ = playfield.originZ;
    environment.playfieldAspect = playfield.aspect;
}

} // namespace moxel
