/*
 * Turns the name read from a script into an entity pointer: Read or SetNameRead supplies the name,
 * Tie then looks it up, and showing or saving prefers the entity over the name.
 */
#include "scripting/EntityReference.h"

#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/RegistryItem.h"
#include "scripting/ScriptContainer.h"

namespace moxel {

void EntityReference::Read(std::FILE* file) {
    nameRead = Record::ReadText(file);
}

bool EntityReference::Tie() {
    // A failed lookup also clears an entity set before.
    entity = FindCurrentEntity(nameRead);
    return entity != nullptr;
}

std::string EntityReference::ShownName() const {
    return entity ? entity->GetName() : nameRead;
}

bool EntityReference::Release(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void EntityReference::Replace(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

void EntityReference::Save(RecordWriter& out) const {
    out.Reference(entity, nameRead);
}

} // namespace moxel
