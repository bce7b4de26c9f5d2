#include "terrain/Playfield.h"

#include <algorithm>

namespace moxel {

namespace {

constexpr float kFarBorder = MapSize - PlayfieldBorder;

float LimitOrigin(float value, float aspect) {
    if (value < PlayfieldBorder)
        return PlayfieldBorder;
    if (value + aspect > kFarBorder)
        return kFarBorder - aspect;
    return value;
}

} // namespace

bool Playfield::WithinLimits() const {
    return originX >= PlayfieldBorder && originZ >= PlayfieldBorder &&
           originX + aspect <= kFarBorder && originZ + aspect <= kFarBorder &&
           aspect >= MinPlayfieldAspect && aspect <= MaxPlayfieldAspect;
}

void Playfield::MoveOriginTo(float x, float z) {
    originX = LimitOrigin(x, aspect);
    originZ = LimitOrigin(z, aspect);
}

void Playfield::Grow() {
    aspect += PlayfieldAspectStep;
    if (aspect > MaxPlayfieldAspect)
        aspect = MaxPlayfieldAspect;
    if (originX + aspect > kFarBorder || originZ + aspect > kFarBorder)
        aspect = kFarBorder - std::max(originX, originZ);
}

void Playfield::Shrink() {
    aspect -= PlayfieldAspectStep;
    if (aspect < MinPlayfieldAspect)
        aspect = MinPlayfieldAspect;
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
