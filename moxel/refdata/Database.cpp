/*
 * Reads reference data from text files and directory listings and answers lookups on it. Load runs
 * the loaders in a fixed order; the parsers read line by line through the Next helpers and hand
 * entity types, weapons and props to an Add method, which stores the object and indexes it by
 * lower-case name. Entity and prop types also go to the object tree when there is one. The vectors
 * own the objects and fix the order that the Fill and IndexOf methods share. The free functions at
 * the end keep one shared instance.
 */
#include "refdata/Database.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "refdata/ObjectTree.h"
#include "vocabulary/Types.h"

#include <new>

namespace moxel {

namespace {

constexpr const char* kEntityDirectory = "entfiles";
constexpr const char* kWeaponFile = "managementdata/weapons.txt";
constexpr const char* kPropFile = "moxeldata/props.txt";
constexpr const char* kSkyFile = "moxeldata/skies.txt";

// An entity file is complete once these many of its counted keys have been read.
constexpr int kCountedEntityKeys = 5;

// Special types for the objects that scripts affect; their forces lie outside ForceType, so
// they are never offered in the tool panel.
constexpr int kAffectedForce = 3;
constexpr int kAffectorForce = 4;

// The next line of a reference data file, read into the shared line buffer.
std::string NextLine(DataFile& file) {
    file.ReadLine(LineBuffer, kDataLineCapacity);
    // Returned as a copy, so that a line the caller keeps outlives the next read into the buffer.
    return LineBuffer;
}

float NextReal(DataFile& file) {
    return NarrowToFloat(Atof(NextLine(file).c_str()));
}

// The low eight bits, as the files' slope modifiers are kept.
std::uint8_t NextByte(DataFile& file) {
    // Values outside 0 to 255 wrap: 300 is kept as 44 and -1 as 255.
    return static_cast<std::uint8_t>(static_cast<unsigned>(Atoi(NextLine(file).c_str())) & 0xFFu);
}

Size3 NextSize(DataFile& file) {
    Size3 s;
    s.x = NextReal(file);
    s.y = NextReal(file);
    s.z = NextReal(file);
    return s;
}

// "entfiles/TANK01.ENT" gives "TANK01": the last four characters go, then the directory.
bool EntityNameFromPath(const std::string& path, std::string& name) {
    if (path.size() < 4)
        return false;
    std::string stem = path.substr(0, path.size() - 4);
    std::size_t cut = stem.rfind('/');
    if (cut == std::string::npos)
        cut = stem.rfind('\\');
    if (cut == std::string::npos)
        return false;
    name = stem.substr(cut + 1);
    return true;
}

// The first item of the name ignoring the case of ASCII letters, as EqualsIgnoreCase compares.
template <class T>
const T* FindByLowerName(const std::unordered_map<std::string, const T*>& index,
                         const std::string& name) {
    // The indexes are filled under ToLower keys, so the name sought has to be lowered the same
    // way.
    const auto found = index.find(ToLower(name));
    return found == index.end() ? nullptr : found->second;
}

std::unique_ptr<Database>& Instance() {
    static std::unique_ptr<Database> instance;
    return instance;
}

} // namespace

Database::~Database() = default;

// Entity types go before weapons because AddWeapon looks up each weapon's users among them. A
// false result ends the load where it stands; what was added before stays in place.
bool Database::Load() {
    if (!LoadEntityData()) {
        ShowMessage("Error loading entity data");
        return false;
    }
    if (!AddEntityType("AFFECTED", 3, kAffectedForce, 7, 0, nullptr, 0, Size3{}, 0)) {
        ShowMessage("Error creating AFFECTED entity type");
        return false;
    }
    if (!AddEntityType("AFFECTOR", 4, kAffectorForce, 8, 0, nullptr, 0, Size3{}, 0)) {
        ShowMessage("Error creating AFFECTOR entity type");
        return false;
    }
    if (!LoadWeaponData()) {
        ShowMessage("Error loading weapon data");
        return false;
    }
    // Repeats are gathered while loading and told in one message, after which the load goes on.
    if (!repeatedWeapons.empty()) {
        std::string text = "Non Unique Weapon Typenames\n";
        for (const Weapon* w : repeatedWeapons)
            text += "\n" + w->name;
        ShowMessage(text);
    }
    if (!LoadPropData()) {
        ShowMessage("Error loading prop data");
        return false;
    }
    if (!LoadSkyData()) {
        ShowMessage("Error loading sky data");
        return false;
    }
    // Voices, soundtracks and briefing movies may fail with no more than a message; texture
    // families, like the data above, end the load.
    if (!ListDataFiles("sound/voice", "mpd", voiceFiles, true))
        ShowMessage("Error loading audio data");
    if (!ListDataFiles("moxeldata/texturefamilies", "fam", textureFamilies, false)) {
        ShowMessage("Error loading texture family data");
        return false;
    }
    if (!ListDataFiles("sound/soundtrack", "mpd", soundtracks, true))
        ShowMessage("Error loading soundtrack data");
    if (!ListDataFiles("movie/briefing", "cut", speakerMovies, true))
        ShowMessage("Error loading speaker data");
    return true;
}

// A file is a run of key lines, each followed by its value on the next line or lines; a line that
// matches no key is skipped. For example, "Radius" and then "40" sets the radius to 40 and raises
// the count by one.
bool Database::LoadEntityFile(const std::string& path) {
    DataFile file;
    if (!OpenDataFile(file, path))
        return false;
    int entityClass = 0;
    int force = 0;
    int branch = 0;
    std::int32_t defaultTeam = 0;
    const Weapon* defaultWeapon = nullptr;
    float radius = 0;
    Size3 size;
    std::uint8_t slopeModifier = 0;
    // Only the keys before the fifth counted one are taken; what follows it is never read.
    int counted = 0;
    while (!file.AtEnd() && counted < kCountedEntityKeys) {
        std::string key = NextLine(file);
        if (key == "Class") {
            entityClass = Types::EntityClassTypeForName(NextLine(file));
            ++counted;
        } else if (key == "Radius") {
            radius = NextReal(file);
            ++counted;
        } else if (key == "DefaultTeam") {
            defaultTeam = Atoi(NextLine(file).c_str());
            ++counted;
        } else if (key == "Force") {
            force = Types::ForceTypeForName(NextLine(file));
            ++counted;
        } else if (key == "Branch") {
            branch = Types::BranchTypeForName(NextLine(file));
            ++counted;
        } else if (key == "DefaultWeapon") {
            // Neither this key nor SlopeModifier is counted, so a file without them is still
            // complete.
            defaultWeapon = FindWeapon(NextLine(file));
        } else if (key == "SlopeModifier") {
            slopeModifier = NextByte(file);
            // The three lines of the size follow the modifier with no key of their own and are
            // taken here, so that the next read finds a key again.
            size = NextSize(file);
        }
    }
    file.Close();
    if (counted != kCountedEntityKeys)
        return false;
    // The type is named after its file, not by anything inside it.
    std::string name;
    if (!EntityNameFromPath(path, name))
        return false;
    return AddEntityType(name, entityClass, force, branch, defaultTeam, defaultWeapon, radius,
                         RoundUpToSlopeCells(size), slopeModifier);
}

bool Database::LoadEntityData() {
    if (!ChangeToBaseDirectory())
        return false;
    for (const FileListEntry& e : ListDataDirectory(kEntityDirectory)) {
        if (e.isDirectory || e.name.find(".ENT") == std::string::npos)
            continue;
        if (!LoadEntityFile(std::string(kEntityDirectory) + "/" + e.name))
            return false;
    }
    return true;
}

// A block has no closing line that matters here: it ends where the next "BEGIN WEAPON" starts or
// at the end of the file. With blocks A and B, A is added when B's first line is read and B after
// the loop.
bool Database::LoadWeaponData() {
    DataFile file;
    if (!OpenDataFile(file, kWeaponFile))
        return false;
    std::string name;
    // Not reset between blocks: a weapon without a mover of its own takes the one before.
    std::string moverName;
    std::vector<std::string> userNames;
    bool inWeapon = false;
    auto finish = [&] {
        if (!AddWeapon(name, moverName, userNames))
            ShowMessage("Failed to add weapon data '" + name + "'");
    };
    while (!file.AtEnd()) {
        std::string line = NextLine(file);
        if (line == "BEGIN WEAPON") {
            if (inWeapon)
                finish();
            // The line after the heading is read and dropped; the name is on the one after that. A
            // mover block is read the same way.
            NextLine(file);
            name = NextLine(file);
            // Users belong to one block and must not run on into the next weapon.
            userNames.clear();
            inWeapon = true;
        } else if (!inWeapon) {
            continue;
        } else if (line == "Unit") {
            userNames.push_back(NextLine(file));
        } else if (line == "BEGIN MOVER") {
            NextLine(file);
            moverName = NextLine(file);
        }
    }
    if (inWeapon) {
        if (name.empty() || moverName.empty() || userNames.empty())
            ShowMessage("Weapon '" + name + "' had either empty name, empty mover name '" +
                        moverName + "', or no users (" + std::to_string(userNames.size()) + ")");
        else
            finish();
    }
    file.Close();
    return true;
}

bool Database::LoadPropData() {
    DataFile file;
    if (!OpenDataFile(file, kPropFile))
        return false;
    // An unreadable flag keeps the value of the prop before.
    bool collision = false;
    while (!file.AtEnd()) {
        // Seven lines follow the PROP line in fixed order: name, flag, slope modifier, radius and
        // three of size. The reads below must keep that order.
        if (NextLine(file) != "PROP")
            continue;
        std::string name = NextLine(file);
        std::string flag = NextLine(file);
        if (flag == "true")
            collision = true;
        else if (flag == "false")
            collision = false;
        else
            ShowMessage("Database::LoadPropData(): Invalid boolean value read: " + flag);
        std::uint8_t slopeModifier = NextByte(file);
        float radius = NextReal(file);
        Size3 size = RoundUpToSlopeCells(NextSize(file));
        if (!AddPropType(name, collision, slopeModifier, radius, size))
            return false;
    }
    file.Close();
    return true;
}

bool Database::LoadSkyData() {
    DataFile file;
    if (!OpenDataFile(file, kSkyFile))
        return false;
    std::size_t read = 0;
    while (!file.AtEnd()) {
        if (NextLine(file) != "SKY")
            continue;
        skyNames.push_back(NextLine(file));
        ++read;
    }
    file.Close();
    if (read > 0) {
        // Names are appended, so the first one of this load is counted back from the end: with two
        // held before and three read, 5 - 3 gives index 2.
        if (skyModelTarget)
            *skyModelTarget = skyNames[skyNames.size() - read];
    } else {
        ShowMessage("Warning! No sky models loaded!");
    }
    return true;
}

bool Database::ListDataFiles(const std::string& directory, const std::string& extension,
                             std::vector<std::string>& list, bool keepExtension) {
    if (!ChangeToBaseDirectory())
        return false;
    // The pattern is in capitals, so "fam" looks for ".FAM", and it may stand anywhere in the
    // name.
    std::string pattern = "." + ToUpper(extension);
    for (const FileListEntry& e : ListDataDirectory(directory)) {
        if (e.isDirectory || e.name.find(pattern) == std::string::npos)
            continue;
        std::string name = e.name;
        // Cuts four characters, which fits a dot and three letters: "DESERT.FAM" becomes "DESERT".
        if (!keepExtension)
            name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        list.push_back(std::move(name));
    }
    return true;
}

// False does not mean that nothing was added: a force or branch out of range, or a refusal by the
// tree, comes after the type is stored and indexed.
bool Database::AddEntityType(const std::string& name, int entityClass, int force, int branch,
                             std::int32_t defaultTeam, const Weapon* defaultWeapon, float radius,
                             const Size3& size, std::uint8_t slopeModifier) {
    std::unique_ptr<EntityType> type(new (std::nothrow) EntityType);
    if (!type)
        return false;
    type->name = name;
    type->entityClass = entityClass;
    type->force = force;
    type->branch = branch;
    type->defaultTeam = defaultTeam;
    type->defaultWeapon = defaultWeapon;
    type->radius = radius / kWorldSize;
    type->colour = RandomTypeColour();
    type->size = size;
    type->slopeModifier = slopeModifier;
    // Taken before the move empties `type`. It stays valid while the vector grows, since that
    // moves the owning pointers and not the objects, so the name index and the tree can hold it.
    const EntityType* added = type.get();
    entityTypes.push_back(std::move(type));
    // The first type of a name wins; a later one that differs at most in case is in the list but
    // not found by name.
    entityTypesByName.try_emplace(ToLower(name), added);
    // The special types leave here, before the range check that their forces would not pass.
    if (force == kAffectedForce || force == kAffectorForce)
        return true;
    // The tree has a node only for these; a type it cannot show fails even without a tree,
    // so that a load behaves the same with and without the tool panel.
    if (force < 0 || force >= kForceTypeCount || branch < 0 || branch >= kBranchTypeCount)
        return false;
    return objectTree ? objectTree->AddEntityType(added->Description(), force, branch, added)
                      : true;
}

bool Database::AddWeapon(const std::string& name, const std::string& moverName,
                         const std::vector<std::string>& userNames) {
    std::unique_ptr<Weapon> weapon(new (std::nothrow) Weapon(name, moverName));
    if (!weapon)
        return false;
    for (const std::string& userName : userNames) {
        // An unknown user is reported and left out; the weapon is still added with the others.
        if (const EntityType* type = FindEntityType(userName))
            weapon->users.push_back(type);
        else
            ShowMessage("Weapon " + name + " had non-registered user " + userName);
    }
    // insert tells whether the name was new. A repeat is noted for Load's message and still joins
    // the list, but the index keeps the first.
    if (!weaponNames.insert(name).second)
        repeatedWeapons.push_back(weapon.get());
    weaponsByName.try_emplace(ToLower(name), weapon.get());
    weapons.push_back(std::move(weapon));
    return true;
}

bool Database::AddPropType(const std::string& name, bool collision, std::uint8_t slopeModifier,
                           float radius, const Size3& size) {
    std::unique_ptr<PropType> type(new (std::nothrow) PropType);
    if (!type)
        return false;
    type->name = name;
    type->collision = collision;
    type->slopeModifier = slopeModifier;
    type->radius = radius / kWorldSize;
    type->size = size;
    type->colour = RandomTypeColour();
    const PropType* added = type.get();
    propTypes.push_back(std::move(type));
    propTypesByName.try_emplace(ToLower(name), added);
    return objectTree ? objectTree->AddPropType(added->Description(), added) : true;
}

const EntityType* Database::FindEntityType(const std::string& name) const {
    return FindByLowerName(entityTypesByName, name);
}

// Descriptions have no index, so this walks the list; of equal ones the first loaded is returned.
const EntityType* Database::FindEntityTypeByDescription(const std::string& text) const {
    for (const auto& t : entityTypes)
        if (EqualsIgnoreCase(t->Description(), text))
            return t.get();
    return nullptr;
}

const EntityType* Database::FirstEntityType() const {
    return entityTypes.empty() ? nullptr : entityTypes.front().get();
}

const Weapon* Database::FindWeapon(const std::string& name) const {
    return FindByLowerName(weaponsByName, name);
}

const Weapon* Database::FindWeaponByDisplayName(const std::string& text) const {
    for (const auto& w : weapons)
        if (EqualsIgnoreCase(w->displayName, text))
            return w.get();
    return nullptr;
}

const PropType* Database::FindPropType(const std::string& name) const {
    return FindByLowerName(propTypesByName, name);
}

const PropType* Database::FindPropTypeByDescription(const std::string& text) const {
    for (const auto& p : propTypes)
        if (EqualsIgnoreCase(p->Description(), text))
            return p.get();
    return nullptr;
}

// The index is the place in load order, which is also the row the type gets when
// FillEntityTypeList fills an empty list.
int Database::IndexOfEntityType(const EntityType* type) const {
    for (std::size_t i = 0; i < entityTypes.size(); ++i)
        if (entityTypes[i].get() == type)
            return static_cast<int>(i);
    return -1;
}

// Counts only the weapons the type can use, to match the rows of FillWeaponList: if the weapons at
// 0, 2 and 5 are usable, the one at 5 gets index 2. A weapon the type cannot use gives -1.
int Database::IndexOfWeaponFor(const Weapon* weapon, const EntityType* type) const {
    int index = 0;
    for (const auto& w : weapons) {
        if (!w->IsUsableBy(type))
            continue;
        if (w.get() == weapon)
            return index;
        ++index;
    }
    return -1;
}

int Database::IndexOfPropType(const PropType* type) const {
    for (std::size_t i = 0; i < propTypes.size(); ++i)
        if (propTypes[i].get() == type)
            return static_cast<int>(i);
    return -1;
}

void Database::FillEntityTypeList(TextList& list) const {
    for (const auto& t : entityTypes)
        list.Append(t->Description());
}

// False tells the caller that the type can use no weapon and nothing was appended.
bool Database::FillWeaponList(TextList& list, const EntityType* type) const {
    bool any = false;
    for (const auto& w : weapons) {
        if (!w->IsUsableBy(type))
            continue;
        list.Append(w->displayName);
        any = true;
    }
    return any;
}

void Database::FillPropTypeList(TextList& list) const {
    for (const auto& p : propTypes)
        list.Append(p->Description());
}

// Letter case matters here, unlike in the lookups by name above.
int Database::IndexIn(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

void Database::FillFrom(const std::vector<std::string>& names, TextList& list) {
    for (const std::string& n : names)
        list.Append(n);
}

bool CreateDatabase() {
    std::unique_ptr<Database>& instance = Instance();
    // A second call keeps the database that exists and still returns true. Nothing is read from
    // files here; that takes a call to Load.
    if (!instance)
        instance.reset(new (std::nothrow) Database);
    return instance != nullptr;
}

// Also frees the types and weapons, so pointers handed out by the lookups must not be used
// afterwards; without a database it does nothing.
void DestroyDatabase() {
    Instance().reset();
}

// Null before CreateDatabase and after DestroyDatabase; the caller does not own the result.
Database* CurrentDatabase() {
    return Instance().get();
}

} // namespace moxel
