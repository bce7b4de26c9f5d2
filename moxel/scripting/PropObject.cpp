/*
 * Places typed props on the map, stores them as text records and keeps the slope map in step with
 * them. Size, colour and collision come from the PropType, to which the object holds just a
 * pointer. Read and the constructors that are given a type all go through SetPropType, which can
 * enter the prop in the slope map, so position and rotation have to be set before it.
 */
#include "scripting/PropObject.h"

#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "refdata/Database.h"
#include "refdata/PropType.h"
#include "scripting/RecordIO.h"

namespace moxel {

PropObject::PropObject() : MissionObject(MissionObjectKind::Prop) {}

PropObject::PropObject(const PropType* type, GroundPoint position, float rotationRadians)
    : MissionObject(MissionObjectKind::Prop) {
    SetWorldPosition(position.x, position.y, position.z);
    SetRotation(rotationRadians);
    SetPropType(type);
}

PropObject::PropObject(const PropObject& other, const std::string& newName)
    : MissionObject(other, newName) {
    SetPropType(other.propType);
}

// Done here because SlopeModifierPropType no longer reaches this class's override once the base
// destructor runs.
PropObject::~PropObject() {
    LeaveSlopeMap();
}

// The old entry is left while propType still names the old type, and the new one is joined after
// the change. A null type or one with a slope modifier of 0 takes neither step.
void PropObject::SetPropType(const PropType* type) {
    if (propType && propType->slopeModifier != 0)
        LeaveSlopeMap();
    propType = type;
    if (propType && propType->slopeModifier != 0)
        JoinSlopeMap();
}

float PropObject::PickRadius() const {
    return propType ? propType->radius : 0.0f;
}

void PropObject::Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const {
    // Drawn once a band of the view: the label is not copied.
    static const std::string kNoLabel;
    DrawMarker(dimmed, view, rotationFlag, propType ? propType->colour : 0,
               propType ? propType->name : kNoLabel, kNoLabel);
}

// The collision word decides how many values follow it: None 0, Single 2, Box 3. Read skips by the
// same counts, so a change here needs one there.
void PropObject::Write(RecordWriter& out) const {
    out.Comment("type (mdl file)");
    out.Text(propType ? propType->name : std::string());
    out.Comment("collision type");
    if (!propType || !propType->collision) {
        out.Line("\t\tNone");
    } else if (propType->slopeModifier != 0) {
        const Size3 box = propType->Footprint(GetRotationDegrees());
        out.Line("\t\tBox");
        out.Comment("x size");
        out.Float(box.x);
        out.Comment("height");
        out.Float(box.y);
        out.Comment("z size");
        out.Float(box.z);
    } else {
        out.Line("\t\tSingle");
        out.Comment("radius");
        out.Float(propType->radius * kMapSize);
        out.Comment("height");
        out.Float(propType->size.y);
    }
    WritePositionBlock(out, true);
}

// An unregistered type ends the read before position or type is touched.
bool PropObject::Read(std::FILE* file) {
    const bool old = IsOlderThan(Version::kV3202);
    if (old)
        Record::ReadText(file);
    const std::string typeName = Record::ReadText(file);
    const Database* database = CurrentDatabase();
    const PropType* type = database ? database->FindPropType(typeName) : nullptr;
    if (!type) {
        ShowMessage(
            Record::FillIn("Warning! Prop Object found of unregistered type: %s", typeName));
        return false;
    }
    if (!old) {
        // The collision values always come from the prop type; those in the file are skipped.
        const std::string collision = Record::ReadText(file);
        int skip = 0;
        if (collision == "Single")
            skip = 2;
        else if (collision == "Box")
            skip = 3;
        for (int i = 0; i < skip; ++i)
            Record::ReadText(file);
    }
    ReadPositionBlock(file, true);
    SetPropType(type);
    // The footprint depends on the rotation, which the position block has just supplied.
    if (!old && type->slopeModifier != 0)
        SnapToSlopeGrid(type->Footprint(GetRotationDegrees()));
    return true;
}

} // namespace moxel
