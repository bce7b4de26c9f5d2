/*
 * Fills the entity and entity type defaults of a fresh record; without a current container or
 * database those pointers stay null.
 */
#include "scripting/ActionValues.h"

#include "refdata/Database.h"
#include "scripting/ScriptContainer.h"

namespace moxel {

ActionValues::ActionValues() {
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        entity = container->FirstEntity();
        secondEntity = entity;
    }
    if (const Database* database = CurrentDatabase())
        entityType = database->FirstEntityType();
}

} // namespace moxel
