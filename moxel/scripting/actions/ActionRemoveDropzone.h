#pragma once
// RemoveDropzone: takes drop zones off the map. The zones are named in the file and tied
// after all scripts are read; a name without a drop zone is reported and left out.

#include "scripting/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class DropZoneObject;

class ActionRemoveDropzone : public Action {
public:
    ActionRemoveDropzone();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool TiePointers() override;
    bool ReleaseMissionObject(const MissionObject* object) override;
    void ReplaceReference(const RegistryItem* from, RegistryItem* to) override;
    bool SaveSelf(RecordWriter& out) override;

    const std::vector<std::string>& GetNamesRead() const { return names; }
    const std::vector<DropZoneObject*>& GetDropZones() const { return dropZones; }

private:
    std::vector<std::string> names;
    std::vector<DropZoneObject*> dropZones;
};

} // namespace moxel
