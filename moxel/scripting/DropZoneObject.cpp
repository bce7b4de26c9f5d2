/*
 * Keeps a drop zone's team and uses and moves them to and from script records. Read and Write must
 * share one field order: name, team, uses, position block with rotation flag alike.
 */
#include "scripting/DropZoneObject.h"

#include "datafiles/TextRecords.h"
#include "scripting/RecordIO.h"

namespace moxel {
namespace {

constexpr const char* kNoName = "<noname>";
constexpr float kDropZoneRadius = 12.5f / kMapSize;

} // namespace

DropZoneObject::DropZoneObject() : MissionObject(MissionObjectKind::DropZone) {}

DropZoneObject::DropZoneObject(const std::string& name, std::int8_t teamValue,
                               std::int8_t usesValue, GroundPoint position, float rotationRadians)
    : MissionObject(MissionObjectKind::DropZone), team(teamValue) {
    SetName(name);
    // Goes through SetUses, so that 0 becomes -1 while 3 stays 3.
    SetUses(usesValue);
    SetWorldPosition(position.x, position.y, position.z);
    SetRotation(rotationRadians);
}

// uses can be copied directly, because the other object's value has already been through SetUses
// or is the initial -1.
DropZoneObject::DropZoneObject(const DropZoneObject& other, const std::string& newName)
    : MissionObject(other, newName), team(other.team), uses(other.uses) {}

float DropZoneObject::PickRadius() const {
    return kDropZoneRadius;
}

void DropZoneObject::Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const {
    DrawMarker(dimmed, view, rotationFlag, ScriptColour(0, 128, 255), "Drop Zone", GetName());
}

void DropZoneObject::Write(RecordWriter& out) const {
    out.Comment("name");
    out.Text(GetName(), kNoName);
    out.Comment("team");
    out.Int(team);
    out.Comment("uses");
    out.Int(uses);
    WritePositionBlock(out, true);
}

bool DropZoneObject::Read(std::FILE* file) {
    const std::string name = Record::ReadText(file);
    SetName(name == kNoName ? std::string() : name);
    team = Record::ReadInt8(file);
    // Records older than Version::kV3502 have no uses field; reading one there would swallow the
    // first value of the position block.
    SetUses(IsOlderThan(Version::kV3502) ? std::int8_t(-1) : Record::ReadInt8(file));
    ReadPositionBlock(file, true);
    return true;
}

} // namespace moxel
