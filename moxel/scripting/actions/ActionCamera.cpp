/*
 * Describes a camera move between two positions, each kept in its own point list. The rotation
 * about Y is stored in the point itself, while the X rotations are plain members, so a point must
 * exist before its Y angle can be set. Reading, editing and saving all follow from that split. A
 * single request flag, shared by every camera action, decides which of the two lists GetPointList
 * hands out next.
 */
#include "scripting/actions/ActionCamera.h"

#include "datafiles/TextRecords.h"
#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

#include <cmath>

namespace moxel {
namespace {

bool& PositionTwoRequested() {
    static bool requested = false;
    return requested;
}

// Gives 0 for an empty list, so saving or showing a camera without a point still has an angle to
// use.
float PointRotationDegrees(const PointList& list) {
    const PositionObject* p = list.FirstPoint();
    return p ? DegreesForFile(p->GetRotation()) : 0.0f;
}

// With an empty list the angle is dropped, so callers have to place or read the point first.
void SetPointRotationDegrees(PointList& list, float degrees) {
    if (PositionObject* p = list.FirstPoint())
        p->SetRotationDegrees(degrees);
}

// Moves the list's point, or adds it when the list is empty.
void PlacePoint(PointList& list, GroundPoint position) {
    if (PositionObject* p = list.FirstPoint())
        p->SetWorldPosition(position.x, position.y, position.z);
    else
        list.Append(position, 0);
}

GroundPoint PointPosition(const PointList& list, GroundPoint fallback) {
    const PositionObject* p = list.FirstPoint();
    return p ? p->GetWorldPosition() : fallback;
}

std::uint8_t ReadCameraFlag(std::FILE* file, bool fallback, const char* message) {
    return Record::ReadFlag(file, {"true"}, {"false"}, fallback, message) ? 1 : 0;
}

} // namespace

// The request is not tied to one action: the next GetPointList call on any camera uses it up.
void RequestCameraPositionTwo() {
    PositionTwoRequested() = true;
}

bool IsCameraPositionTwoRequested() {
    return PositionTwoRequested();
}

void ResetCameraPositionTwoRequest() {
    PositionTwoRequested() = false;
}

// Finds the shortest decimal number of degrees that converts back to exactly the same radians, so
// repeated loading and saving does not make angles drift. For the radians of 12.5 degrees,
// rounding to no decimals gives a whole number that does not match, and one decimal gives 12.5,
// which does.
float DegreesForFile(float radians) {
    const float degrees = RadiansToDegrees(radians);
    // Infinity and NaN have no decimal form to look for, so they are returned as they are.
    if (!std::isfinite(degrees))
        return degrees;
    double scale = 1;
    for (int decimals = 0; decimals <= 6; ++decimals, scale *= 10) {
        const auto candidate = static_cast<float>(std::round(double(degrees) * scale) / scale);
        if (DegreesToRadians(candidate) == radians)
            return candidate;
    }
    // No candidate with up to six decimals matched, so the plain conversion is used.
    return degrees;
}

ActionCamera::ActionCamera() : Action(ActionType::Camera) {}

std::unique_ptr<Action> ActionCamera::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionCamera>();
    action->time = Record::ReadFloat(file);
    action->positiveRotation = ReadCameraFlag(
        file, true,
        "ActionCamera::Create(): Invalid positive rotation flag value read: %s\nValid values "
        "are true, false.\nSetting true.");
    action->smoothMovement = ReadCameraFlag(
        file, true,
        "ActionCamera::Create(): Invalid smooth movement flag value read: %s\nValid values are "
        "true, false.\nSetting true.");
    // Missions before 3.217 know no revert flag.
    if (!IsOlderThan(Version::kV3217))
        action->revertToPosition = ReadCameraFlag(
            file, false,
            "ActionCamera::Create(): Invalid revert to position flag value read: %s\nValid "
            "values are true, false.\nSetting false.");
    // Both points come before the angles in the file, and they must be in their lists by then
    // because the Y angles are stored in them.
    action->positionOne.ReadPoint3(file);
    action->positionTwo.ReadPoint3(file);
    action->rotationOneX = Record::ReadFloat(file);
    // A Y angle is read from the file even if the list has no point to take it, which keeps the
    // later values in step.
    SetPointRotationDegrees(action->positionOne, Record::ReadFloat(file));
    action->rotationTwoX = Record::ReadFloat(file);
    SetPointRotationDegrees(action->positionTwo, Record::ReadFloat(file));
    return action;
}

bool ActionCamera::PutValues(const ActionValues& values) {
    const CameraValues& camera = values.GetCamera();
    time = camera.time;
    positiveRotation = camera.positiveRotation ? 1 : 0;
    smoothMovement = camera.smoothMovement ? 1 : 0;
    revertToPosition = camera.revertToPosition ? 1 : 0;
    // Placing comes before rotating: on an empty list this adds the point that the Y angle is then
    // written to.
    PlacePoint(positionOne, camera.positionOne);
    PlacePoint(positionTwo, camera.positionTwo);
    rotationOneX = camera.rotationOneX;
    SetPointRotationDegrees(positionOne, camera.rotationOneY);
    rotationTwoX = camera.rotationTwoX;
    SetPointRotationDegrees(positionTwo, camera.rotationTwoY);
    return true;
}

bool ActionCamera::GetValues(ActionValues& values) const {
    // Starts from the camera values already in the record, so that a list without a point leaves
    // the earlier position standing.
    CameraValues camera = values.GetCamera();
    camera.time = time;
    camera.positiveRotation = positiveRotation != 0;
    camera.smoothMovement = smoothMovement != 0;
    camera.revertToPosition = revertToPosition != 0;
    camera.positionOne = PointPosition(positionOne, camera.positionOne);
    camera.rotationOneX = rotationOneX;
    camera.rotationOneY = GetRotationOneY();
    camera.positionTwo = PointPosition(positionTwo, camera.positionTwo);
    camera.rotationTwoX = rotationTwoX;
    camera.rotationTwoY = GetRotationTwoY();
    // Set even when a position was kept from the record because its list is empty.
    camera.filled = true;
    values.SetCamera(camera);
    return true;
}

float ActionCamera::GetRotationOneY() const {
    return PointRotationDegrees(positionOne);
}

float ActionCamera::GetRotationTwoY() const {
    return PointRotationDegrees(positionTwo);
}

// Reading the request also clears it: after one RequestCameraPositionTwo, the first call returns
// position two and the next returns position one. A caller that needs the same list again should
// keep the pointer.
PointList* ActionCamera::GetPointList() {
    if (PositionTwoRequested()) {
        PositionTwoRequested() = false;
        return &positionTwo;
    }
    return &positionOne;
}

bool ActionCamera::SaveSelf(RecordWriter& out) {
    out.Comment("time");
    out.Float(time);
    out.Comment("positive rotation");
    out.Flag(positiveRotation != 0);
    out.Comment("smooth movement");
    out.Flag(smoothMovement != 0);
    // Written whatever the version, whereas Create expects this flag from 3.217 on.
    out.Comment("revert to position");
    out.Flag(revertToPosition != 0);
    out.Comment("position one");
    positionOne.WritePoint3(out);
    out.Comment("position two");
    positionTwo.WritePoint3(out);
    out.Comment("rotation one (x,y)");
    out.Float(rotationOneX);
    // Goes through DegreesForFile, so an angle entered as 45 is written as 45 and not as a nearby
    // fraction left by the conversion from radians.
    out.Float(GetRotationOneY());
    out.Comment("rotation two (x,y)");
    out.Float(rotationTwoX);
    out.Float(GetRotationTwoY());
    return true;
}

void ActionCamera::Draw(bool dimmed, const ObjectView& view) const {
    const PointList::DrawResult one = positionOne.Draw("Camera Position One", dimmed, view);
    const PointList::DrawResult two = positionTwo.Draw("Camera Position Two", dimmed, view);
    // The connecting line needs both screen positions, so it is left out when either point was not
    // drawn. It is grey when dimmed and white otherwise.
    if (one.drawn && two.drawn)
        view.DrawLine(one.firstScreen, two.firstScreen,
                      dimmed ? ScriptColour(128, 128, 128) : ScriptColour(255, 255, 255));
}

} // namespace moxel
