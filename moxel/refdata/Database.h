#pragma once
// The editor's catalogue of the game's reference data: entity types, weapons, prop types, sky
// models and the names of voice, texture family, soundtrack and speaker movie files. One
// instance per process, rebuilt and loaded with every new map.

#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "refdata/TextList.h"
#include "refdata/Weapon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace moxel {

class ObjectTreeRegistry;

// The loader's operations, in the order of their slots.
class DatabaseInterface {
public:
    virtual ~DatabaseInterface() = default;
    virtual bool LoadEntityFile(const std::string& path) = 0;
    virtual bool LoadEntityData() = 0;
    virtual bool LoadPropData() = 0;
    virtual bool LoadWeaponData() = 0;
    virtual bool LoadSkyData() = 0;
    virtual bool ListDataFiles(const std::string& directory, const std::string& extension,
                               std::vector<std::string>& list, bool keepExtension) = 0;
};

class Database : public DatabaseInterface {
public:
    Database() = default;
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Where entity and prop types are registered while loading (the tool panel's object
    // tree); none by default, which the loading does not need.
    void SetObjectTree(ObjectTreeRegistry* tree) { objectTree = tree; }
    // Receives the first sky name (the map's environment sky model); none by default.
    void SetSkyModelTarget(std::string* skyModel) { skyModelTarget = skyModel; }

    // Loads everything in order into a fresh database; false after the first fatal failure,
    // whose message was shown, with the later lists left empty.
    bool Load();

    // Loaders.
    bool LoadEntityFile(const std::string& path) override;
    bool LoadEntityData() override;
    bool LoadPropData() override;
    bool LoadWeaponData() override;
    bool LoadSkyData() override;
    // Appends the names in `directory` that contain "." and the upper-cased extension
    // anywhere, with or without their last four characters.
    bool ListDataFiles(const std::string& directory, const std::string& extension,
                       std::vector<std::string>& list, bool keepExtension) override;

    // Adding. `radius` is in metres and is kept as a fraction of the world; the registration
    // with the object tree (skipped for forces 3 and 4) fails, and so the call, for a force
    // outside 0..1 or a branch outside 0..5, after the type has been appended.
    bool AddEntityType(const std::string& name, int entityClass, int force, int branch,
                       std::int32_t defaultTeam, const Weapon* defaultWeapon, float radius,
                       const Size3& size, std::uint8_t slopeModifier);
    bool AddWeapon(const std::string& name, const std::string& moverName,
                   const std::vector<std::string>& userNames);
    bool AddPropType(const std::string& name, bool collision, std::uint8_t slopeModifier,
                     float radius, const Size3& size);

    // Lookups: ASCII letter case ignored, first match in list order, null when none.
    const EntityType* FindEntityType(const std::string& name) const;
    const EntityType* FindEntityTypeByDescription(const std::string& text) const;
    const EntityType* FirstEntityType() const;
    const Weapon* FindWeapon(const std::string& name) const;
    const Weapon* FindWeaponByDisplayName(const std::string& text) const;
    const PropType* FindPropType(const std::string& name) const;
    const PropType* FindPropTypeByDescription(const std::string& text) const;

    // Positions, -1 when absent.
    int IndexOfEntityType(const EntityType* type) const;
    // Among the weapons usable by `type`.
    int IndexOfWeaponFor(const Weapon* weapon, const EntityType* type) const;
    int IndexOfPropType(const PropType* type) const;
    // Name lists: compared exactly, letter case included.
    int IndexOfSky(const std::string& name) const { return IndexIn(skyNames, name); }
    int IndexOfVoiceFile(const std::string& name) const { return IndexIn(voiceFiles, name); }
    int IndexOfTextureFamily(const std::string& name) const {
        return IndexIn(textureFamilies, name);
    }
    int IndexOfSoundtrack(const std::string& name) const { return IndexIn(soundtracks, name); }
    int IndexOfSpeakerMovie(const std::string& name) const { return IndexIn(speakerMovies, name); }

    // List filling, each at the end of the list.
    void FillEntityTypeList(TextList& list) const;
    // True when at least one weapon was inserted.
    bool FillWeaponList(TextList& list, const EntityType* type) const;
    void FillPropTypeList(TextList& list) const;
    void FillSkyList(TextList& list) const { FillFrom(skyNames, list); }
    void FillVoiceFileList(TextList& list) const { FillFrom(voiceFiles, list); }
    void FillTextureFamilyList(TextList& list) const { FillFrom(textureFamilies, list); }
    void FillSoundtrackList(TextList& list) const { FillFrom(soundtracks, list); }
    void FillSpeakerMovieList(TextList& list) const { FillFrom(speakerMovies, list); }

    // Contents, in load order.
    const std::vector<std::unique_ptr<EntityType>>& EntityTypes() const { return entityTypes; }
    const std::vector<std::unique_ptr<PropType>>& PropTypes() const { return propTypes; }
    const std::vector<std::unique_ptr<Weapon>>& Weapons() const { return weapons; }
    // Weapons whose name repeats an earlier weapon's exactly (also in Weapons()).
    const std::vector<const Weapon*>& RepeatedWeapons() const { return repeatedWeapons; }
    const std::vector<std::string>& SkyNames() const { return skyNames; }
    const std::vector<std::string>& VoiceFiles() const { return voiceFiles; }
    const std::vector<std::string>& TextureFamilies() const { return textureFamilies; }
    const std::vector<std::string>& Soundtracks() const { return soundtracks; }
    const std::vector<std::string>& SpeakerMovies() const { return speakerMovies; }

private:
    static int IndexIn(const std::vector<std::string>& names, const std::string& name);
    static void FillFrom(const std::vector<std::string>& names, TextList& list);

    ObjectTreeRegistry* objectTree = nullptr;
    std::string* skyModelTarget = nullptr;

    std::vector<std::unique_ptr<EntityType>> entityTypes;
    std::vector<std::unique_ptr<PropType>> propTypes;
    std::vector<std::unique_ptr<Weapon>> weapons;
    // The first of each name in the lists above, by the name's lower-case form: the finds by
    // name run for every object a mission file holds.
    std::unordered_map<std::string, const EntityType*> entityTypesByName;
    std::unordered_map<std::string, const PropType*> propTypesByName;
    std::unordered_map<std::string, const Weapon*> weaponsByName;
    // Weapon names as written, for the repetition check.
    std::unordered_set<std::string> weaponNames;
    std::vector<const Weapon*> repeatedWeapons;
    std::vector<std::string> skyNames;
    std::vector<std::string> voiceFiles;
    std::vector<std::string> textureFamilies;
    std::vector<std::string> soundtracks;
    std::vector<std::string> speakerMovies;
};

// The process-wide instance. CreateDatabase makes one when there is none (false only when it
// cannot be allocated); DestroyDatabase frees it. Null while there is none.
bool CreateDatabase();
void DestroyDatabase();
Database* CurrentDatabase();

} // namespace moxel
