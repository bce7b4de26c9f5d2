#pragma once
// A drop zone where reinforcements land, owned by an AddDropzone action (which keeps it in
// the script container's DropZone registry).

#include "scripting/MissionObject.h"

namespace moxel {

class DropZoneObject : public MissionObject {
public:
    // Empty name, team -1 (all teams), uses -1 (unlimited).
    DropZoneObject();
    DropZoneObject(const std::string& name, std::int8_t team, std::int8_t uses,
                   GroundPoint position, float rotationRadians);
    DropZoneObject(const DropZoneObject& other, const std::string& newName);

    void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    float PickRadius() const override;

    std::int8_t GetTeam() const { return team; }
    void SetTeam(std::int8_t value) { team = value; }
    std::int8_t GetUses() const { return uses; }
    // 0 or less is kept as -1.
    void SetUses(std::int8_t value) { uses = value <= 0 ? std::int8_t(-1) : value; }

private:
    std::int8_t team = -1;
    std::int8_t uses = -1;
};

} // namespace moxel
