#pragma once
// AddEntity: puts a building or a squad on the map. The action owns the entity object.

#include "scripting/EntityObject.h"
#include "scripting/actions/OwnedObjectAction.h"

#include <memory>

namespace moxel {

class ActionAddEntity : public OwnedObjectAction<EntityObject> {
public:
    explicit ActionAddEntity(std::unique_ptr<EntityObject> owned);
    ~ActionAddEntity() override;

    // Reads the keyword line ("SQUAD" or "ENTITY") and lets the object read its form.
    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
    // A squad or a building by the type's entity class; none for any other class.
    static std::unique_ptr<Action> CreateFromValues(const ActionValues& values);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;

    EntityObject* GetEntity() const { return object.get(); }
};

} // namespace moxel
