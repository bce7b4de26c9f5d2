#pragma once
// AddEntity: puts a building or a squad on the map. The action owns the entity object.

#include <memory>

#include "scripting/Action.h"
#include "scripting/EntityObject.h"

namespace moxel {

class ActionAddEntity : public Action {
public:
    explicit ActionAddEntity(std::unique_ptr<EntityObject> object);
    ~ActionAddEntity() override;

    // Reads the keyword line ("SQUAD" or "ENTITY") and lets the object read its form.
    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    // A squad or a building by the type's entity class; none for any other class.
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    void Draw(bool dimmed, const ObjectView& view) const override;
    MissionObject* PickableObject() const override { return entity.get(); }
    MissionObject* OwnedObject() const override { return entity.get(); }
    void RefreshObjectPositions() override;

    EntityObject* GetEntity() const { return entity.get(); }

private:
    std::unique_ptr<EntityObject> entity;
};

} // namespace moxel
