#pragma once
// A reference to one entity or squad of the script container. While a script file is read
// the reference is only the name on its value line; Tie looks the name up once all scripts
// are read, and from then on the entity counts. A reference without an entity (the name was
// not found, or the editor left it out) keeps the name it was read with, and saving writes
// that name back.

#include <cstdio>
#include <string>
#include <utility>

namespace moxel {

class EntityObject;
class MissionObject;
class RecordWriter;
class RegistryItem;

class EntityReference {
public:
    // The name on the next value line.
    void Read(std::FILE* file);
    void SetNameRead(std::string name) { nameRead = std::move(name); }
    const std::string& NameRead() const { return nameRead; }

    // Looks the name read up in the Entity registry (exact comparison, the placeholders
    // included); false when no entity has it.
    bool Tie();

    EntityObject* Get() const { return entity; }
    // The editor's choice; none leaves the reference without an entity.
    void Set(EntityObject* value) { entity = value; }

    // The entity's name, or the name read while there is no entity.
    std::string ShownName() const;

    // `object` is about to disappear: true when it is the entity, which is let go at once.
    bool Release(const MissionObject* object);
    // The entity `from` was replaced by `to`: see Action::ReplaceReference.
    void Replace(const RegistryItem* from, RegistryItem* to);

    // The entity's name, else the name read; with neither the record is left out.
    void Save(RecordWriter& out) const;

private:
    std::string nameRead;
    EntityObject* entity = nullptr;
};

} // namespace moxel
