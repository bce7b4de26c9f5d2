#pragma once
// AddDropzone: makes a drop zone where reinforcements may land. The action owns the drop zone
// and keeps it in the script container's DropZone registry while it lives.

#include "scripting/DropZoneObject.h"
#include "scripting/actions/OwnedObjectAction.h"

#include <memory>

namespace moxel {

class ActionAddDropzone : public OwnedObjectAction<DropZoneObject> {
public:
    explicit ActionAddDropzone(std::unique_ptr<DropZoneObject> owned);
    ~ActionAddDropzone() override;

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;

    DropZoneObject* GetDropZone() const { return object.get(); }
};

} // namespace moxel
