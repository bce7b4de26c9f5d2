#pragma once
// AddDropzone: makes a drop zone where reinforcements may land. The action owns the drop zone
// and keeps it in the script container's DropZone registry while it lives.

#include <memory>

#include "scripting/Action.h"
#include "scripting/DropZoneObject.h"

namespace moxel {

class ActionAddDropzone : public Action {
public:
    explicit ActionAddDropzone(std::unique_ptr<DropZoneObject> object);
    ~ActionAddDropzone() override;

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;
    MissionObject* PickableObject() const override { return dropZone.get(); }
    MissionObject* OwnedObject() const override { return dropZone.get(); }
    void RefreshObjectPositions() override;

    DropZoneObject* GetDropZone() const { return dropZone.get(); }

private:
    std::unique_ptr<DropZoneObject> dropZone;
};

} // namespace moxel
