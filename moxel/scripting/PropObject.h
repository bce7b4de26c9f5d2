#pragma once
// A prop (tree, rock, wreck) placed on the map. Props belong to the mission's prop container,
// or come from an AddProp record of an old script file; they have no name.

#include "scripting/MissionObject.h"

namespace moxel {

struct PropType;

class PropObject : public MissionObject {
public:
    PropObject();
    PropObject(const PropType* type, GroundPoint position, float rotationRadians);
    PropObject(const PropObject& other, const std::string& newName);
    ~PropObject() override;

    void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    float PickRadius() const override;

    const PropType* GetPropType() const { return propType; }
    // Moves the slope map entry along with the type's slope modifier.
    void SetPropType(const PropType* type);

    const PropType* SlopeModifierPropType() const override { return propType; }

private:
    const PropType* propType = nullptr;
};

} // namespace moxel
