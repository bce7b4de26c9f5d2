#pragma once
// Camera: the game's camera moves from one setting to another within a time. Each setting is
// a point (x, height, z) with a rotation; the rotation's y part is the point's own rotation,
// its x part is kept beside it. Map point editing works on setting one, or on setting two
// once the Camera page has asked for it.

#include "scripting/Action.h"
#include "scripting/PointList.h"

#include <memory>

namespace moxel {

class ActionCamera : public Action {
public:
    ActionCamera();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // Position one, or position two once after RequestCameraPositionTwo.
    PointList* GetPointList() override;
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;

    float GetTime() const { return time; }
    bool IsPositiveRotation() const { return positiveRotation != 0; }
    bool IsSmoothMovement() const { return smoothMovement != 0; }
    bool IsRevertToPosition() const { return revertToPosition != 0; }
    const PointList& GetPositionOne() const { return positionOne; }
    const PointList& GetPositionTwo() const { return positionTwo; }
    float GetRotationOneX() const { return rotationOneX; }
    float GetRotationTwoX() const { return rotationTwoX; }
    // The points' rotations, in degrees as the file and the editor give them; 0 without a
    // point.
    float GetRotationOneY() const;
    float GetRotationTwoY() const;

private:
    float time = 0;
    std::uint8_t positiveRotation = 0;
    std::uint8_t smoothMovement = 0;
    std::uint8_t revertToPosition = 0;
    PointList positionOne{PointList::kSinglePoint};
    float rotationOneX = 0;
    PointList positionTwo{PointList::kSinglePoint};
    float rotationTwoX = 0;
};

// The Camera page's second "Graphic" button: the next point list asked of a Camera action is
// its position two. Editor-wide; the query of GetPointList clears it.
void RequestCameraPositionTwo();
bool IsCameraPositionTwoRequested();
// Clears the request (a new editor, tests).
void ResetCameraPositionTwoRequest();

// The degrees to write for a rotation kept in radians: the shortest six-decimal value that
// turns into exactly the same radians again, so that a value read from a file is written
// back as it was read.
float DegreesForFile(float radians);

} // namespace moxel
