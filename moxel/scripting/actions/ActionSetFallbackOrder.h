#pragma once
// SetFallbackOrder: what an entity does when left alone (stand its ground, patrol a route,
// scout around a point, follow another entity). The action owns the order and forwards
// everything to it (see ActionSetDirectOrder.h).

#include "scripting/FallbackOrder.h"
#include "scripting/actions/ActionSetDirectOrder.h"

namespace moxel {

class ActionSetFallbackOrder : public ActionWithOrder {
public:
    ActionSetFallbackOrder();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    FallbackOrder& GetFallbackOrder() const { return static_cast<FallbackOrder&>(GetOrder()); }
};

} // namespace moxel
