#pragma once
// The decisions of the File menu's document commands that need no dialog: how a chosen file
// becomes a map directory and name, where Save As saves, what Generate Briefingmap asks and
// writes, and the sequences of New, Open, Save and Export with their messages. The editor's
// commands show the file dialogs and call these; moxel-tool calls them without any.

#include <memory>
#include <string>
#include <vector>

namespace moxel {

class DocumentWindow;
class MapDocument;

// The map directory D (without a trailing separator) and the map name N (without extension).
struct MapLocation {
    std::string directory;
    std::string name;
    bool IsEmpty() const { return directory.empty() && name.empty(); }
    bool operator==(const MapLocation&) const = default;
};

// Open's rule: the chosen file's name without its extension, and the directory holding it.
// "/maps/hill/hill.map" gives ("/maps/hill", "hill").
MapLocation MapLocationForOpen(const std::string& chosenPath);

// Save As's rule for the chosen file: the map is saved into the chosen directory when that
// directory's path ends with the map name ("/maps/hill" + "hill.map"); otherwise into a new
// directory of the map's name inside it ("/maps" + "hill.map" gives "/maps/hill", to be
// created).
struct SaveAsTarget {
    MapLocation location;
    bool createDirectory = false;
};
SaveAsTarget SaveAsTargetFor(const std::string& chosenPath);

// Yes/No questions with a warning icon; true only for Yes.
class DocumentQuestions {
public:
    virtual ~DocumentQuestions() = default;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

// Caption of the messages that have no caption of their own.
inline constexpr const char* kApplicationName = "Moxel";

// New, after its question: a new document, or none after "Failed to create map!" (caption
// "New Map"). The caller destroys the old document first and sets D and N empty on success.
std::unique_ptr<MapDocument> NewMapDocument(DocumentWindow* window);

// Open, after the file dialog: creates a document and loads (D, N) into it; none after
// "Failed to create map!!" or "Failed to load map!!". The caller destroys the old document
// first and keeps `location` as D and N in every case. The messages of the load (not those
// of the reference data) are also put into `loadMessages` when it is given.
std::unique_ptr<MapDocument> OpenMapDocument(DocumentWindow* window, const MapLocation& location,
                                             std::vector<std::string>* loadMessages = nullptr);

// Save's question: "Are you sure you want to overwrite this map?" (caption "Save Map").
inline constexpr const char* kOverwriteMapQuestion = "Are you sure you want to overwrite this map?";
inline constexpr const char* kSaveMapCaption = "Save Map";
// Save (D and N not both empty) after Yes: SaveMission, "Failed to save map" on failure.
bool SaveMapDocument(MapDocument& document, const MapLocation& location);

// Save As after the file dialog: `location` takes the new D and N (also when nothing could be
// saved); the directory is created when the rule says so ("Couldn't create directory" and no
// save when that fails, also when it exists already); then SaveMapDocument.
bool SaveMapDocumentAs(MapDocument& document, const std::string& chosenPath, MapLocation& location);

// Generate Briefingmap: for each of DNBriefingMap.tga and DNBriefingHeightMap.tga that exists
// on disk, asks whether to overwrite it and on Yes writes it again (256 x 256 lit playfield,
// 24 x 24 smoothed height picture); a missing image is neither asked about nor written.
// Messages "Failed to save briefing texturemap image", "Failed to save briefing heightmap
// image". False when a write failed.
inline constexpr const char* kOverwriteBriefingTextureQuestion =
    "Are you sure you want to overwrite the briefing texturemap image for this map?";
inline constexpr const char* kBriefingTextureCaption = "Generate Briefing TextureMap";
inline constexpr const char* kOverwriteBriefingHeightQuestion =
    "Are you sure you want to overwrite the briefing heightmap image for this map?";
inline constexpr const char* kBriefingHeightCaption = "Generate Briefing HeightMap";
bool GenerateBriefingMap(const MapDocument& document, const MapLocation& location,
                         DocumentQuestions& questions);

// Export Texturemap after the file dialog: the whole texture map as a 512 x 512 24-bit image;
// "Failed to export texture map" on failure.
bool ExportTextureMap(const MapDocument& document, const std::string& path);

} // namespace moxel
