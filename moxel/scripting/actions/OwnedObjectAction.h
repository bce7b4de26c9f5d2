#pragma once
// What AddDropzone and AddEntity share: the one object the action owns. The map view picks,
// moves and edits it through the action, other actions refer to it (deleting the action
// releases it), and the action's record is the object's own text form.

#include "scripting/Action.h"
#include "scripting/MissionObject.h"
#include "scripting/RecordIO.h"

#include <memory>
#include <string>

namespace moxel {

template <class Object> class OwnedObjectAction : public Action {
public:
    // "<type> (<object's name>)".
    std::string GetDescription() const override {
        return TypeName() + " (" + object->GetName() + ")";
    }
    bool SaveSelf(RecordWriter& out) override {
        object->Write(out);
        return true;
    }
    void Draw(bool dimmed, const ObjectView& view) const override {
        object->Draw(dimmed, view, true);
    }
    MissionObject* PickableObject() const override { return object.get(); }
    MissionObject* OwnedObject() const override { return object.get(); }
    // Setting the map position again takes the terrain's height as y.
    void RefreshObjectPositions() override {
        const MapPoint p = object->GetMapPosition();
        object->SetMapPosition(p.u, p.v);
    }

protected:
    OwnedObjectAction(std::int32_t actionType, std::unique_ptr<Object> owned)
        : Action(actionType), object(std::move(owned)) {}

    std::unique_ptr<Object> object;
};

} // namespace moxel
